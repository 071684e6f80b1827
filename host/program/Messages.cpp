/*
 * Words what the user is told. Some functions print on standard error; the others answer a text
 * for the caller to show. Those that begin with "Why" turn an error code or a status into a
 * sentence, and codes without a sentence of their own go through `Unexpected`, which gives the
 * number in hexadecimal.
 */
#include "host/program/Messages.h"

#include <iostream>
#include <sstream>

#include "host/GlibOwners.h"
#include "host/client/Tables.h"

namespace program {
namespace {

constexpr int32_t kUnauthorized = 401;

std::string Printable(const std::string& text) {
  // Control characters and bytes beyond ASCII become escapes, so an ESC byte prints as \033;
  // double quotes stay as they are.
  return host::GlibString(g_strescape(text.c_str(), "\"")).get();
}

// A relative redirect inherits the password of the URL that it came from.
std::string WithoutPassword(std::string url) {
  miUrlParts parts = {};
  if (client::FindNetrova()->CrackUrl(url.c_str(), &parts) == kYXFSuccess &&
      parts.passwordLength > 0) {
    // The parts point into `url` itself, so the difference is the password's offset, and "ann:pw@"
    // becomes "ann:***@". An empty password is left alone.
    url.replace(parts.password - url.data(), parts.passwordLength, "***");
  }
  return url;
}

std::string Unexpected(const char* action, ZSErrorCode error) {
  std::ostringstream text;
  text << "cannot " << action << ": ";
  if (error == kErrNoMemory) return text.str() + "out of memory";
  text << "error 0x" << std::hex << std::uppercase << error;
  return text.str();
}

}  // namespace

void Complain(std::string_view message) { std::cerr << "netrova-host: " << message << '\n'; }

void Describe(const client::File& file) {
  const std::vector<std::string> urls = file.Urls();
  // Entry 0 is the file's own URL, not a redirect.
  for (size_t i = 1; i < urls.size(); ++i) {
    std::cerr << "Redirect: " << Printable(WithoutPassword(urls[i])) << '\n';
  }
  if (const int32_t status = file.Status()) std::cerr << "Status: " << status << '\n';
  if (const auto type = file.MediaType()) std::cerr << "Media type: " << Printable(*type) << '\n';
}

std::string PasswordPrompt(std::string_view user, std::string_view server) {
  return "Password for " + std::string(user) + " at " + std::string(server) + ": ";
}

std::string WhyNotOpened(ZSErrorCode error) {
  switch (error) {
    case kErrGeneral:
      return "the URL names no host";
    case kErrFileNotServed:
      return "the URL must begin with http:, https: or file:";
    case kErrBadArgument:
      return "a file: URL can only be read";
    case kErrFileNoPath:
    case kErrFileNoFile:
      return "the URL names a file that does not exist";
    case kErrFileGeneral:
    case kErrFileCannotOpen:
      return "the URL names a file that cannot be opened";
    default:
      return Unexpected("open the URL", error);
  }
}

std::string WhyNotRead(ZSErrorCode error, int32_t status) {
  // One general code covers a failed transfer, so the status tells whether it broke off before or
  // after an answer came.
  if (error != kErrFileGeneral) return Unexpected("read the URL", error);
  if (status == 0) return "the transfer failed: no answer, or a certificate that is not trusted";
  return "the transfer failed after an answer with status " + std::to_string(status);
}

std::string WhyRefused(int32_t status) {
  return "the server answered with status " + std::to_string(status) +
         (status == kUnauthorized ? ": it needs a valid login (-u)" : "");
}

std::string WhyNotEdited(ZSErrorCode error) { return Unexpected("edit the preferences", error); }

}  // namespace program
