// One 585-byte record of the board's users.dat, and the fields the program reads from it.
#ifndef QUORVANE_USERS_USER_RECORD_H_
#define QUORVANE_USERS_USER_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane {

constexpr std::size_t kUserRecordSize = 585;
// The user's flags; the board keeps a deleted user's record until its user file is
// packed.
constexpr std::size_t kFlagsOffset = 0;
constexpr uint8_t kDeletedFlag = 0x04;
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

// The record's bytes as the file holds them; every byte the program does not read
// travels along unchanged.
struct UserRecord {
  std::array<uint8_t, kUserRecordSize> bytes{};
};

int16_t read_le16(const UserRecord& record, std::size_t offset);
int32_t read_le32(const UserRecord& record, std::size_t offset);

uint8_t flags(const UserRecord& record);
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

// A name as the screens print it: plain text that a caller's terminal and the board's
// display codes take as text. Each control byte (0x01 to 0x1F, 0x7F) becomes "?", and
// each "|", with which the board's codes begin, becomes the CP437 vertical bar 0xB3,
// which looks the same; every other byte stays.
std::string printed_name(std::string_view name);
// The same, written over `printed`, whose room is used again.
void print_name(std::string_view name, std::string& printed);

}  // namespace quorvane

#endif  // QUORVANE_USERS_USER_RECORD_H_
