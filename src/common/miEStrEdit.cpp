// Editing encoded strings in place.
#include "common/miEStrBuffer.h"

using namespace estr;

namespace {

constexpr ESChar kFirstNonAscii = 0x80;

// A character as it is stored in `size` bytes: its low byte, or a big-endian unit.
class StoredCharacter {
 public:
  StoredCharacter(ESChar character, size_t size)
      : unit{static_cast<char>(character >> 8), static_cast<char>(character)}, size(size) {}

  std::string_view Bytes() const { return {unit + kUnitSize - size, size}; }

 private:
  char unit[kUnitSize];
  size_t size;
};

bool HasCharacterAt(ConstEStr str, int32_t index) {
  return index >= 0 && index < EStrGetCharLen(str);
}

// Puts `bytes` in the place of the characters from `start` up to `end`, which must all exist.
void SpliceCharacters(EStr str, int32_t start, int32_t end, std::string_view bytes) {
  const size_t first = Characters(str).data() - str->bytes;
  Splice(str, first + start * CharacterSize(str), (end - start) * CharacterSize(str), bytes);
}

void AppendAsEntity(EStr str, ESChar character) {
  if (character == '<') return EStrCat(str, "&lt;");
  if (character == '>') return EStrCat(str, "&gt;");
  if (character == '&') return EStrCat(str, "&amp;");
  if (character != '/' && character < kFirstNonAscii) return EStrCatChar(str, character);
  char reference[sizeof "&#65535;"];
  miSnprintfSAFE(reference, sizeof reference, "&#%d;", character);
  EStrCat(str, reference);
}

}  // namespace

void EStrCatChar(EStr str, ESChar character) {
  Append(str, StoredCharacter(character, CharacterSize(str)).Bytes());
}

void EStrInsertChar(EStr str, ESChar character, int32_t index) {
  if (index < 0) return;
  if (!HasCharacterAt(str, index)) return EStrCatChar(str, character);
  SpliceCharacters(str, index, index, StoredCharacter(character, CharacterSize(str)).Bytes());
}

void EStrReplaceChar(EStr str, ESChar character, int32_t index) {
  if (!HasCharacterAt(str, index)) return;
  SpliceCharacters(str, index, index + 1, StoredCharacter(character, CharacterSize(str)).Bytes());
}

void EStrRemoveCharAt(EStr str, int32_t index) {
  if (HasCharacterAt(str, index)) SpliceCharacters(str, index, index + 1, {});
}

void EStrCharTrunc(EStr str, int32_t count) {
  const int32_t end = getBytePosForCharIndex(str, count, nullptr);
  if (end != kESNotFound) SetLength(str, end);
}

void EStrTrunc(EStr str, int32_t count) {
  const std::string_view text = Characters(str);
  if (count < 0 || text.size() / CharacterSize(str) <= static_cast<size_t>(count)) return;
  SetLength(str, text.data() - str->bytes + count * CharacterSize(str));
}

EStr EStrTruncFront(EStr str, int32_t count) {
  if (count <= 0) return str;
  if (count >= EStrGetCharLen(str)) {
    Clear(str, str->encoding);
    return str;
  }
  SpliceCharacters(str, 0, count, {});
  SetLength(str, Terminated(str->bytes, str->encoding).size());
  return str;
}

void EStrSubstr(EStr str, ConstEStr source, int32_t start, int32_t count) {
  const int32_t total = EStrGetCharLen(source);
  start = std::clamp(start, 0, total);
  if (count < 0 || count > total - start) count = total - start;
  const size_t size = CharacterSize(source);
  const std::string_view piece = Characters(source).substr(start * size, count * size);
  if (HasUnits(source)) return StoreUnits(str, piece, source->encoding);
  Store(str, piece, source->encoding);
}

void EStrStrip(EStr str) {
  IsTwoByte(str->encoding) ? miStrip(str->bytes) : miStripBytes(str->bytes);
  SetLength(str, Terminated(str->bytes, str->encoding).size());
}

void EStrStripAll(EStr str) {
  IsTwoByte(str->encoding) ? miStripAll(str->bytes) : miStripAllBytes(str->bytes);
  SetLength(str, Terminated(str->bytes, str->encoding).size());
}

template <typename Character>
void stripChar(EStr str, Character character) {
  const StoredCharacter unwanted(static_cast<ESChar>(character), sizeof character);
  const std::string_view characters = Characters(str);
  size_t kept = characters.data() - str->bytes;
  for (size_t position = 0; position < characters.size(); position += sizeof character) {
    const std::string_view next = characters.substr(position, sizeof character);
    if (next == unwanted.Bytes()) continue;
    for (const char byte : next) str->bytes[kept++] = byte;
  }
  SetLength(str, kept);
}
template void stripChar(EStr str, char character);
template void stripChar(EStr str, unsigned short character);

void EStrStripChar(EStr str, ESChar character) {
  if (HasUnits(str)) return stripChar<unsigned short>(str, character);
  stripChar<char>(str, static_cast<char>(character));
}

void EStrReplace(EStr str, EStr from, EStr to) {
  EStrSetEncoding(from, str->encoding);
  EStrSetEncoding(to, str->encoding);
  if (Characters(from).empty()) return;
  Rebuild(str, str->encoding, [&](EStr result) {
    Clear(result, str->encoding);
    std::string_view rest = Characters(str);
    for (size_t hit = 0;
         (hit = Find(rest, Characters(from), 0, CharacterSize(str))) != rest.npos;) {
      Append(result, rest.substr(0, hit));
      Append(result, Characters(to));
      rest.remove_prefix(hit + Characters(from).size());
    }
    Append(result, rest);
  });
}

void EStrReplaceByIndex(EStr str, EStr insert, int32_t start, int32_t end) {
  EStrSetEncoding(insert, str->encoding);
  const int32_t count = EStrGetCharLen(str);
  start = std::clamp(start, 0, count);
  SpliceCharacters(str, start, std::clamp(end, start, count), Characters(insert));
  str->language = str->country = 0;
}

void EStrReplaceDigits(EStr str, uint32_t zero) {
  if (EStrIsNull(str) || zero == 0 || zero == '0' || zero > UINT16_MAX) return;
  WithCopy(str, kESEUnicode, [&](EStr copy) {
    bool changed = false;
    for (int32_t index = 0; IsUnicode(copy) && index < EStrGetCharLen(copy); ++index) {
      const ESChar unit = EStrCharAt(copy, index);
      if (!miUCSIsDigit(unit, true)) continue;
      EStrReplaceChar(copy, static_cast<ESChar>(zero + unit - '0'), index);
      changed = true;
    }
    if (changed) EStrAssign(str, copy);
  });
}

void EStrIffyCharsToCharEntities(EStr str) {
  EStrSetEncoding(str, kESEUnicode);
  Rebuild(str, kESEPDFDoc, [&](EStr result) {
    for (int32_t index = 0; EStrCharAt(str, index) != 0; ++index) {
      AppendAsEntity(result, EStrCharAt(str, index));
    }
  });
}
