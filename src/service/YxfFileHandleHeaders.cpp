// The caller's extra header lines, and the requests that they go with.
#include <algorithm>

#include "service/YxfFileHandle.h"
#include "service/YxfUtil.h"

namespace {

// The lines that libcurl sends with a redirect to the file's own scheme, host and port alone.
constexpr std::string_view kNamesForOwnServer[] = {"Authorization", "Cookie"};

// libcurl takes "Name;" for an empty line of that name.
constexpr std::string_view kNameEnds = ":;";
constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineEnd = "\r\n";
// What libcurl passes over behind a name's end.
constexpr std::string_view kSpaces = " \t\n\v\f\r";

std::string_view WithoutBlanksAround(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// The caller's login or cookie is known by its name, whatever its case and the blanks around it,
// since a server may well read the line so.
bool IsForOwnServer(std::string_view line) {
  const std::string_view name = WithoutBlanksAround(line.substr(0, line.find_first_of(kNameEnds)));
  return std::ranges::any_of(kNamesForOwnServer,
                             [&](std::string_view own) { return EqualsIgnoringCase(name, own); });
}

// False when memory is short.
bool Append(CurlList& list, const char* entry) {
  curl_slist* const head = curl_slist_append(list.get(), entry);
  if (!list) list.reset(head);
  return head != nullptr;
}

// A line that begins with white space goes on with the one before it (RFC 7230, section 3.2.4).
bool ContinuesTheLineBefore(std::string_view line) {
  return line.starts_with(' ') || line.starts_with('\t');
}

// libcurl sends an entry whose colon has a name before it and text behind it, and one that ends
// with its first semicolon and has no colon, as an empty line of that name. It leaves out the rest.
bool IsSentByLibcurl(std::string_view entry) {
  const size_t colon = entry.find(':');
  if (colon != std::string_view::npos) {
    return colon > 0 && entry.find_first_not_of(kSpaces, colon + 1) != std::string_view::npos;
  }
  const size_t semicolon = entry.find(';');
  return semicolon != std::string_view::npos && semicolon + 1 == entry.size();
}

// An entry may hold several lines, each ended by CR LF but the last. On the wire the first line of
// an entry follows the last line of the entry before, which it may continue.
CurlList LinesForAnyServer(const curl_slist* entries) {
  struct LastLine {
    bool exists = false;
    bool leavesOut = false;
  };
  CurlList kept;
  LastLine onTheWire;
  for (; entries != nullptr; entries = entries->next) {
    LastLine last = onTheWire;
    std::string entry;
    for (std::string_view lines = entries->data; !lines.empty();) {
      const std::string_view line = lines.substr(0, lines.find(kLineEnd));
      lines.remove_prefix(std::min(line.size() + kLineEnd.size(), lines.size()));
      if (!last.exists || !ContinuesTheLineBefore(line)) last.leavesOut = IsForOwnServer(line);
      last.exists = true;
      if (last.leavesOut) continue;
      if (!entry.empty()) entry += kLineEnd;
      entry += line;
    }
    // A rest behind an entry that libcurl leaves out continues the line before that entry.
    if (IsSentByLibcurl(entries->data)) onTheWire = last;
    if (!entry.empty() && !Append(kept, entry.c_str())) throw std::bad_alloc();
  }
  return kept;
}

}  // namespace

bool YXFFileHandle::AddHeaderLine(const std::string& line) {
  return Append(requestHeaders, line.c_str());
}

// libcurl keeps the caller's login and cookie from a redirect to another server, but judges an
// entry by its first line alone, and takes a retry for a transfer of its own. So each request is
// given the lines for the server it goes to. GET and PUT send none.
void YXFFileHandle::GiveHeaderLines() {
  if (!requestHeaders || (verb != Verb::Post && verb != Verb::Other)) return;
  if (GoesToOwnServer()) return SetOption(CURLOPT_HTTPHEADER, requestHeaders.get());
  if (!linesForAnyServer) linesForAnyServer = LinesForAnyServer(requestHeaders.get());
  SetOption(CURLOPT_HTTPHEADER, linesForAnyServer->get());
}

// The same scheme, host and port as the URL that the file was opened with.
bool YXFFileHandle::GoesToOwnServer() const {
  const std::optional<LoginServer> own = LoginServer::AskedBy(path.url.c_str());
  const std::optional<LoginServer> next = LoginServer::AskedBy(CurrentUrl());
  return own && next && own->Covers(*next);
}
