#include "common/miFile.h"

#include "common/Guard.h"
#include "common/miUtils.h"
#include "zolvane/support.h"

namespace {

bool IsLineEnd(int32_t byte) { return byte == '\n' || byte == '\r'; }

// Follows a stream through a pattern. White space does not break a match; any other stray byte
// does, and does not start the next one.
class Matcher {
 public:
  explicit Matcher(const char* pattern) : pattern(pattern) {}

  bool Begun() const { return matched > 0; }
  bool Complete() const { return pattern[matched] == '\0'; }

  void Feed(char byte) {
    if (!Complete() && byte == pattern[matched]) {
      ++matched;
    } else if (!miIsspace(byte)) {
      matched = 0;
    }
  }

 private:
  const char* pattern;
  size_t matched = 0;
};

bool SkipPast(FILE* stream, const char* key) {
  for (Matcher matcher(key); !matcher.Complete();) {
    const int byte = std::fgetc(stream);
    if (byte == EOF) return false;
    matcher.Feed(static_cast<char>(byte));
  }
  return true;
}

}  // namespace

int32_t miZSFileReadBlock(miLineSource* source) {
  int32_t count = 0;
  if (!source->end) {
    IgnoringErrors(
        [&] { count = ZolvSupport_ReadFile(source->file, source->buffer, source->valid); });
  }
  if (count < source->valid) source->end = true;
  source->index = 0;
  source->valid = std::max(count, 0);
  return count > 0 ? count : EOF;
}

int32_t miZSFileGetc(miLineSource* source) {
  if (source->index >= source->valid && miZSFileReadBlock(source) == EOF) return EOF;
  if (source->position == INT32_MAX) {
    source->uncounted = true;
    return EOF;
  }
  ++source->position;
  return static_cast<unsigned char>(source->buffer[source->index++]);
}

int32_t ZSFileGetLine(ZSFile file, EStr line, int32_t position) {
  EStrSetBytes(line, nullptr, line->encoding);
  if (Guarded([&] { ZolvSupport_SetFilePosition(file, position); }) != kErrNone) return EOF;

  miLineSource source{file, position};
  int32_t byte = miZSFileGetc(&source);
  while (IsLineEnd(byte)) byte = miZSFileGetc(&source);
  for (; byte != EOF && !IsLineEnd(byte); byte = miZSFileGetc(&source)) {
    EStrCatChar(line, static_cast<ESChar>(byte));
  }
  if (!source.uncounted) return EStrIsNull(line) ? EOF : source.position;
  EStrSetBytes(line, nullptr, line->encoding);
  return EOF;
}

ZSBool miFfind(FILE* stream, const char* key, const char* endMarker, char* out, int16_t max) {
  out[0] = '\0';
  if (!SkipPast(stream, key)) return false;

  Matcher marker(endMarker);
  int valueLength = 0;  // What is stored beyond it may be the start of the marker.
  int byte = 0;
  for (int stored = 0; stored < max && (byte = std::fgetc(stream)) != EOF;) {
    marker.Feed(static_cast<char>(byte));
    if (marker.Begun() && marker.Complete()) break;
    out[stored++] = static_cast<char>(byte);
    if (!marker.Begun()) valueLength = stored;
  }
  out[valueLength] = '\0';
  return byte != EOF;
}
