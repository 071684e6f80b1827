// PDF documents, their pages and file specifications, and cabinets.
#pragma once

#include "host/Objects.h"

// Whoever makes a document owns it; plug-ins hold references to it.
struct _t_PDDoc : _t_QobDoc {
  _t_PDDoc() : _t_QobDoc(this) {}

  ZSFile file = nullptr;           // Not owned.
  ZSFileSys urlFileSys = nullptr;  // Serves the file specifications that are URLs.
  uint32_t flags = 0;
  int references = 0;
};

namespace host {

using Document = _t_PDDoc;

// Each of these is for a plug-in to give back.
PDDoc AcquireDocument(Document& document);
PDPage AcquirePage(Document& document);
ZSCab NewCabinet();

void ProvideDocuments();

}  // namespace host
