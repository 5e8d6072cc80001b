// quorvane-check's preview: the filled screen drawn as a picture by ansilove, and
// written as the run writes a screen, never over a file of the board's or quorvane's.
#ifndef QUORVANE_CHECK_PREVIEW_H_
#define QUORVANE_CHECK_PREVIEW_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/error.h"
#include "disk/disk.h"
#include "settings/settings.h"

namespace quorvane {

// True for a picture's name that --preview takes: one that ends in ".png", in any case.
bool is_picture_name(std::string_view name);

// Why the picture may not be written at `png`, for the sysop; nothing when it may: a
// link there, a folder or anything else that is no plain file, and every file of the
// board's and quorvane's own that a run with `settings` reads or writes (users.dat,
// mystic.dat, config.cfg, every template and twin, history.dat, history.bad,
// screens.dat and every screen), by its name or under another.
std::optional<std::string> preview_name_problem(Disk& disk, const Settings& settings,
                                                const std::string& png);

// Has ansilove draw `screen` (the text quorvane would write from the template
// `template_name`) and writes the picture into the PNG file `png` as a new file moved
// into its place, or writes nothing; what went wrong, for the sysop, when no picture
// was made.
Status write_preview(Disk& disk, const Settings& settings, const std::string& png,
                     std::string_view screen, std::string_view template_name);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_PREVIEW_H_
