// One report run's parts: its users and leaders, and each of its screens filled and
// written.
#ifndef QUORVANE_BULLETINS_REPORT_H_
#define QUORVANE_BULLETINS_REPORT_H_

#include <functional>
#include <string>

#include "base/error.h"
#include "disk/disk.h"
#include "settings/settings.h"
#include "templates/report_descriptor.h"
#include "templates/template_findings.h"
#include "templates/token_values.h"
#include "users/user_file.h"

namespace quorvane {

struct ChunkReplacements;  // templates/expand.h

// The board's files and quorvane's own, which no screen is ever written over in place:
// users.dat, mystic.dat, config.cfg and every template and twin of every report and
// added bulletin.
std::vector<std::string> files_kept_from_screens(const Settings& settings);

// The leaders of a report's two rankings, and what the pass over users.dat found: the
// one way a run, quorvane-check and the fuzzers get them. Each record the pass reads
// goes to `visit`, where given.
Result<RankedUsers> report_users(Disk& disk, const ReportDescriptor& report,
                                 const Settings& settings,
                                 const RecordVisitor& visit = nullptr);

// What writing one screen did.
struct ScreenWritten {
  bool written = false;  // false for a twin whose template is not there
  int tokens_left = 0;   // places where a token of the report still stands on it
  // For a twin whose template is not there: a screen of an earlier run stands at its
  // name, which the run leaves as it is.
  bool left_standing = false;
};

// The findings of each kind that a template's findings list one by one; the others
// are counted.
inline constexpr std::size_t kListedFindings = 5;

// Told of a template's findings (up to kListedFindings of each kind) as soon as it has
// been read, before its screen is written. Without one, none are looked for.
using TemplateReadHandler =
    std::function<void(const ScreenDescriptor& screen, const TemplateFindings& findings)>;

// The template's part of a report run for one screen: reads its template and fills it
// with the report's leaders (the first five places of `content`'s standings in its two
// rankings), chunk by chunk, or with fixed fields as it is read, in one pass, with the
// full set from `content`; only when the whole is filled does it replace the screen
// file, never in place over one of `kept` (files_kept_from_screens). What the chunks
// replaced goes into `replaced` where it is given (none in one pass).
Result<ScreenWritten> write_screen(Disk& disk, const ReportDescriptor& report,
                                   const ScreenDescriptor& screen,
                                   const Settings& settings, const Leaders& leaders,
                                   const BulletinContent& content,
                                   const std::vector<std::string>& kept,
                                   const TemplateReadHandler& on_read = nullptr,
                                   ChunkReplacements* replaced = nullptr);

// The same for a screen of an added bulletin: the full set, in one pass, FIELDS or not.
Result<ScreenWritten> write_bulletin_screen(Disk& disk, const ScreenDescriptor& screen,
                                            const Settings& settings,
                                            const BulletinContent& content,
                                            const std::vector<std::string>& kept,
                                            const TemplateReadHandler& on_read = nullptr);

// What a report run tells as it goes, each at its moment, so that what the run prints of
// it stands in the order of the run. Any of them may be left empty.
struct ReportEvents {
  // Each record that the pass over users.dat reads.
  RecordVisitor record_read;
  // The pass over users.dat is done, before anything of the screens.
  std::function<void(const UserCounts& counts)> users_read;
  TemplateReadHandler template_read;
  // A screen has been written.
  std::function<void(const ScreenDescriptor& screen, const ScreenWritten& written)>
      screen_written;
};

// Produces one report from start to end: its users and leaders, then each of its
// screens, the ANSI one first; "$DAT" shows `date`. Gives the board's standings that
// its pass found, for the bulletins made after it.
Result<BoardStandings> run_report(Disk& disk, const ReportDescriptor& report,
                                  const Settings& settings, const ReportEvents& events,
                                  std::string_view date = {});

// Every screen of an added bulletin, the ANSI one first, filled from `content`, never
// written in place over one of `kept` (files_kept_from_screens, which a run with many
// bulletins forms once). A failure names the bulletin's line of config.cfg.
Status run_bulletin(Disk& disk, const AddedBulletin& bulletin, const Settings& settings,
                    const BulletinContent& content, const ReportEvents& events,
                    const std::vector<std::string>& kept);
// The same, `kept` formed from the settings.
Status run_bulletin(Disk& disk, const AddedBulletin& bulletin, const Settings& settings,
                    const BulletinContent& content, const ReportEvents& events);

}  // namespace quorvane

#endif  // QUORVANE_BULLETINS_REPORT_H_
