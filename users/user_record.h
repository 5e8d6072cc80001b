// One 585-byte record of the board's users.dat, and the fields the program reads from it.
#ifndef QUORVANE_USERS_USER_RECORD_H_
#define QUORVANE_USERS_USER_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvane {

constexpr std::size_t kUserRecordSize = 585;
// The name field: a length byte and 30 characters.
constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kNameCapacity = 30;
constexpr std::size_t kLevelOffset = 366;
constexpr std::size_t kCallsOffset = 385;
constexpr std::size_t kDownloadsOffset = 391;
constexpr std::size_t kDownloadKOffset = 395;
constexpr std::size_t kUploadsOffset = 403;
constexpr std::size_t kUploadKOffset = 407;
constexpr std::size_t kPostsOffset = 411;
// Users at this level or above are left out of every ranking.
constexpr int16_t kExcludedLevel = 200;

// The record's bytes as the file holds them; every byte the program does not read
// travels along unchanged.
struct UserRecord {
  std::array<uint8_t, kUserRecordSize> bytes{};
};

// An ordered list of records, each entry its own copy.
using UserList = std::vector<UserRecord>;

int16_t read_le16(const UserRecord& record, std::size_t offset);
int32_t read_le32(const UserRecord& record, std::size_t offset);

int16_t level(const UserRecord& record);
int32_t calls(const UserRecord& record);
// The 16-bit downloads counter, widened with its sign.
int32_t downloads(const UserRecord& record);
int32_t download_k(const UserRecord& record);
int32_t uploads(const UserRecord& record);
int32_t upload_k(const UserRecord& record);
int32_t posts(const UserRecord& record);

// Turns the length-prefixed name into text ending with a NUL byte at offset 1,
// at most 30 characters long.
void convert_name(UserRecord& record);

// The name of a converted record: the text from offset 1 up to its NUL byte.
std::string_view user_name(const UserRecord& record);

}  // namespace quorvane

#endif  // QUORVANE_USERS_USER_RECORD_H_
