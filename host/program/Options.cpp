/*
 * Turns the command line into checked `Options`, or throws a `UsageError` that tells the user what
 * is wrong. GOption first fills a `Flags` with raw C strings; `ParseOptions` then checks them,
 * settles the verb and copies the values out, because `Flags` frees its strings on return. Rules
 * that join two flags, such as -T with -d, are checked after parsing, when both are known.
 */
#include "host/program/Options.h"

#include <glib.h>

#include <algorithm>

#include "host/GlibOwners.h"

namespace program {
namespace {

constexpr int kDefaultChunkSize = 65536;
constexpr size_t kLongestVerb = 63;

// The flags as GOption fills them in.
struct Flags {
  Flags() = default;
  Flags(const Flags&) = delete;
  Flags& operator=(const Flags&) = delete;
  ~Flags() {
    for (char* text : {output, put, post, verb, cookie, user}) g_free(text);
    for (char** list : {headers, urls}) g_strfreev(list);
  }

  char* output = nullptr;
  char* put = nullptr;
  char* post = nullptr;
  char* verb = nullptr;
  char* cookie = nullptr;
  char* user = nullptr;
  char** headers = nullptr;
  char** urls = nullptr;
  // GOption writes through pointers to these, so they have its types: a `gboolean` is as wide as
  // an int, and a `bool` would be too small.
  gint chunkSize = kDefaultChunkSize;
  gboolean async = false;
  gboolean verbose = false;
  gboolean preferences = false;
};

void Parse(Flags& flags, int argc, char** argv) {
  // File names are the one kind of text that GOption passes on unconverted.
  constexpr GOptionArg kText = G_OPTION_ARG_FILENAME;
  constexpr GOptionArg kTexts = G_OPTION_ARG_FILENAME_ARRAY;
  const GOptionEntry entries[] = {
      {"output", 'o', 0, kText, &flags.output, "Write the body to FILE", "FILE"},
      {"upload-file", 'T', 0, kText, &flags.put, "PUT the bytes of FILE", "FILE"},
      {"data", 'd', 0, kText, &flags.post, "POST the bytes of FILE", "FILE"},
      {"request", 'X', 0, kText, &flags.verb, "Use this verb", "VERB"},
      {"header", 'H', 0, kTexts, &flags.headers, "Add a header (not to GET or PUT)",
       "'Name: value'"},
      {"cookie", 'b', 0, kText, &flags.cookie, "Send this cookie text", "COOKIE"},
      {"user", 'u', 0, kText, &flags.user, "Log in to the URL's own server alone",
       "USER[:PASSWORD]"},
      {"async", 0, 0, G_OPTION_ARG_NONE, &flags.async, "Read asynchronously", nullptr},
      {"chunk", 0, 0, G_OPTION_ARG_INT, &flags.chunkSize, "Size of a read (65536)", "BYTES"},
      {"verbose", 'v', 0, G_OPTION_ARG_NONE, &flags.verbose,
       "Print status, media type and redirects", nullptr},
      {"preferences", 0, 0, G_OPTION_ARG_NONE, &flags.preferences,
       "Choose a proxy in a window, and fetch nothing", nullptr},
      {G_OPTION_REMAINING, 0, 0, kTexts, &flags.urls, nullptr, "URL"},
      {}};

  const std::unique_ptr<GOptionContext, host::FreedBy<g_option_context_free>> context(
      g_option_context_new(nullptr));
  g_option_context_set_summary(
      context.get(), "Fetches an http:, https: or file: URL through the Netrova plug-in.");
  g_option_context_add_main_entries(context.get(), entries, nullptr);
  GError* error = nullptr;
  // `argc` is a copy, so the caller's count still covers the whole command line, but GOption
  // rearranges the shared `argv` array. --help ends the process in here.
  if (!g_option_context_parse(context.get(), &argc, &argv, &error)) {
    throw UsageError(host::GlibError(error)->message);
  }
}

std::optional<std::string> IfGiven(const char* text) {
  if (text == nullptr) return std::nullopt;
  return text;
}

bool IsToken(std::string_view text) {  // RFC 9110, 5.6.2.
  return !text.empty() && std::ranges::all_of(text, [](char c) {
    return g_ascii_isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string::npos;
  });
}

// Refuses a verb that the service would send as another: it reads "PUTAWAY" as PUT.
std::string CheckedVerb(std::string verb) {
  if (!IsToken(verb) || verb.size() > kLongestVerb) throw UsageError("-X needs an HTTP verb");
  for (const std::string known : {"GET", "PUT", "POST"}) {
    // The comparison ignores case and stops at the known verb's length. "get" matches and is
    // replaced by "GET", "PUTAWAY" matches PUT and is refused for its length, and "PO" or "delete"
    // matches nothing and stays as typed.
    if (g_ascii_strncasecmp(verb.c_str(), known.c_str(), known.size()) != 0) continue;
    if (verb.size() > known.size()) throw UsageError("that verb would be sent as " + known);
    verb = known;
  }
  return verb;
}

std::string ChooseVerb(const Flags& flags) {
  if (flags.put != nullptr && flags.post != nullptr) throw UsageError("give -T or -d, not both");
  const char* implied = flags.put != nullptr ? "PUT" : flags.post != nullptr ? "POST" : nullptr;
  if (flags.verb == nullptr) return implied != nullptr ? implied : "GET";

  std::string verb = CheckedVerb(flags.verb);
  // `CheckedVerb` has put the known verbs in capitals, so -X post with -d passes.
  if (implied != nullptr && verb != implied) {
    throw UsageError("-T is PUT and -d is POST: no other verb can send a file");
  }
  return verb;
}

std::string OneLine(std::string text, const std::string& flag) {
  // A line break would end the header line, and the rest would count as a further header.
  if (text.find_first_of("\r\n") != std::string::npos) {
    throw UsageError(flag + " cannot take a line break");
  }
  return text;
}

Header ParseHeader(const std::string& line) {
  const size_t colon = line.find(':');
  if (colon == std::string::npos || !IsToken(line.substr(0, colon))) {
    throw UsageError("-H needs 'Name: value'");
  }
  // When nothing but blanks follows the colon the search answers `npos`, which the minimum turns
  // into the line's end and so an empty value. In "Accept: text/html" the colon is at 6 and the
  // value starts at 8.
  const size_t value = std::min(line.find_first_not_of(" \t", colon + 1), line.size());
  return {line.substr(0, colon), line.substr(value)};
}

Login ParseLogin(const std::string& text) {
  const size_t colon = text.find(':');
  // No colon means no password, which differs from the empty one in "ann:". The first colon
  // splits, so "ann:a:b" has the password "a:b".
  if (colon == std::string::npos) return {text, std::nullopt};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Flags flags;
  Parse(flags, argc, argv);
  Options options;
  if (flags.preferences) {
    // The count includes the program's name and the flag itself.
    if (argc > 2) throw UsageError("--preferences takes no other argument");
    options.editsPreferences = true;
    return options;
  }
  if (flags.urls == nullptr || g_strv_length(flags.urls) != 1) throw UsageError("give one URL");
  // Must hold before the conversion to `size_t` below, where a negative number would become huge.
  if (flags.chunkSize < 1) throw UsageError("--chunk needs at least 1 byte");

  options.url = flags.urls[0];
  options.verb = ChooseVerb(flags);
  options.outputFile = IfGiven(flags.output);
  // `ChooseVerb` has refused -T together with -d, so at most one of them is set.
  options.uploadFile = IfGiven(flags.put != nullptr ? flags.put : flags.post);
  for (char** line = flags.headers; line != nullptr && *line != nullptr; ++line) {
    options.headers.push_back(ParseHeader(OneLine(*line, "-H")));
  }
  if (flags.cookie != nullptr) options.cookie = OneLine(flags.cookie, "-b");
  if (flags.user != nullptr) options.login = ParseLogin(flags.user);
  options.chunkSize = flags.chunkSize;
  options.async = flags.async;
  options.verbose = flags.verbose;
  return options;
}

}  // namespace program
