// Field reads at the board's offsets and the conversion of the length-prefixed name.
#include "users/user_record.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

UserRecord patterned() {
  UserRecord record;
  for (std::size_t i = 0; i < kUserRecordSize; ++i) record.bytes[i] = (i * 13 + 5) & 0xFF;
  return record;
}

void put(UserRecord& record, std::size_t offset, std::initializer_list<uint8_t> bytes) {
  for (uint8_t b : bytes) record.bytes[offset++] = b;
}

TEST(UserRecord, ReadsLittleEndianSignedFieldsAtTheBoardsOffsets) {
  UserRecord record = patterned();
  put(record, 366, {0xC7, 0x00});              // level 199
  put(record, 385, {0x78, 0x56, 0x34, 0x12});  // calls
  put(record, 391, {0x00, 0x80});              // downloads, top bit set
  put(record, 395, {0xFF, 0xFF, 0xFF, 0x7F});  // download_k
  put(record, 403, {0x00, 0x00, 0x00, 0x80});  // uploads
  put(record, 407, {0xFE, 0xFF, 0xFF, 0xFF});  // upload_k
  put(record, 411, {0x01, 0x02, 0x00, 0x00});  // posts
  EXPECT_EQ(level(record), 199);
  EXPECT_EQ(calls(record), 0x12345678);
  EXPECT_EQ(downloads(record), -32768);
  EXPECT_EQ(download_k(record), 2147483647);
  EXPECT_EQ(uploads(record), -2147483647 - 1);
  EXPECT_EQ(upload_k(record), -2);
  EXPECT_EQ(posts(record), 513);
  put(record, 0, {0xA5});
  EXPECT_EQ(flags(record), 0xA5);
  put(record, 366, {0xFF, 0xFF});
  EXPECT_EQ(level(record), -1);
}

struct NameCase {
  uint8_t length;
  std::string characters;
  std::string name;
};

TEST(ConvertName, TurnsTheLengthPrefixedNameIntoText) {
  const std::string forty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  const NameCase cases[] = {
      {5, "Alice", "Alice"},
      {3, "Alice", "Ali"},
      {0, "Alice", ""},
      {200, "Alice", ""},  // 128 and above are negative lengths
      {255, "Alice", ""},
      {5, std::string("Al\0ce", 5), "Al"},
      {30, forty, forty.substr(0, 30)},
      {31, forty, forty.substr(0, 30)},
      {35, forty, forty.substr(0, 30)},
      {127, forty, forty.substr(0, 30)},
  };
  for (const NameCase& c : cases) {
    UserRecord record = patterned();
    record.bytes[1] = c.length;
    for (std::size_t i = 0; i < c.characters.size(); ++i)
      record.bytes[2 + i] = c.characters[i];
    const UserRecord before = record;
    convert_name(record);
    EXPECT_EQ(user_name(record), c.name) << "length byte " << int{c.length};
    EXPECT_EQ(record.bytes[1 + c.name.size()], 0);
    // Everything behind the written NUL byte is as the file had it.
    for (std::size_t i = 2 + c.name.size(); i < kUserRecordSize; ++i)
      ASSERT_EQ(record.bytes[i], before.bytes[i]) << "offset " << i;
    EXPECT_EQ(record.bytes[0], before.bytes[0]);
  }
}

TEST(PrintedName, TurnsCodesIntoText) {
  const struct {
    std::string name;
    std::string printed;
  } cases[] = {
      {"Alice", "Alice"},
      {"", ""},
      // The board's display codes begin with a pipe: a colour, clear screen, pause.
      {"|12Red|CL|PA|UN",
       "\xb3"
       "12Red\xb3"
       "CL\xb3"
       "PA\xb3"
       "UN"},
      // Control bytes: ESC of an ANSI sequence, a bell, the end of a display file.
      {"\x1b[2JWiped", "?[2JWiped"},
      {"Bell\x07", "Bell?"},
      {"Cut\x1a"
       "Off",
       "Cut?Off"},
      {"\x01\x1f\x7f", "???"},
      // Everything else stays: dollars, blanks, CP437 art.
      {"$UN1 $$ \xdb\xb3\x80\xff", "$UN1 $$ \xdb\xb3\x80\xff"},
      {"~ }{", "~ }{"},
  };
  for (const auto& c : cases) EXPECT_EQ(printed_name(c.name), c.printed) << c.name;
}

}  // namespace
}  // namespace quorvane
