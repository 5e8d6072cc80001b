// Where the characters of an ANSI screen land: line and column on an 80-column screen.
#ifndef QUORVANE_CHECK_ANSI_SCREEN_H_
#define QUORVANE_CHECK_ANSI_SCREEN_H_

#include <string_view>
#include <vector>

namespace quorvane {

struct ScreenPosition {
  int line = 1;    // from 1
  int column = 1;  // from 1 to 80
};

// The screen position of every character of `text` (text-mode characters: LF ends a
// line), following the cursor through the ANSI codes that move it.
std::vector<ScreenPosition> screen_positions(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_ANSI_SCREEN_H_
