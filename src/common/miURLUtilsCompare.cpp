/*
 * Tells how two URLs relate: equal, different, in the same directory, or one below the other. Both
 * are copied and cracked, then the parts that the flags ask for are compared, and only when these
 * agree do the paths decide, first as written and then in canonical form. Texts are compared
 * through `Agree`, which settles empty ones before `CompareStrings` walks the bytes. Fragments
 * have no part in the result.
 */
#include <glib.h>

#include <algorithm>

#include "common/miURLUtilsInternal.h"
#include "common/miUtils.h"

namespace {

using std::string_view;

struct TextComparison {
  uint32_t flag;
  uint32_t foldFlag;
  UrlPart part;
  char stop;
};

constexpr TextComparison kTextComparisons[] = {
    {kCompareHost, kCompareHost, kUrlHost, ':'},  // Folded whenever it is compared.
    {kCompareUser, kCompareFoldUser, kUrlUser, ':'},
    {kComparePassword, kCompareFoldPassword, kUrlPassword, '@'},
    {kCompareQuery, kCompareFoldQuery, kUrlQuery, '\0'}};

// As in the names of schemes and hosts, only ASCII letters have case, in every locale.
bool SameByte(char a, char b, bool foldCase) {
  return a == b || (foldCase && g_ascii_tolower(a) == g_ascii_tolower(b));
}

// `CompareStrings` takes a null text as equal to one that starts with `stop`. Settling empty texts
// here keeps "" apart from "@x" when the stop is "@".
bool Agree(string_view a, string_view b, bool foldCase, char stop = '\0') {
  if (a.empty() || b.empty()) return a.empty() && b.empty();
  return CompareStrings(a.data(), static_cast<int32_t>(a.size()), b.data(),
                        static_cast<int32_t>(b.size()), stop, foldCase);
}

bool AgreeApartFromPaths(const miUrlParts& a, const miUrlParts& b, uint32_t flags) {
  if ((flags & kCompareScheme) != 0 && a.schemeId != b.schemeId) return false;
  if ((flags & kComparePort) != 0 && a.port != b.port) return false;
  return std::ranges::all_of(kTextComparisons, [&](const TextComparison& text) {
    return (flags & text.flag) == 0 ||
           Agree(text.part.Of(a), text.part.Of(b), (flags & text.foldFlag) != 0, text.stop);
  });
}

// A path without a slash is all directory.
string_view DirectoryOf(string_view path) {
  const size_t slash = path.rfind('/');
  return slash == string_view::npos ? path : path.substr(0, slash + 1);
}

// Directories keep their closing slash. "/a/x" and "/a/b/y" share "/a/", and the longer directory
// puts the second below the first, while "/a/x" and "/ab/y" compare "/a/" with "/ab" and differ.
miUrlRelation RelateCanonicalPaths(string_view first, string_view second, bool foldCase) {
  if (Agree(first, second, foldCase)) return kUrlsEqual;
  const size_t firstLength = DirectoryOf(first).size();
  const size_t secondLength = DirectoryOf(second).size();
  const size_t shared = std::min(firstLength, secondLength);
  if (!Agree(first.substr(0, shared), second.substr(0, shared), foldCase)) return kUrlsDiffer;
  if (firstLength == secondLength) return kUrlsInSameDirectory;
  return firstLength < secondLength ? kUrlSecondBelowFirst : kUrlFirstBelowSecond;
}

YXFError RelatePaths(string_view first, string_view second, uint32_t flags,
                     miUrlRelation& relation) {
  const bool foldCase = (flags & kCompareFoldPath) != 0;
  relation = kUrlsEqual;
  if (Agree(first, second, foldCase)) return kYXFSuccess;

  // A cracked path has no terminator of its own where a query follows, and canonicalizing writes
  // into its text, so each path gets a copy.
  const HostString paths[] = {WorkingCopy(first), WorkingCopy(second)};
  for (const HostString& path : paths) {
    if (!path) return kYXFNoMemory;
    CanonicalizePath(path.get(), (flags & kCompareFoldEscapes) != 0);
  }
  relation = RelateCanonicalPaths(paths[0].get(), paths[1].get(), foldCase);
  return kYXFSuccess;
}

YXFError Relate(const char* firstText, const char* secondText, uint32_t flags,
                miUrlRelation& relation) {
  if (firstText == nullptr || secondText == nullptr) return kYXFNullArgument;
  if (IsMarkedString(firstText) || IsMarkedString(secondText)) return kYXFBufferTooSmall;
  // These own the texts that the parts point into, so they must outlive the comparison of the
  // paths.
  WorkingUrl first;
  WorkingUrl second;
  if (const YXFError error = first.Load(firstText)) return error;
  if (const YXFError error = second.Load(secondText)) return error;

  relation = AgreeApartFromPaths(first.parts, second.parts, flags) ? kUrlsEqual : kUrlsDiffer;
  if (relation == kUrlsDiffer || (flags & kComparePath) == 0) return kYXFSuccess;
  return RelatePaths(kUrlPath.Of(first.parts), kUrlPath.Of(second.parts), flags, relation);
}

}  // namespace

ZSBool CompareStrings(const char* a, int32_t lengthA, const char* b, int32_t lengthB, char stop,
                      ZSBool foldCase) {
  if (stop == '\0' && lengthA != lengthB) return false;
  if (a == nullptr) return b == nullptr || lengthB == 0 || *b == stop;
  if (b == nullptr) return lengthA == 0 || *a == stop;
  // With the stop ":", "a:b" equals "a:c" whatever follows, but "a" and "a:b" differ, because the
  // stop must be reached in both.
  for (int32_t i = 0; i < std::min(lengthA, lengthB); ++i) {
    if (!SameByte(a[i], b[i], foldCase)) return false;
    if (stop != '\0' && a[i] == stop) return true;
  }
  return lengthA == lengthB;
}

miUrlRelation miCompareUrl(const char* first, const char* second, uint32_t flags, YXFError* error) {
  if (error == nullptr) return kUrlCompareFailed;
  miUrlRelation relation = kUrlsDiffer;
  *error = Relate(first, second, flags, relation);
  return *error == kYXFSuccess ? relation : kUrlCompareFailed;
}
