// The library's view of documents, file specifications, path names and fixed-point numbers.
#include "foundation/velkzolvutils.h"
#include "foundation/velkzolvutilsdocs.h"
#include "foundation/velkzolvutilsfixed.h"
#include "foundation/velkzolvutilsrelease.h"
#include "host/Atoms.h"
#include "host/Documents.h"
#include "host/LocalFileSystem.h"
#include "support/Faults.h"
#include "support/PluginTest.h"
#include "support/TestAllocator.h"

namespace {

std::string TextOf(const SmartZSPathName& path) {
  return Take(ZolvSupport_PathToString(path.GetFileSys(), path.GetPathName(), nullptr));
}

std::string TextOf(const VELKURL& url) {
  return reinterpret_cast<const char*>(url.GetConstCString());
}

// The host's code for what `body` throws.
template <typename Body>
ZSErrorCode ErrorOf(const Body& body) {
  // Returns kErrNone when `body` returns normally. The exception is translated inside the handler,
  // the only place where it is still the current one.
  try {
    body();
    return kErrNone;
  } catch (...) {
    return CurrentExceptionToZolvError();
  }
}

// Members are destroyed in reverse order: the file that `document.file` points to goes before the
// document, and the allocator goes last.
class ZolvUtilsDocsTest : public PluginTest {
 protected:
  // The default allocator set here stays in place after the fixture is gone, so it cannot be the
  // fixture's own `allocator`.
  ZolvUtilsDocsTest() { VELKURL::VELKURLSetDefaultAllocator(&TestAllocator::Immortal()); }

  void SaveDocument() {
    const HostPathName path(host::NewLocalPath(WriteFile("saved.pdf", "%PDF")));
    ZolvSupport_OpenFile(nullptr, path.get(), kZSFileRead, &document.file);
    // `file` becomes the owner; `document.file` only points to the same file.
    file.reset(document.file);
  }

  PDFileSpec SpecWith(const char* key, QobObj value) {
    return {document.AddDictionary({{key, value}})};
  }

