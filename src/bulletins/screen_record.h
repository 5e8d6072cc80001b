// quorvane's record of the screens it has written in the board's text folder, kept in
// its own folder as screens.dat: with it a run never writes a bulletin's screen over a
// file that quorvane did not write there, and never doubts one that it did.
#ifndef QUORVANE_BULLETINS_SCREEN_RECORD_H_
#define QUORVANE_BULLETINS_SCREEN_RECORD_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "board/files.h"
#include "disk/disk.h"
#include "disk/env.h"
#include "settings/settings.h"

namespace quorvane {

// The record's first line, which tells it from any other file.
inline constexpr std::string_view kScreenRecordHeading =
    "Quorvane's record of the screens it has written; only quorvane changes this file.";

// The ending of the copy that a run keeps of a screen that stood before the record.
inline constexpr std::string_view kKeptAsideSuffix = ".quorvane-old";

// The screens' full names (full_path), one a line after the heading, in the order they
// were first written.
struct ScreenRecord {
  bool stands = false;  // false where there is no record yet
  std::vector<std::string> names;
  // True when the record names the screen of that full name, as the system compares
  // names.
  bool holds(std::string_view full_name) const;
};

// The record's text, its lines ending with LF.
std::string screen_record_text(const ScreenRecord& record);

// Reads the record: one that does not stand yet, or the stop when it stands but cannot
// be read, is no file of its own name or has no heading.
Result<ScreenRecord> read_screen_record(Disk& disk);

// Replaces the record whole, through a new file moved into place, or writes nothing.
Status write_screen_record(Disk& disk, const ScreenRecord& record);

// One screen that a run writes.
struct RunScreen {
  const AddedBulletin* bulletin;  // of the settings; none for a stock screen
  std::string name;               // as the run forms it: PATH, text\ and its file name
  std::string full;               // its full name, as the record keeps it
};

// A screen of an added bulletin that stands in the text folder, and that the record
// does not name.
struct StrangeScreen {
  RunScreen screen;
  AtName at;
  // Kept as a copy beside it, then written over: on a board where an earlier release
  // of quorvane, which kept no record, has written its screens.
  bool kept_aside;
};

// The screens of a run as they stand before it writes anything.
struct ScreenLook {
  std::optional<Error> record_stop;  // with added bulletins, a record that cannot be used
  ScreenRecord record;
  std::vector<RunScreen> screens;  // every screen the run writes, in its order
  std::vector<StrangeScreen> strange;
  // No record stands, but a stock screen does: an earlier release ran here.
  bool earlier_release = false;
};

// Looks at the screens that a run with `settings` writes, the period bulletins' only
// with `periods` (a day that the clock tells): each twin whose template is there, the
// bulletins of every line, whose names must have been checked. Changes nothing.
ScreenLook look_at_screens(Disk& disk, const Settings& settings, bool periods);

// The stop that a run makes before it writes anything, if any: the record that cannot
// be used, then the first screen that quorvane did not write and does not keep aside.
Status screens_stop(const ScreenLook& look, const Settings& settings);

// The first name beside the screen `name` for the copy that keeps it aside that nothing
// has; nothing when none of them is free.
std::optional<std::string> free_copy_name(Disk& disk, const std::string& name);

// Once a run's stock screens are written, before the first bulletin's: keeps aside each
// screen that is to be kept (its copy beside it, under a name that nothing has), then
// writes the record with every screen of the run where it lacks one. Gives the warning
// of each screen kept aside. Without added bulletins, the record is written where it
// can be and nothing else is done.
Result<std::vector<std::string>> claim_screens(Disk& disk, const ScreenLook& look,
                                               const Settings& settings);

// The run's step of the record, once its stock screens are written: claim_screens, each
// warning told on the console.
Status claim_run_screens(Env& env, const ScreenLook& look, const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_BULLETINS_SCREEN_RECORD_H_
