// CRC-32, eight bytes at a time ("slicing by eight"), from tables of remainders made at
// the first call: the program's file keeps none of them.
#include "base/check_value.h"

#include <array>
#include <cstddef>

namespace quorvane {

namespace {

using Tables = std::array<std::array<uint32_t, 256>, 8>;

// tables[0][b]: the remainder of the byte b; tables[k][b]: of b followed by k zero bytes.
Tables make_tables() {
  Tables tables{};
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t remainder = byte;
    for (int bit = 0; bit < 8; ++bit)
      remainder = (remainder >> 1) ^ ((remainder & 1) != 0 ? 0xEDB88320u : 0u);
    tables[0][byte] = remainder;
  }
  for (std::size_t k = 1; k < tables.size(); ++k)
    for (uint32_t byte = 0; byte < 256; ++byte)
      tables[k][byte] =
          (tables[k - 1][byte] >> 8) ^ tables[0][tables[k - 1][byte] & 0xFF];
  return tables;
}

uint32_t byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<uint8_t>(bytes[at]);
}

}  // namespace

uint32_t check_value(std::string_view bytes) {
  static const Tables tables = make_tables();
  uint32_t crc = 0xFFFFFFFFu;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    const uint32_t low =
        crc ^ (byte_at(bytes, at) | byte_at(bytes, at + 1) << 8 |
               byte_at(bytes, at + 2) << 16 | byte_at(bytes, at + 3) << 24);
    crc = tables[7][low & 0xFF] ^ tables[6][(low >> 8) & 0xFF] ^
          tables[5][(low >> 16) & 0xFF] ^ tables[4][low >> 24] ^
          tables[3][byte_at(bytes, at + 4)] ^ tables[2][byte_at(bytes, at + 5)] ^
          tables[1][byte_at(bytes, at + 6)] ^ tables[0][byte_at(bytes, at + 7)];
  }
  for (; at < bytes.size(); ++at)
    crc = (crc >> 8) ^ tables[0][(crc ^ byte_at(bytes, at)) & 0xFF];
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace quorvane