  TestAllocator allocator;
  host::Document document;
  HostFile file;
};

TEST_F(ZolvUtilsDocsTest, APathNameHasOneOwner) {
  SmartZSPathName first(nullptr, host::NewLocalPath("/a"));
  EXPECT_EQ(first.GetFileSys(), host::LocalFileSystem());
  // A copy gets a path name of its own, so each object can release what it holds.
  SmartZSPathName second = first;
  EXPECT_NE(second.GetPathName(), first.GetPathName());

  second.Assign(nullptr, host::NewLocalPath("/b"));
  first.Swap(second);
  ZSPathName held = first.GetPathName();
  // Self-assignment must keep the very same path name, not release it or swap in a copy.
  first = *&first;
  EXPECT_EQ(first.GetPathName(), held);
  EXPECT_EQ(TextOf(first) + TextOf(second), "/b/a");

  // Copying the path name needs an allocation. When it fails, the assignment throws and `first`
  // keeps its old value.
  host::FailAllocation(1);
  EXPECT_THROW(first = second, VELKMemoryException);
  EXPECT_EQ(TextOf(first), "/b");
  second = SmartZSPathName();
  EXPECT_EQ(second.GetPathName(), nullptr);

  // From here on only `held` refers to the path name of /b.
  first.ReleaseOwnership();
  const Raising fault(ZolvSupport_GetDefaultFileSystem, kErrGeneral);
  // A null file system makes Assign ask for the default one, which raises here. Assign has taken
  // over `held` even so, as the only leak listed afterwards is the fixture's own document.
  EXPECT_THROW(second.Assign(nullptr, held), VELKZolvException);
  EXPECT_EQ(host::Leaks(), "1 document");
}

TEST_F(ZolvUtilsDocsTest, NamesTemporaryFiles) {
  EXPECT_TRUE(std::filesystem::exists(TextOf(GetSmartZSPathnameForLocalTempFile(nullptr))));
  std::filesystem::path named = TextOf(GetSmartZSPathnameForLocalTempFile("pdf"));
  EXPECT_EQ(named.extension(), ".pdf");
  // Without an argument replace_extension() strips .pdf, and a file of that shorter name must
  // exist as well.
  EXPECT_TRUE(std::filesystem::exists(named.replace_extension()));

  // Collects one host code per failed allocation in the order they occur; the closing kErrNone is
  // the run that got through.
  std::vector<ZSErrorCode> errors;
  FailEachAllocation(
      [&] { errors.push_back(ErrorOf([] { GetSmartZSPathnameForLocalTempFile("pdf"); })); });
  EXPECT_EQ(errors, (std::vector<ZSErrorCode>{kErrFileGeneral, kErrGeneral, kErrNoMemory,
                                              kErrGeneral, kErrNone}));
}

TEST_F(ZolvUtilsDocsTest, ReleasesGiveBackAndNeverThrow) {
  SaveDocument();
  VELKRelease_NoThrow_PDPage(host::AcquirePage(document));
  VELKRelease_NoThrow_PDDoc(host::AcquireDocument(document));
  VELKRelease_NoThrow_ZSCab(host::NewCabinet());
  VELKRelease_NoThrow_ZSText(ZSExtra_NewText());
  // release() gives up the fixture's ownership, so the file is not closed a second time when the
  // fixture is destroyed.
  VELKRelease_NoThrow_ZSFile(file.release());
  VELKRelease_NoThrow_ZSStm(ZolvSupport_OpenMemoryReadStream("", 0));
  VELKRelease_NoThrow_ZSDate(ZSExtra_NewDate());
  // The page and the document each took a reference, and both must have been given back.
  EXPECT_EQ(document.references, 0);
  EXPECT_EQ(host::Leaks(), "1 document");

  // Even when the host raises an error during the release, nothing reaches the caller.
  const Raising fault(PDModel_ReleaseDoc, kErrGeneral);
  EXPECT_EQ(Guarded([&] { VELKRelease_NoThrow_PDDoc(&document); }), kErrNone);
}

TEST_F(ZolvUtilsDocsTest, FindsTheBaseURL) {
  VELKURL url(reinterpret_cast<const unsigned char*>("old"));
  // Puts `uri` under the root's URI key and looks the base up. The last value stays in the
  // document for later calls.
  const auto findWith = [&](QobObj uri) {
    host::ValueOf<host::Dictionary>(document.root)["URI"] = uri;
    return GetPDDocBaseURL(&document, url, &allocator);
  };
  const auto based = [&](QobObj base) { return document.AddDictionary({{"Base", base}}); };
  // There is no base without a URI entry, when the entry is not a dictionary, or when Base is a
  // name and not a string.
  EXPECT_FALSE(findWith({}));
  EXPECT_FALSE(findWith(document.AddString("http://a/")));
  EXPECT_FALSE(findWith(based(document.AddName("http://a/"))));
  // The 400 characters are enough to make the lookup use the allocator, whose failure arrives as
  // kErrGeneral.
  allocator.FailAllocation(1);
  EXPECT_EQ(ErrorOf([&] { findWith(based(document.AddString(std::string(400, 'a')))); }),
            kErrGeneral);
  // Neither an unsuccessful lookup nor a failed one touches the caller's URL.
  EXPECT_EQ(TextOf(url), "old");

  EXPECT_TRUE(findWith(based(document.AddString("http://a/"))));
  EXPECT_EQ(TextOf(url), "http://a/");
  // An error raised by the host keeps its own code on the way out. The URI entry of the successful
  // lookup is still in place.
  const Raising fault(Qob_GetStringBytes, kErrBadArgument);
  EXPECT_EQ(ErrorOf([&] { GetPDDocBaseURL(&document, url, &allocator); }), kErrBadArgument);
}

TEST_F(ZolvUtilsDocsTest, MakesAndClassifiesFileSpecifications) {
  const VELKURL url(reinterpret_cast<const unsigned char*>("http://a/b"));
  const PDFileSpec made = PDFileSpecFromVELKURL(url, &document, &allocator);
  EXPECT_TRUE(host::ObjectOf(made.object).indirect);
  EXPECT_EQ(host::ValueOf<std::string>(host::EntryOf(made.object, "F")), "http://a/b");
  EXPECT_EQ(host::ValueOf<ZSAtom>(host::EntryOf(made.object, "Type")), host::Atom("Filespec"));

  // FS marks a URL only when it holds the name URI; the name Disk and a string do not. EF marks an
  // embedded file only when its dictionary has a stream under F, so an empty one does not count.
  const struct {
    PDFileSpec spec;
    bool isURL, isEmbedded;
  } cases[] = {
      {made, true, false},
      {SpecWith("FS", document.AddName("URI")), true, false},
      {SpecWith("FS", document.AddName("Disk")), false, false},
      {SpecWith("FS", document.AddString("URL")), false, false},
      {{document.AddString("URL")}, false, false},
      {SpecWith("EF", document.AddDictionary()), false, false},
      {SpecWith("EF", document.AddDictionary({{"F", document.AddStream("")}})), false, true},
  };
  for (const auto& [spec, isURL, isEmbedded] : cases) {
    // The object number tells which case failed.
    EXPECT_EQ(PDFileSpecIsURL(spec), isURL) << spec.object.number;
    EXPECT_EQ(PDFileSpecIsEmbeddedFile(spec), isEmbedded) << spec.object.number;
  }
}

TEST_F(ZolvUtilsDocsTest, ResolvesFileSpecificationsAgainstTheDocument) {
  const PDFileSpec relative = {document.AddString("other.pdf")};
  SmartZSPathName path;
  // A document without a file has no path to ask for, yet a relative specification still resolves
  // and keeps its bare name.
  EXPECT_EQ(ErrorOf([&] { GetZSPathForPDDoc(&document); }), kErrGeneral);
  EXPECT_TRUE(AcquireZSPathForPDFileSpecUsingDocAsBase(&document, relative, path));
  EXPECT_EQ(TextOf(path), "other.pdf");

  SaveDocument();
  EXPECT_EQ(TextOf(GetZSPathForPDDoc(&document)), folder / "saved.pdf");
  EXPECT_TRUE(AcquireZSPathForPDFileSpecUsingDocAsBase(&document, relative, path));
  // A dictionary that names no file gives false, and `path` keeps the result of the call before.
  EXPECT_FALSE(
      AcquireZSPathForPDFileSpecUsingDocAsBase(&document, {document.AddDictionary()}, path));
  EXPECT_EQ(TextOf(path), folder / "other.pdf");

  // A copy has an address of its own, so the test can tell which file system was used. It is
  // static because `path`, declared earlier, is destroyed after any local declared here.
  static ZSFileSysRec remote = *host::LocalFileSystem();
  document.urlFileSys = &remote;
  const VELKURL url(reinterpret_cast<const unsigned char*>("http://a/b"));
  const PDFileSpec spec = PDFileSpecFromVELKURL(url, &document, &allocator);
  EXPECT_TRUE(AcquireZSPathForPDFileSpecUsingDocAsBase(&document, spec, path));
  EXPECT_EQ(path.GetFileSys(), &remote);
  EXPECT_EQ(TextOf(path), "http://a/b");

  // A busy file surfaces as a stream error, not as the general host exception.
  const Raising fault(PDModel_AcquireFileSpecPath, kErrFileBusy);
  EXPECT_THROW(AcquireZSPathForPDFileSpecUsingDocAsBase(&document, relative, path),
               StreamTypes::VELKStreamErrorException);
}

TEST_F(ZolvUtilsDocsTest, AFileWithoutAPathNameIsNoBase) {
  SaveDocument();
  // The document has an open file, but the host cannot name its path. The lookup then goes on
  // without a base instead of failing.
  host::Replace(ZolvSupport_AcquireFilePathName, [](ZSFile) -> ZSPathName { return nullptr; });
  SmartZSPathName path;
  EXPECT_TRUE(
      AcquireZSPathForPDFileSpecUsingDocAsBase(&document, {document.AddString("/a")}, path));
  EXPECT_EQ(TextOf(path), "/a");
}

TEST_F(ZolvUtilsDocsTest, RestoresOnlyTheModifiedFlag) {
  constexpr uint32_t kOther = 4;
  for (const uint32_t modified : {0U, kPDDocModified}) {
    document.flags = modified;
    {
      const DocDirtynessPushPopObj scope(&document);
      // Flips both flags. Starting from 0, the scope's end clears kPDDocModified again but leaves
      // kOther, so the result is 4.
      document.flags ^= kPDDocModified | kOther;
    }
    EXPECT_EQ(document.flags, modified | kOther);
  }

  // Held by pointer so that the destructor can run while the host raises errors. It must swallow
  // them, since an exception leaving a destructor ends the program; the constructor may throw.
  auto scope = std::make_unique<DocDirtynessPushPopObj>(&document);
  const Raising fault(PDModel_GetDocFlags, kErrGeneral);
  scope.reset();
  EXPECT_THROW(DocDirtynessPushPopObj{&document}, VELKZolvException);
}

TEST(ZolvUtilsFixedTest, RoundsHalvesAwayFromZero) {
  // A ZSFixed counts 65536ths: 0x14000 is 1.25, which rounds to 1 and lies 0x4000 away. 0x7FFF8000
  // is 32767.5 and rounds to 32768, too large for a ZSFixed, so its distance is 0x7FFF, the gap to
  // the largest value, and not 0x8000.
  const struct {
    ZSFixed value;
    int32_t rounded;
    ZSFixed distance;
  } cases[] = {
      {0x7FFF, 0, 0x7FFF},    {0x14000, 1, 0x4000},   {0x18000, 2, 0x8000},
      {-0x18000, -2, 0x8000}, {INT32_MIN, -32768, 0}, {0x7FFF8000, 32768, 0x7FFF},
  };
  for (const auto& [value, rounded, distance] : cases) {
    EXPECT_EQ(ZSFixedRoundToInt32_NegativeOK(value), rounded) << value;
    EXPECT_EQ(ZSFixedDistanceFromNearestInteger(value), distance) << value;
  }
}

}  // namespace
