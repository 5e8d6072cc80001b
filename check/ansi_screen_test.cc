// Following the cursor through an ANSI screen.
#include "check/ansi_screen.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

struct PositionCase {
  std::string text;
  std::size_t offset;
  int line;
  int column;
};

TEST(ScreenPositions, FollowsTheCursor) {
  const PositionCase cases[] = {
      {"$UN1", 0, 1, 1},
      {"ab\ncd$UN1", 5, 2, 3},
      {"ab\rc$UN1", 4, 1, 2},
      {"\x1b[1;33mab$UN1", 9, 1, 3},              // colours take no room
      {std::string(80, 'x') + "$UN1", 80, 2, 1},  // the 81st character wraps
      // Up, down, right and left, by one when no number is given, and no further
      // than the screen's edges.
      {"\n\n\x1b[A$UN1", 5, 2, 1},
      {"\n\n\x1b[2A$UN1", 6, 1, 1},
      {"\n\x1b[5A$UN1", 5, 1, 1},
      {"\x1b[B$UN1", 3, 2, 1},
      {"\x1b[3B$UN1", 4, 4, 1},
      {"\x1b[C$UN1", 3, 1, 2},
      {"\x1b[40C$UF1", 5, 1, 41},
      {"\x1b[200C$UN1", 6, 1, 80},
      {"abcd\x1b[D$UN1", 7, 1, 4},
      {"abcd\x1b[2D$UN1", 8, 1, 3},
      {"abcd\x1b[10D$UN1", 9, 1, 1},
      // Moving to a place: line;column, either letter, 1;1 when left out.
      {"\x1b[5;20H$UN1", 7, 5, 20},
      {"\x1b[5;20f$UN1", 7, 5, 20},
      {"xyz\n\x1b[H$UN1", 7, 1, 1},
      {"\x1b[7H$UN1", 4, 7, 1},
      {"\x1b[3;200H$UN1", 8, 3, 80},
      // Saving and restoring the place.
      {"\x1b[s #\x1b[u\x1b[40C$UF1", 13, 1, 41},
      {"\n ab\x1b[s\ncdef\x1b[u$UN1", 15, 2, 4},
      // Clearing the screen puts the cursor home; clearing a line does not move it.
      {"ab\ncd\x1b[2J$UN1", 9, 1, 1},
      {"\x1b[2J\x1b[H$UN1", 7, 1, 1},
      {"ab\x1b[K$UN1", 5, 1, 3},
      // Any byte from @ to ~ ends a sequence, @ included.
      {"ab\x1b[3@$UN1", 6, 1, 3},
      // A template that ends inside a sequence: the text before it keeps its places.
      {"ab$UN1\x1b[", 2, 1, 3},
      {"\n$UN1\x1b[12;4", 1, 2, 1},
      {"$UN1\x1b", 0, 1, 1},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<ScreenPosition> positions = screen_positions(c.text);
    ASSERT_EQ(positions.size(), c.text.size());
    ASSERT_LT(c.offset, positions.size()) << c.text;
    EXPECT_EQ(c.text.substr(c.offset, 1), "$") << c.text;
    EXPECT_EQ(positions[c.offset].line, c.line) << c.text;
    EXPECT_EQ(positions[c.offset].column, c.column) << c.text;
  }
}

}  // namespace
}  // namespace quorvane
