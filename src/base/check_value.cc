// CRC-32, eight bytes at a time ("slicing by eight"), from tables of remainders.
#include "base/check_value.h"

#include <cstddef>
#include <vector>

namespace quorvane {

namespace {

// Eight tables of 256 one after another: at [256 * k + b] the remainder of the byte b
// followed by k zero bytes. Made at the first call, on the heap: the program's file holds
// none of them.
std::vector<uint32_t> make_tables() {
  std::vector<uint32_t> tables(8 * 256);
  for (uint32_t byte = 0; byte < 256; ++byte) {
    uint32_t remainder = byte;
    for (int bit = 0; bit < 8; ++bit)
      remainder = (remainder >> 1) ^ ((remainder & 1) != 0 ? 0xEDB88320u : 0u);
    tables[byte] = remainder;
  }
  for (std::size_t at = 256; at < tables.size(); ++at)
    tables[at] = (tables[at - 256] >> 8) ^ tables[tables[at - 256] & 0xFF];
  return tables;
}

uint32_t byte_at(std::string_view bytes, std::size_t at) {
  return static_cast<uint8_t>(bytes[at]);
}

}  // namespace

uint32_t check_value(std::string_view bytes) {
  static const std::vector<uint32_t> tables = make_tables();
  const uint32_t* const t = tables.data();
  uint32_t crc = 0xFFFFFFFFu;
  std::size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    const uint32_t low =
        crc ^ (byte_at(bytes, at) | byte_at(bytes, at + 1) << 8 |
               byte_at(bytes, at + 2) << 16 | byte_at(bytes, at + 3) << 24);
    crc = t[7 * 256 + (low & 0xFF)] ^ t[6 * 256 + ((low >> 8) & 0xFF)] ^
          t[5 * 256 + ((low >> 16) & 0xFF)] ^ t[4 * 256 + (low >> 24)] ^
          t[3 * 256 + byte_at(bytes, at + 4)] ^ t[2 * 256 + byte_at(bytes, at + 5)] ^
          t[1 * 256 + byte_at(bytes, at + 6)] ^ t[byte_at(bytes, at + 7)];
  }
  for (; at < bytes.size(); ++at) crc = (crc >> 8) ^ t[(crc ^ byte_at(bytes, at)) & 0xFF];
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace quorvane
