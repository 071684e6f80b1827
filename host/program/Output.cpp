/*
 * Opens the destination at the first write or at `Finish`, flushes each write so that errors show
 * at once, and closes a file but leaves standard output open.
 */
#include "host/program/Output.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace program {

Output::~Output() {
  if (file && stream != nullptr) std::fclose(stream);
}

bool Output::IsTerminal() const { return !file && isatty(STDOUT_FILENO); }

void Output::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  Open();
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  if (std::fflush(stream) != 0 || std::ferror(stream)) Fail();
}

void Output::Finish() {
  Open();
  // The stream is cleared first, or the destructor would close it again.
  if (file && std::fclose(std::exchange(stream, nullptr)) != 0) Fail();
}

void Output::Open() {
  if (stream != nullptr) return;
  stream = file ? std::fopen(file->c_str(), "wb") : stdout;
  if (stream == nullptr) Fail();
}

void Output::Fail() const {
  // Building the message could change `errno`.
  const int error = errno;
  throw std::system_error(error, std::generic_category(),
                          "cannot write " + file.value_or("to standard output"));
}

}  // namespace program
