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
#include "settings/settings.h"
#include "templates/report_descriptor.h"

namespace quorvane {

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

// Every added bulletin's name in the order of their lines: the stop for the first that
// cannot be taken.
Status check_bulletin_names(const Settings& settings);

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
