// quorvane-check's preview: the filled screen drawn as a picture by ansilove.
#ifndef QUORVANE_CHECK_PREVIEW_H_
#define QUORVANE_CHECK_PREVIEW_H_

#include <string>
#include <string_view>

namespace quorvane {

// Has ansilove draw `screen` (the text quorvane would write) into the PNG file `png`,
// telling the sysop how it went; gives quorvane-check's exit status for it.
int write_preview(const std::string& png, std::string_view screen);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PREVIEW_H_
