// A check value of bytes, by which a file of quorvane's own tells a damaged copy of
// itself from a whole one: CRC-32 as zip and PNG compute it.
#ifndef QUORVANE_BASE_CHECK_VALUE_H_
#define QUORVANE_BASE_CHECK_VALUE_H_

#include <cstdint>
#include <string_view>

namespace quorvane {

// The CRC-32 (polynomial 0xEDB88320, reflected, starting from and ended with all ones)
// of the bytes: 0xCBF43926 for "123456789".
uint32_t check_value(std::string_view bytes);

}  // namespace quorvane

#endif  // QUORVANE_BASE_CHECK_VALUE_H_
