// Builds a string table in the "ZString Binary Format" while compiling.
//
// All numbers are big-endian. After the signature come the number of groups; where each group ends
// among the lengths, in words; the lengths of each entry's key and text, in bytes; a 16-bit value
// for each group, ascending; and each entry's key and UTF-16 text.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

struct StringTableEntry {
  std::string_view key;  // Without the "$$$" that a look-up puts in front.
  std::u16string_view text;
};

class StringTableWriter {
 public:
  using Entries = std::span<const StringTableEntry>;

  // With a null destination, it only measures.
  constexpr StringTableWriter(Entries entries, char* destination)
      : entries(entries), destination(destination) {}

  // Answers the table's size.
  constexpr size_t Write() {
    PutBytes(kSignature);
    const size_t groupCount = CountGroups();
    Put(kWord, groupCount);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (EndsGroup(i)) Put(kWord, kLengthsPerEntry * (i + 1));
    }
    for (const auto& [key, text] : entries) {
      Put(kWord, key.size());
      Put(kWord, text.size() * sizeof(char16_t));
    }
    for (size_t group = 0; group < groupCount; ++group) Put(kHalfWord, group);
    for (const auto& [key, text] : entries) {
      PutBytes(key);
      for (const char16_t unit : text) Put(kHalfWord, unit);
    }
    return size;
  }

 private:
  static constexpr std::string_view kSignature = {"ZString Binary Format\x01\x05\x00", 24};
  static constexpr size_t kLengthsPerEntry = 2;
  static constexpr size_t kWord = 4;
  static constexpr size_t kHalfWord = 2;

  static constexpr std::string_view WithoutNumber(std::string_view key) {
    return key.substr(0, key.find_last_not_of("0123456789") + 1);
  }

  // Neighbours whose keys differ only in a final number make one group.
  constexpr bool EndsGroup(size_t i) const {
    return i + 1 == entries.size() ||
           WithoutNumber(entries[i].key) != WithoutNumber(entries[i + 1].key);
  }

  constexpr size_t CountGroups() const {
    size_t count = 0;
    for (size_t i = 0; i < entries.size(); ++i) count += EndsGroup(i);
    return count;
  }

  constexpr void Put(size_t width, size_t value) {
    for (size_t left = width; left-- > 0; ++size) {
      if (destination != nullptr) destination[size] = static_cast<char>(value >> 8 * left);
    }
  }

  constexpr void PutBytes(std::string_view bytes) {
    for (const char byte : bytes) Put(1, byte);
  }

  Entries entries;
  char* destination;
  size_t size = 0;
};

// The table of an array of entries, and after it one zero byte.
template <const auto& entries>
constexpr auto BuildStringTable() {
  std::array<char, StringTableWriter(entries, nullptr).Write() + 1> bytes = {};
  StringTableWriter(entries, bytes.data()).Write();
  return bytes;
}
