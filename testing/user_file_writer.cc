// Builds users.dat records field by field, little-endian as the board writes them.
#include "testing/user_file_writer.h"

#include <fstream>

namespace quorvane {

namespace {

// Puts the low `width` bytes of value at offset, lowest first: level 200 with width 2 becomes C8
// 00, and -2 becomes FE FF.
void put_le(UserRecord& record, std::size_t offset, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) record.bytes[offset + i] = (value >> (8 * i)) & 0xFF;
}

}  // namespace

UserRecord make_user_record(const UserFields& fields) {
  UserRecord record;
  // The pattern goes in first, since the fields then overwrite their own bytes; offset 37 gives
  // 262, kept as 6.
  for (std::size_t i = 0; i < kUserRecordSize; ++i) record.bytes[i] = (i * 7 + 3) & 0xFF;
  record.bytes[kFlagsOffset] = fields.flags;
  record.bytes[kNameOffset] = static_cast<uint8_t>(
      fields.name_length < 0 ? fields.name.size() : fields.name_length);
  // The length byte has no say in how much is copied. A short name leaves the pattern after it,
  // and a long one stops at the record's end, with the numbers below written over any overlap.
  for (std::size_t i = 0; i < fields.name.size() && kNameOffset + 1 + i < kUserRecordSize;
       ++i)
    record.bytes[kNameOffset + 1 + i] = fields.name[i];
  put_le(record, kLevelOffset, static_cast<uint16_t>(fields.level), 2);
  put_le(record, kCallsOffset, fields.calls, 4);
  put_le(record, kDownloadsOffset, static_cast<uint16_t>(fields.downloads), 2);
  put_le(record, kDownloadKOffset, fields.download_k, 4);
  put_le(record, kUploadsOffset, fields.uploads, 4);
  put_le(record, kUploadKOffset, fields.upload_k, 4);
  put_le(record, kPostsOffset, fields.posts, 4);
  return record;
}

std::vector<UserRecord> converted_users(const std::vector<UserFields>& users) {
  std::vector<UserRecord> list;
  for (const UserFields& user : users) {
    UserRecord record = make_user_record(user);
    convert_name(record);
    list.push_back(record);
  }
  return list;
}

std::string users_file_bytes(const std::vector<UserFields>& users) {
  std::string bytes;
  bytes.reserve(users.size() * kUserRecordSize);
  for (const UserFields& user : users) {
    UserRecord record = make_user_record(user);
    // Records follow each other with no header or separator, so user i starts at i *
    // kUserRecordSize.
    bytes.append(reinterpret_cast<const char*>(record.bytes.data()), kUserRecordSize);
  }
  return bytes;
}

bool write_users_file(const std::string& file_name,
                      const std::vector<UserFields>& users) {
  std::ofstream file(file_name, std::ios::binary | std::ios::trunc);
  std::string bytes = users_file_bytes(users);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a late write error shows in the result; a failed
  // open shows there too.
  file.close();
  return static_cast<bool>(file);
}

}  // namespace quorvane
