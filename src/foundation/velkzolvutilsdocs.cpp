/*
 * Reads base URLs, paths and kinds of file specification from host documents, and builds
 * specifications for URLs. Host calls run inside `CallHost`, which turns a raised host error into
 * an exception once the body has been left. The bodies therefore own nothing: acquired paths come
 * out as bare pointers, and only then go to a `SmartZSPathName`. The destructor at the end drops
 * errors instead, since it must not throw.
 */
#include "foundation/velkzolvutilsdocs.h"

#include <cstring>

#include "foundation/velkzolvutils.h"
#include "foundation/velkzolvutilsqob.h"
#include "zolvane/coretool.h"
#include "zolvane/support.h"

namespace {

// The null object when there is no such entry, or no dictionary.
QobObj EntryOf(QobObj dictionary, const char* key) {
  // Lets calls be nested: when the inner entry is missing, its null object fails this test and the
  // outer call answers the null object too.
  if (!QobObjIsValid(dictionary, kQobDictionary)) return {};
  return Qob_DictGet(dictionary, Core_AtomFromString(key));
}

uint32_t ModifiedFlagOf(PDDoc document) { return PDModel_GetDocFlags(document) & kPDDocModified; }

}  // namespace

bool GetPDDocBaseURL(PDDoc document, VELKURL& url,
                     const VELKRefcountPointer<AllocatorBase>& allocator) {
  QobObj base;
  const bool isNamed = CallHost([&] {
    base = EntryOf(EntryOf(Qob_GetRootDict(PDModel_GetQobDoc(document)), "URI"), "Base");
    return QobObjIsValid(base, kQobString);
  });
  if (!isNamed) return false;
  // Whatever the conversion throws, other than a `VELKZolvException`, is replaced by the general
  // host error. Lack of memory, for instance, does not leave here as a `VELKMemoryException`.
  try {
    url = VELKURLFromQobString(&base, allocator);
  } catch (const VELKZolvException&) {
    throw;
  } catch (...) {
    ThrowVELKExceptionForZolvaneErrorCode(kErrGeneral);
  }
  return true;
}

SmartZSPathName GetZSPathForPDDoc(PDDoc document) {
  ZSFileSys fileSys = nullptr;
  // The return type is spelled out because one `return` gives `nullptr`, whose type differs from
  // that of the other.
  ZSPathName path = CallHost([&]() -> ZSPathName {
    ZSFile file = PDModel_GetDocFile(document);
    if (file == nullptr) return nullptr;
    fileSys = ZolvSupport_GetFileSystemOfFile(file);
    return ZolvSupport_AcquireFilePathName(file);
  });
  // Null means either that the document has no file or that the host gave no path for it.
  if (path == nullptr) ThrowVELKExceptionForZolvaneErrorCode(kErrGeneral);
  return {fileSys, path};
}

// Accepts both names, while `PDFileSpecFromVELKURL` writes only "URL". A specification that is not
// a dictionary has no "FS" entry and answers false.
bool PDFileSpecIsURL(PDFileSpec spec) {
  return CallHost([&] {
    const QobObj fileSystem = EntryOf(PDModel_GetFileSpecObj(spec), "FS");
    if (!QobObjIsValid(fileSystem, kQobName)) return false;
    const ZSAtom name = Qob_GetNameAtom(fileSystem);
    return name == Core_AtomFromString("URI") || name == Core_AtomFromString("URL");
  });
}

bool PDFileSpecIsEmbeddedFile(PDFileSpec spec) {
  return CallHost([&] {
    const QobObj object = PDModel_GetFileSpecObj(spec);
    return QobObjIsValid(object, kQobDictionary) &&
           CoreTool_EmbeddedFileCount(CoreTool_FileSpecEmbeddedInfo(object)) > 0;
  });
}

PDFileSpec PDFileSpecFromVELKURL(const VELKURL& url, QobDoc document,
                                 const VELKRefcountPointer<AllocatorBase>&) {
  // One each for "FS", "F" and "Type", which are put in below.
  constexpr int32_t kEntryCount = 3;
  const auto* text = reinterpret_cast<const char*>(url.GetConstCString());
  const auto newName = [&](const char* name) {
    return Qob_NewName(document, false, Core_AtomFromString(name));
  };
  return CallHost([&] {
    const QobObj string =
        Qob_NewString(document, false, text, static_cast<int32_t>(std::strlen(text)));
    const QobObj dictionary = Qob_NewDict(document, true, kEntryCount);
    Qob_DictPut(dictionary, Core_AtomFromString("FS"), newName("URL"));
    Qob_DictPut(dictionary, Core_AtomFromString("F"), string);
    Qob_DictPut(dictionary, Core_AtomFromString("Type"), newName("Filespec"));
    return PDModel_FileSpecFromObj(dictionary);
  });
}

ZSBool AcquireZSPathForPDFileSpecUsingDocAsBase(PDDoc document, PDFileSpec spec,
                                                SmartZSPathName& out) {
  ZSFileSys fileSys = CallHost([&] { return PDModel_GetFileSpecFileSys(spec); });
  if (fileSys == nullptr) fileSys = SmartZSPathName::GetDefaultZSFileSys();
  ZSPathName basePath = CallHost([&]() -> ZSPathName {
    ZSFile file = PDModel_GetDocFile(document);
    // A path from another file system would mean nothing to `fileSys`, so the specification is
    // then resolved without a base.
    if (file == nullptr || ZolvSupport_GetFileSystemOfFile(file) != fileSys) return nullptr;
    return ZolvSupport_AcquireFilePathName(file);
  });
  // Must live until the function ends, because the call below still uses the bare `basePath`.
  const SmartZSPathName base(fileSys, basePath);

  ZSPathName path = CallHost([&] { return PDModel_AcquireFileSpecPath(spec, basePath); });
  if (path == nullptr) return false;
  out.Assign(fileSys, path);
  return true;
}

// Inside the lambda, `document` is the parameter, not the member, which is initialized only after
// `savedFlag`.
DocDirtynessPushPopObj::DocDirtynessPushPopObj(PDDoc document)
    : savedFlag(CallHost([&] { return ModifiedFlagOf(document); })), document(document) {}

DocDirtynessPushPopObj::~DocDirtynessPushPopObj() {
  IgnoringErrors([&] {
    // Only a changed flag is written back. If it was 0 and an edit has set it since, it is cleared
    // below.
    if (ModifiedFlagOf(document) == savedFlag) return;
    if (savedFlag != 0) {
      PDModel_SetDocFlags(document, kPDDocModified);
    } else {
      PDModel_ClearDocFlags(document, kPDDocModified);
    }
  });
}
