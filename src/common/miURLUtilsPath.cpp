/*
 * Rewrites paths and URLs inside their own buffers, which suffices because no step lengthens the
 * text, and makes the working copies for it. `CanonicalizePath` runs its passes over one
 * terminated path. `WorkingUrl::Load` copies a caller's URL, respells a DOS file URL and then
 * cracks the copy, so the caller's text stays as it was.
 */
#include <algorithm>
#include <cstring>

#include "common/AsciiCase.h"
#include "common/HexDigits.h"
#include "common/miURLUtilsInternal.h"
#include "common/miUtils.h"

namespace {

using std::string_view;

void LowerEscapes(char* path) {
  for (; (path = std::strchr(path, '%')) != nullptr; ++path) {
    // After a "%" at the very end comes the terminator, which is no hex digit, so nothing behind
    // it is read.
    if (!IsHexDigit(path[1]) || !IsHexDigit(path[2])) continue;
    const auto byte = static_cast<uint8_t>(HexByte(path[1], path[2]));
    path[1] = LowerHexDigit(byte >> 4U);
    path[2] = LowerHexDigit(byte);
  }
}

// Rewrites the path in one pass. `resolve` gets what has been kept so far, which it may shorten,
// and the next segment with its closing slash; it answers whether that used the segment up.
void ResolveSegments(char* path, bool (*resolve)(string_view& kept, string_view segment)) {
  string_view rest = path;
  string_view kept;
  while (!rest.empty()) {
    const string_view segment = rest.substr(0, std::min(rest.find('/'), rest.size() - 1) + 1);
    rest.remove_prefix(segment.size());
    if (resolve(kept, segment)) continue;
    // What is kept never outgrows what has been read, so this overwrites no unread byte, but the
    // two ranges may overlap.
    std::memmove(path + kept.size(), segment.data(), segment.size());
    kept = {path, kept.size() + segment.size()};
  }
  path[kept.size()] = '\0';
}

bool ResolveDot(string_view& kept, string_view segment) {
  return segment == "./" || (segment == "." && !kept.empty());
}

bool ResolveDotDot(string_view& kept, string_view segment) {
  // With nothing above to drop, the step stays for `DropStepsAboveTheTop`. Otherwise a kept
  // "/a/b/" shrinks to "/a/".
  if ((segment != "../" && segment != "..") || kept.empty() || kept == "/") return false;
  kept.remove_suffix(1);
  while (!kept.empty() && !kept.ends_with('/')) kept.remove_suffix(1);
  return true;
}

void DropStepsAboveTheTop(char* path) {
  constexpr size_t kStepLength = 3;
  string_view rest = path;
  while (rest.starts_with("/../") || rest == "/..") rest.remove_prefix(kStepLength);
  while (rest.starts_with("../")) rest.remove_prefix(kStepLength);
  ExciseString(path, rest.data());
}

}  // namespace

void ExciseString(char* to, const char* from) { std::memmove(to, from, std::strlen(from) + 1); }

void CanonicalizePath(char* path, ZSBool lowerEscapes) {
  if (lowerEscapes) LowerEscapes(path);
  // Single dots go first: in "a/./../b" the step up would otherwise use up "./" and leave "a/b"
  // instead of "b".
  ResolveSegments(path, ResolveDot);
  ResolveSegments(path, ResolveDotDot);
  DropStepsAboveTheTop(path);
}

ZSBool InPlaceNormalizeDosPathToURL(char* url, int32_t size, YXFError* error) {
  if (error == nullptr) return false;
  *error = url == nullptr || size < 1 ? kYXFNullArgument : kYXFSuccess;
  if (*error != kYXFSuccess) return false;

  const size_t length = strnlen(url, static_cast<size_t>(size));
  if (!StartsWithIgnoringCase({url, length}, filePrefix)) return true;
  constexpr size_t kDriveColon = filePrefix.size() + 1;
  if (length > kDriveColon && url[kDriveColon] == ':') url[kDriveColon] = '|';
  std::replace(url, url + length, '\\', '/');
  return true;
}

HostString WorkingCopy(string_view head, string_view tail) {
  // The extra zeroed byte is the terminator.
  HostString copy(static_cast<char*>(ZScalloc(1, head.size() + tail.size() + 1)));
  if (copy) std::ranges::copy(tail, std::ranges::copy(head, copy.get()).out);
  return copy;
}

YXFError WorkingUrl::Load(const char* url) {
  text = WorkingCopy(url);
  if (!text) return kYXFNoMemory;
  YXFError error = kYXFSuccess;
  // This has to precede cracking, which knows a drive by its "|" and ends the name only at "/" or
  // "?". The copy is terminated, so the size needs no real bound.
  InPlaceNormalizeDosPathToURL(text.get(), INT32_MAX, &error);
  return miCrackUrl(text.get(), &parts);
}
