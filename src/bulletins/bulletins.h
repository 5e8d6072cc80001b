// The bulletins that the sysop adds in config.cfg: their names checked before a run
// writes anything, and every screen a run makes.
#ifndef QUORVANE_BULLETINS_BULLETINS_H_
#define QUORVANE_BULLETINS_BULLETINS_H_

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "base/error.h"
#include "board/files.h"
#include "bulletins/messages.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "settings/config_findings.h"
#include "settings/settings.h"
#include "templates/report_descriptor.h"

namespace quorvane {

// The longest name of a bulletin: its screen's new file, the name with ".quorvane-new"
// and a number of up to ten digits after it, is a file's name that the system takes.
inline constexpr std::size_t kLongestBulletinName =
    kLongestFileName - kNewFileSuffix.size() - 10;

// True for a name that Windows opens as a device, not a file (CON, NUL, COM1, ...,
// with any extension, in any case), whatever the build: opening one may wait for a
// line or a printer.
bool is_device_name(std::string_view name);

// What keeps an added bulletin's name from being taken.
struct NameClash {
  BulletinNameProblem problem;
  std::size_t other_line = 0;  // for other_bulletin: the line of the other one
};

// What is wrong with `bulletin`'s name, with `earlier` the bulletins of the lines
// before it, of any kind: it must be a plain file name of quorvane's folder, none of
// quorvane's own files, and its screens (its own and its twin's) neither stock screens
// nor another bulletin's. Names are told apart ignoring the case of A-Z, as the
// board's Windows does. Nothing when it can be taken.
std::optional<NameClash> bulletin_name_problem(const AddedBulletin& bulletin,
                                               std::span<const AddedBulletin> earlier);

// True when the names of the bulletin's templates in quorvane's folder, and of its
// screens' new files in the board's text folder, are within what the system takes.
bool fits_its_folders(const AddedBulletin& bulletin, const Settings& settings);

// A bulletin whose name cannot be taken, and why.
struct BadBulletin {
  const AddedBulletin* bulletin;  // of the settings
  NameClash clash;
};

// Every added bulletin whose name cannot be taken, in the order of their lines: the
// faults of its name (bulletin_name_problem), then a name too long for its folders.
std::vector<BadBulletin> bad_bulletins(const Settings& settings);

// True when config.cfg adds a bulletin and quorvane's own folder, the current one, is
// the board's text folder, where each bulletin's screen would be its template.
bool folder_holds_screens(const Settings& settings);

// The stop, before anything is written, for the first added bulletin whose name cannot
// be taken, in the order of their lines; then for quorvane's folder as the board's
// text folder.
Status check_bulletin_names(const Settings& settings);

// The findings of config.cfg (its warnings, or all that quorvane-check names), read
// with `settings`, where a finding tells to write a line that adds a bulletin whose
// name the run would then refuse: in place of that advice, what the run would stop on
// and what to write instead. Every other finding as it is.
void judge_bulletin_advice(std::vector<ConfigFinding>& findings,
                           const Settings& settings);

// One screen that a run makes, with the stock report or the added bulletin it is of.
struct ScreenOfRun {
  ScreenDescriptor screen;
  const ReportDescriptor* report = nullptr;  // a stock screen's
  const AddedBulletin* bulletin = nullptr;   // an added bulletin's
};

// Every screen that a run makes, in its order: the stock reports' (each ANSI one, then
// its twin), then each added bulletin's. They refer to `settings`.
std::vector<ScreenOfRun> screens_of_run(const Settings& settings);
std::vector<ScreenDescriptor> run_screens(const Settings& settings);

}  // namespace quorvane

#endif  // QUORVANE_BULLETINS_BULLETINS_H_
