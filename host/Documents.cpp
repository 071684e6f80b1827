/*
 * Serves documents, pages, file specifications and cabinets to plug-ins, which hold them as bare
 * handles. Acquiring a document counts a reference and releasing it takes one away, but the count
 * never deletes the document. A page holds one such reference for as long as it lives. File
 * specifications have no state of their own: each is read from its PDF object, and the URL file
 * system comes from the document that owns the object.
 */
#include "host/Documents.h"

#include <algorithm>

#include "host/Atoms.h"
#include "host/LocalFileSystem.h"
#include "host/Tables.h"
#include "zolvane/coretool.h"

struct _t_PDPage {
  static constexpr std::string_view kKind = "page";

  PDDoc document;
};

struct _t_ZSCabinet {
  static constexpr std::string_view kKind = "cabinet";
};

namespace host {
namespace {

Document& DocumentOf(PDDoc document) {
  Live<_t_QobDoc>(document);
  return *document;
}

void ReleaseDocument(PDDoc document) {
  // With the count at 0, one more release is fatal, so an unbalanced plug-in is noticed at that
  // call.
  if (--DocumentOf(document).references < 0) Fatal("a document was released but not held");
}

void ReleasePage(PDPage page) {
  // The page must go last, because it holds the pointer to the document that is released.
  ReleaseDocument(Live(page).document);
  Delete(page);
}

void SetAnnotRect(PDAnnot annotation, const ZSFixedRect* rect) {
  Dictionary& entries = ValueOf<Dictionary>(annotation.object);
  _t_QobDoc& document = *annotation.object.document;
  // A PDF rectangle lists left, bottom, right, top. The new array takes the place of any earlier
  // entry.
  entries["Rect"] =
      document.AddArray({document.AddFixed(rect->left), document.AddFixed(rect->bottom),
                         document.AddFixed(rect->right), document.AddFixed(rect->top)});
}

bool IsUrl(PDFileSpec spec) {
  if (TypeOf(spec.object) != kQobDictionary) return false;
  const QobObj fileSystem = EntryOf(spec.object, "FS");
  return TypeOf(fileSystem) == kQobName && ValueOf<ZSAtom>(fileSystem) == Atom("URL");
}

ZSFileSys GetFileSpecFileSys(PDFileSpec spec) {
  // Null has two causes: the specification is no URL, or its document was given no file system for
  // URLs.
  return IsUrl(spec) ? DocumentOf(spec.object.document->owner).urlFileSys : nullptr;
}

ZSPathName AcquireFileSpecPath(PDFileSpec spec, ZSPathName base) {
  // A specification is either the path string itself or a dictionary with the path under F.
  const QobObj name = TypeOf(spec.object) == kQobString ? spec.object : EntryOf(spec.object, "F");
  if (TypeOf(name) != kQobString) return nullptr;
  const std::string& text = ValueOf<std::string>(name);
  if (!IsUrl(spec)) {
    // The path is relative to the folder of the base: /docs/a.pdf and img/b.pdf give
    // /docs/img/b.pdf. An absolute text replaces that folder altogether.
    return base != nullptr ? NewLocalPath(LocalPathOf(base).parent_path() / text)
                           : NewLocalPath(text);
  }
  ZSFileSys fileSys = GetFileSpecFileSys(spec);
  return fileSys != nullptr ? fileSys->createPathName(Atom("Cstring"), text.c_str()) : nullptr;
}

int16_t CountEmbeddedFiles(QobObj info) {
  if (TypeOf(info) != kQobDictionary) return 0;
  // Entries are counted, not distinct files: streams under both F and UF make 2.
  const auto isFile = [](const auto& entry) { return TypeOf(entry.second) == kQobStream; };
  return static_cast<int16_t>(std::ranges::count_if(ValueOf<Dictionary>(info), isFile));
}

}  // namespace

PDDoc AcquireDocument(Document& document) {
  ++document.references;
  return &document;
}

PDPage AcquirePage(Document& document) { return New<_t_PDPage>(AcquireDocument(document)); }

ZSCab NewCabinet() { return New<_t_ZSCabinet>(); }

void ProvideDocuments() {
  Provide(PDModel_GetQobDoc, [](PDDoc document) -> QobDoc { return &DocumentOf(document); });
  Provide(PDModel_DocFromQobDoc, [](QobDoc objects) { return Live(objects).owner; });
  Provide(PDModel_GetDocFile, [](PDDoc document) { return DocumentOf(document).file; });
  Provide(PDModel_GetDocFlags, [](PDDoc document) { return DocumentOf(document).flags; });
  // Setting adds to the flags and clearing removes from them, so the bits that a caller does not
  // name stay: 1 with 2 set is 3, and with 1 cleared is 2.
  Provide(PDModel_SetDocFlags,
          [](PDDoc document, uint32_t flags) { DocumentOf(document).flags |= flags; });
  Provide(PDModel_ClearDocFlags,
          [](PDDoc document, uint32_t flags) { DocumentOf(document).flags &= ~flags; });
  Provide(PDModel_ReleaseDoc, ReleaseDocument);
  Provide(PDModel_ReleasePage, ReleasePage);
  Provide(PDModel_SetAnnotRect, SetAnnotRect);

  Provide(PDModel_FileSpecFromObj, [](QobObj object) { return PDFileSpec{object}; });
  Provide(PDModel_GetFileSpecObj, [](PDFileSpec spec) { return spec.object; });
  Provide(PDModel_GetFileSpecFileSys, GetFileSpecFileSys);
  Provide(PDModel_AcquireFileSpecPath, AcquireFileSpecPath);
  Provide(CoreTool_FileSpecEmbeddedInfo, [](QobObj spec) { return EntryOf(spec, "EF"); });
  Provide(CoreTool_EmbeddedFileCount, CountEmbeddedFiles);

  Provide(ZSExtra_DestroyCabinet, Delete<_t_ZSCabinet>);
}

}  // namespace host
