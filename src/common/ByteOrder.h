// Numbers that are stored in a fixed byte order, at any alignment.
#pragma once

#include <cstdint>

constexpr uint16_t BigEndianUnitAt(const char* bytes) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[0]) << 8 |
                               static_cast<uint8_t>(bytes[1]));
}

constexpr uint32_t LittleEndianWordAt(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
         uint32_t{bytes[3]} << 24;
}
