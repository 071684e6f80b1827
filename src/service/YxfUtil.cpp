/*
 * Reads blocks of HTTP header lines by cutting lines off the front of a view. `TakeField` builds
 * on `TakeLine`, and the header look-ups on `TakeField`; since each call shortens the view, the
 * next one goes on behind the last match. Answers that are views point into the caller's text and
 * last no longer than it does.
 */
#include "service/YxfUtil.h"

#include <glib.h>

#include <algorithm>

#include "common/miUtils.h"

namespace {

std::string_view WithoutLeadingSpace(std::string_view text) {
  while (!text.empty() && IsHTTPWhiteSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view WithoutTrailingSpace(std::string_view text) {
  while (!text.empty() && IsHTTPWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Takes a line, with the lines that continue it, off the front of `headers`.
std::optional<std::string_view> TakeLine(std::string_view& headers) {
  // A line that begins with a space or tab continues the one before. In "A: 1\r\n 2\r\nB: 3\r\n"
  // the end moves from index 5 to 9, and the line taken is "A: 1\r\n 2", with its inner break
  // kept.
  const auto isContinued = [&](size_t end) {
    return end + 1 < headers.size() && (headers[end + 1] == ' ' || headers[end + 1] == '\t');
  };
  size_t end = headers.find('\n');
  while (end != std::string_view::npos && isContinued(end)) end = headers.find('\n', end + 1);
  // A line whose continuation has no end is not taken either, not even its finished first part.
  if (end == std::string_view::npos) return std::nullopt;

  const std::string_view line = headers.substr(0, end + 1);
  headers.remove_prefix(line.size());
  return WithoutLineEnd(line);
}

// Takes the lines up to and including the next one of that name, and answers its value.
std::optional<std::string_view> TakeField(std::string_view& headers, std::string_view name) {
  while (const auto taken = TakeLine(headers)) {
    const std::string_view line = WithoutLeadingSpace(*taken);
    if (!StartsWithIgnoringCase(line, name)) continue;
    // A match at the front may be part of a longer name. Looking for "Content-Type" in
    // "Content-Type-X: 1" leaves "-X: 1", which has no colon in front and is skipped.
    const std::string_view rest = WithoutLeadingSpace(line.substr(name.size()));
    if (rest.starts_with(':')) return WithoutLeadingSpace(rest.substr(1));
  }
  return std::nullopt;
}

}  // namespace

bool IsHTTPWhiteSpace(char character) {
  return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

bool IsHTTPToken(std::string_view text) {
  constexpr std::string_view kPunctuation = "!#$%&'*+-.^_`|~";
  return !text.empty() && std::ranges::all_of(text, [&](char character) {
    // The GLib test ignores the locale, so letters outside ASCII do not count.
    return g_ascii_isalnum(character) || kPunctuation.find(character) != std::string_view::npos;
  });
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view WithoutLineEnd(std::string_view line) {
  // LF has to go first, or the CR before it would not be at the end. At most one of each is
  // removed: "a\r\r\n" leaves "a\r".
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::optional<std::string_view> GetHeaderField(std::string_view headers, std::string_view name,
                                               int index, TrailingSpace trailingSpace) {
  std::optional<std::string_view> value = TakeField(headers, name);
  // Each round drops one match: index 1 discards the first and answers the second. The loop stops
  // early when no match is left.
  for (; value && index > 0; --index) value = TakeField(headers, name);
  if (value && trailingSpace == TrailingSpace::Trim) return WithoutTrailingSpace(*value);
  return value;
}

std::string GetAuthHeader(std::string_view headers) {
  std::string joined;
  // The lines "WWW-Authenticate: Negotiate" and "WWW-Authenticate: Basic" give "Negotiate, Basic".
  while (const auto value = TakeField(headers, kAuthenticateHeader)) {
    if (value->empty()) break;
    if (!joined.empty()) joined += ", ";
    joined += WithoutTrailingSpace(*value);
  }
  return joined;
}

std::string_view LastResponse(std::string_view headers) {
  // The line feed in the pattern makes it match only at the start of a line. A lone response has
  // none before its status line, so the whole text is answered.
  const size_t lineEnd = headers.rfind("\nHTTP/");
  return lineEnd == std::string_view::npos ? headers : headers.substr(lineEnd + 1);
}

// The bytes may begin like a marked string, which `miCopyStrImpl` would read past their end. The
// padding ends the copy also for a client that takes it for one.
char* CopyForClient(const char* bytes) {
  if (bytes == nullptr) return nullptr;
  const std::string_view text = bytes;
  auto* copy = static_cast<char*>(ZScalloc(1, text.size() + 1 + kUnitSize));
  // `copy` writes no terminator; the zeros behind the text come from the allocation.
  if (copy != nullptr) text.copy(copy, text.size());
  return copy;
}
