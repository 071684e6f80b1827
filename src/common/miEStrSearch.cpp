// Reading the characters of encoded strings, searching them and splitting them.
#include "common/miEStrBuffer.h"

using namespace estr;

namespace {

struct FieldsDeleter {
  void operator()(Array fields) const {
    for (int16_t index = 0; index < ArrayGetCount(fields); ++index) {
      EStrDelete(static_cast<EStr>(ArrayGetItem(fields, index)));
    }
    ArrayDelete(fields);
  }
};
using FieldsOwner = std::unique_ptr<_ArrayRec, FieldsDeleter>;

// A new array of the pieces of `text` that `cut` names, by calling `add(start, end)` for each.
template <typename Cut>
Array NewFields(ConstEStr text, const Cut& cut) {
  return WithOwners<FieldsOwner, EStrOwner>([&](FieldsOwner& fields, EStrOwner& field) {
    fields.reset(ArrayNew(nullptr));
    cut([&](int32_t start, int32_t end) {
      field.reset(EStrNewImpl(nullptr, text->encoding));
      EStrSubstr(field.get(), text, start, end - start);
      ArrayAddItem(fields.get(), field.get());
      static_cast<void>(field.release());
    });
    return fields.release();
  });
}

// The index of the first separator at or after `start`, or the number of characters.
int32_t NextSeparator(ConstEStr text, ConstEStr separators, int32_t start) {
  const int32_t count = EStrGetCharLen(text);
  for (int32_t index = start; index < count; ++index) {
    const int32_t match = EStrIndexOf(separators, EStrCharAt(text, index), true);
    if (match != kESNotFound && match < EStrGetCharLen(separators)) return index;
  }
  return count;
}

// The index of the next occurrence of the whole separator at or after `start`, or the number of
// characters. An empty separator occurs nowhere.
int32_t NextOccurrence(ConstEStr text, ConstEStr separator, int32_t start) {
  const size_t step = CharacterSize(text);
  const size_t position = Characters(separator).empty()
                              ? std::string_view::npos
                              : Find(Characters(text), Characters(separator), start * step, step);
  return position == std::string_view::npos ? EStrGetCharLen(text)
                                            : static_cast<int32_t>(position / step);
}

}  // namespace

int32_t EStrGetCharLen(ConstEStr str) {
  return static_cast<int32_t>(Characters(str).size() / CharacterSize(str));
}

ZSBool EStrIsNull(ConstEStr str) { return Characters(str).empty(); }

ESChar EStrCharAt(ConstEStr str, int32_t index) {
  if (index < 0 || index >= EStrGetCharLen(str)) return 0;
  const char* character = &Characters(str)[index * CharacterSize(str)];
  if (HasUnits(str)) return BigEndianUnitAt(character);
  return static_cast<ESChar>(static_cast<int8_t>(*character));
}

int32_t getBytePosForCharIndex(ConstEStr str, int32_t index, int32_t* count) {
  const int32_t characters = EStrGetCharLen(str);
  if (count != nullptr) *count = characters;
  if (index < 0 || index > characters) return kESNotFound;
  const auto position = static_cast<int32_t>(HasUnits(str) ? kMarkSize + index * kUnitSize : index);
  return position <= str->length ? position : kESNotFound;
}

int32_t EStrIndexOf(ConstEStr text, ESChar character, ZSBool forward) {
  return EStrIndexOfStartAt(text, character, forward ? 0 : text->length - 1, forward);
}

int32_t EStrIndexOfStartAt(ConstEStr text, ESChar character, int32_t start, ZSBool forward) {
  // Only zeros lie outside the text.
  if (forward) start = std::max(start, 0);
  if (!forward && character != 0) start = std::min(start, text->length);
  const int32_t step = forward ? 1 : -1;
  for (int32_t index = start; index >= 0 && (!forward || index < text->length); index += step) {
    if (EStrCharAt(text, index) == character) return index;
  }
  return kESNotFound;
}

int32_t EStrFindStr(ConstEStr text, EStr needle, int32_t start) {
  if (needle == nullptr) return kESNotFound;
  EStrSetEncoding(needle, text->encoding);
  if (start < 0 || start >= EStrGetCharLen(text)) return kESNotFound;
  const size_t step = CharacterSize(text);
  const size_t position = Find(Characters(text), Characters(needle), start * step, step);
  return position == std::string_view::npos ? kESNotFound : static_cast<int32_t>(position / step);
}

EStr EStrrStr(ConstEStr text, ConstEStr needle) {
  // The units of either two-byte encoding hold zero bytes, which end a search of the bytes.
  if (HasUnits(text) || text->encoding != needle->encoding) return nullptr;
  const size_t position = std::string_view(text->bytes).rfind(needle->bytes);
  if (position == std::string_view::npos) return nullptr;
  return NewFilledBy([&](EStr tail) { Store(tail, text->bytes + position, text->encoding); });
}

int32_t EStrSnarf(ConstEStr text, EStr from, EStr to, int32_t start, EStr out) {
  const int32_t count = EStrGetCharLen(text);
  const int32_t opening = from != nullptr ? EStrFindStr(text, from, start) : std::min(start, count);
  if (from != nullptr && opening == kESNotFound) return kESNotFound;
  int32_t closing = EStrFindStr(text, to, opening + 1);
  if (closing == kESNotFound) closing = count - 1;
  EStrSubstr(out, text, opening + 1, closing - opening - 1);
  return closing + 1;
}

Array EStrSplitNum(ConstEStr text, EStr separator, int32_t fieldCount) {
  const int32_t count = EStrGetCharLen(text);
  EStrSetEncoding(separator, text->encoding);
  const int32_t separatorLength = EStrGetCharLen(separator);
  return NewFields(text, [&](const auto& add) {
    int32_t made = 0;
    for (int32_t start = 0; start < count; ++made) {
      const int32_t end = made + 1 == fieldCount ? count : NextOccurrence(text, separator, start);
      add(start, end);
      start = end + std::max(separatorLength, 1);
    }
    for (; made < fieldCount; ++made) add(count, count);
  });
}

Array EStrSplit(ConstEStr text, EStr separator) { return EStrSplitNum(text, separator, 0); }

Array EStrSplitKeep(ConstEStr text, EStr separators) {
  EStrSetEncoding(separators, text->encoding);
  return NewFields(text, [&](const auto& add) {
    for (int32_t start = 0, end = 0; start < EStrGetCharLen(text); start = end) {
      end = NextSeparator(text, separators, start) + 1;
      add(start, end);
    }
  });
}
