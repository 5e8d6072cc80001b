// CRC-32, a byte at a time from a table of the 256 bytes' remainders.
#include "base/check_value.h"

#include <array>

namespace quorvane {

uint32_t check_value(std::string_view bytes) {
  // The remainders of the 256 bytes, made at the first call: the program keeps no
  // table of them.
  static const std::array<uint32_t, 256> remainders = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
      uint32_t remainder = byte;
      for (int bit = 0; bit < 8; ++bit)
        remainder = (remainder >> 1) ^ ((remainder & 1) != 0 ? 0xEDB88320u : 0u);
      table[byte] = remainder;
    }
    return table;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes)
    crc = (crc >> 8) ^ remainders[(crc ^ static_cast<uint8_t>(c)) & 0xFF];
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace quorvane
