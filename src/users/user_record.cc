// Field reads and the name conversion of a users.dat record.
#include "users/user_record.h"

#include <algorithm>

#include "base/ascii.h"

namespace quorvane {

// Numbers are put together byte by byte, lowest first, so the result depends on neither the host's
// byte order nor alignment: FE FF gives 0xFFFE, which is -2. The offset is not checked; the
// callers here pass the header's constants. Names take another path: convert_name() rewrites the
// field in place, user_name() then views it, and print_name() makes a changed copy.
int16_t read_le16(const UserRecord& record, std::size_t offset) {
  const auto* b = record.bytes.data() + offset;
  return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

int32_t read_le32(const UserRecord& record, std::size_t offset) {
  const auto* b = record.bytes.data() + offset;
  // Each byte is made unsigned before its shift; as a plain int, a top byte of 128 or more would
  // be shifted into the sign bit.
  uint32_t value = uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) |
                   (uint32_t{b[3]} << 24);
  return static_cast<int32_t>(value);
}

uint8_t flags(const UserRecord& record) {
  return record.bytes[kFlagsOffset];
}
int16_t level(const UserRecord& record) {
  return read_le16(record, kLevelOffset);
}
int32_t calls(const UserRecord& record) {
  return read_le32(record, kCallsOffset);
}
int32_t downloads(const UserRecord& record) {
  return read_le16(record, kDownloadsOffset);
}
int32_t download_k(const UserRecord& record) {
  return read_le32(record, kDownloadKOffset);
}
int32_t uploads(const UserRecord& record) {
  return read_le32(record, kUploadsOffset);
}
int32_t upload_k(const UserRecord& record) {
  return read_le32(record, kUploadKOffset);
}
int32_t posts(const UserRecord& record) {
  return read_le32(record, kPostsOffset);
}

// Convert a record only once: a second call would take the first letter for the length, and "Bob"
// would become "ob".
void convert_name(UserRecord& record) {
  // The length byte is signed: 128 to 255 are negative lengths and give no name.
  int length = static_cast<int8_t>(record.bytes[kNameOffset]);
  length = std::clamp(length, 0, static_cast<int>(kNameCapacity));
  // Writing starts on the length byte, one behind the reading, so no unread character is
  // overwritten. Thirty characters fill offsets 1 to 30, and the NUL still fits at 31.
  std::size_t out = kNameOffset;
  for (int i = 0; i < length; ++i) {
    uint8_t c = record.bytes[kNameOffset + 1 + i];
    if (c == 0) break;
    record.bytes[out++] = c;
  }
  record.bytes[out] = 0;
}

// The view points into the record, so it must not outlive it.
std::string_view user_name(const UserRecord& record) {
  const char* text = reinterpret_cast<const char*>(record.bytes.data() + kNameOffset);
  std::string_view field(text, kNameCapacity + 1);
  return field.substr(0, field.find('\0'));
}

std::string printed_name(std::string_view name) {
  std::string text;
  print_name(name, text);
  return text;
}

void print_name(std::string_view name, std::string& printed) {
  printed.assign(name);
  for (char& c : printed) {
    if (is_control_byte(c))
      c = '?';
    else if (c == '|')
      c = static_cast<char>(0xB3);
  }
}

}  // namespace quorvane
