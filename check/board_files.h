// What quorvane-check needs to know of the board's folders and files beyond reading
// them: what stands at a name, whether a file may be written, and whether a folder
// takes new files. It never changes a file.
#ifndef QUORVANE_CHECK_BOARD_FILES_H_
#define QUORVANE_CHECK_BOARD_FILES_H_

#include <string>

#include "platform/file_kind.h"

namespace quorvane {

// True when quorvane could make `screen`'s new file beside it in `folder`. On Windows
// only trying tells: a file of the run's own family (the screen's name and
// ".quorvane-new", or ".quorvane-new1" to "9", the first that is free) is made as a new
// file and removed at once.
bool folder_takes_new_files(const std::string& folder, const std::string& screen);

// What to do about a screen that the run may not write.
std::string make_writable_advice(const std::string& name);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_BOARD_FILES_H_
