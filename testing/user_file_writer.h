// Writes users.dat files from chosen fields, for tests, benchmarks and the demo board.
#ifndef QUORVANE_TESTING_USER_FILE_WRITER_H_
#define QUORVANE_TESTING_USER_FILE_WRITER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "users/user_record.h"

namespace quorvane {

struct UserFields {
  uint8_t flags = 0;     // offset 0: 0x04 marks a deleted user
  std::string name;      // written from offset 2 on; may run past the 30-byte field
  int name_length = -1;  // the length byte, 0 to 255; the name's size when negative
  int16_t level = 10;
  int32_t calls = 0;
  int16_t downloads = 0;
  int32_t download_k = 0;
  int32_t uploads = 0;
  int32_t upload_k = 0;
  int32_t posts = 0;
};

// A record with the given fields; every other byte holds a pattern of its offset.
UserRecord make_user_record(const UserFields& fields);

// The records of these users as a report run holds them: names converted to text.
std::vector<UserRecord> converted_users(const std::vector<UserFields>& users);

// The bytes of a users.dat holding the given users in order.
std::string users_file_bytes(const std::vector<UserFields>& users);

// Writes a users.dat; false when the file could not be written.
bool write_users_file(const std::string& file_name, const std::vector<UserFields>& users);

}  // namespace quorvane

#endif  // QUORVANE_TESTING_USER_FILE_WRITER_H_
