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
      {"\x1b[1;33mab$UN1", 9, 1, 3},  // colours take no room
      {"\x1b[s #\x1b[u\x1b[40C$UF1", 13, 1, 41},
      {"\x1b[5;20H$UN1", 7, 5, 20},
      {"\x1b[2J\x1b[H$UN1", 7, 1, 1},
      {"abcd\x1b[2D$UN1", 8, 1, 3},
      {"ab\rc$UN1", 4, 1, 2},
      {std::string(80, 'x') + "$UN1", 80, 2, 1},  // the 81st character wraps
      {"\x1b[200C$UN1", 6, 1, 80},
  };
  for (const PositionCase& c : cases) {
    const std::vector<ScreenPosition> positions = screen_positions(c.text);
    ASSERT_LT(c.offset, positions.size());
    EXPECT_EQ(positions[c.offset].line, c.line) << c.text;
    EXPECT_EQ(positions[c.offset].column, c.column) << c.text;
  }
}

}  // namespace
}  // namespace quorvane
