// The host's documents and file specifications. Host errors become exceptions.
#pragma once

#include "foundation/SmartZSPathName.h"
#include "foundation/velkurl.h"
#include "zolvane/pdmodel.h"

// False, with `url` left as it is, when the document names no base URL.
bool GetPDDocBaseURL(PDDoc document, VELKURL& url,
                     const VELKRefcountPointer<AllocatorBase>& allocator);

// Throws a `VELKZolvException` when the document has no file.
SmartZSPathName GetZSPathForPDDoc(PDDoc document);

bool PDFileSpecIsURL(PDFileSpec spec);
bool PDFileSpecIsEmbeddedFile(PDFileSpec spec);
PDFileSpec PDFileSpecFromVELKURL(const VELKURL& url, QobDoc document,
                                 const VELKRefcountPointer<AllocatorBase>& allocator);

// A relative specification starts from the document's file, if both are on one file system. False,
// with `out` left as it is, when the specification names no file.
ZSBool AcquireZSPathForPDFileSpecUsingDocAsBase(PDDoc document, PDFileSpec spec,
                                                SmartZSPathName& out);

// When it ends, the document counts as modified exactly if it did when it began.
class DocDirtynessPushPopObj {
 public:
  explicit DocDirtynessPushPopObj(PDDoc document);
  ~DocDirtynessPushPopObj();
  DocDirtynessPushPopObj(const DocDirtynessPushPopObj&) = delete;
  DocDirtynessPushPopObj& operator=(const DocDirtynessPushPopObj&) = delete;

 private:
  const uint32_t savedFlag;
  const PDDoc document;
};
