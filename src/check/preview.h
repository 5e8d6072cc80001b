// quorvane-check's preview: the filled screen drawn as a picture by ansilove.
#ifndef QUORVANE_CHECK_PREVIEW_H_
#define QUORVANE_CHECK_PREVIEW_H_

#include <string>
#include <string_view>

#include "base/error.h"
#include "disk/disk.h"

namespace quorvane {

// Has ansilove draw `screen` (the text quorvane would write from the template
// `template_name`) into the PNG file `png`; what went wrong, for the sysop, when no
// picture was drawn.
Status write_preview(Disk& disk, const std::string& png, std::string_view screen,
                     std::string_view template_name);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PREVIEW_H_
