// The report pipeline shared by both reports and their screens.
#include "bulletins/report.h"

#include <new>

#include "bulletins/bulletins.h"
#include "bulletins/messages.h"
#include "platform/platform.h"
#include "templates/expand.h"
#include "templates/one_pass.h"

namespace quorvane {

std::vector<std::string> files_kept_from_screens(const Settings& settings) {
  // One line for each file that the board or quorvane adds.
  std::vector<std::string> files = {users_file_name(settings),
                                    board_data_file_name(settings), config_file_name()};
  for (const ReportDescriptor* report : kReports)
    for (const ScreenDescriptor& screen : report->screens)
      files.push_back(template_file_name(screen));
  for (const AddedBulletin& bulletin : settings.bulletins)
    for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
      files.push_back(template_file_name(screen));
  // The period lists' history and the bad one set aside, whether or not this run keeps
  // a history: the next run with a period bulletin reads them.
  files.push_back(history_file_name());
  files.push_back(bad_history_file_name());
  return files;
}

Result<RankedUsers> report_users(Disk& disk, const ReportDescriptor& report,
                                 const Settings& settings, const RecordVisitor& visit) {
  return rank_users(disk, settings, report.first_key, report.second_key, visit);
}

namespace {

// Reads the template piece by piece and fills it in one pass as it comes, each piece
// also handed to `scan` where there is one; nothing when it cannot be read to its end.
std::optional<std::string> expand_as_read(Disk& disk, const std::string& name,
                                          TokenValues values, const FieldRules& rules,
                                          TemplateScan* scan) {
  const std::unique_ptr<TextReader> reader = disk.open_text(name);
  if (!reader) return std::nullopt;
  // Room at once for a screen as large as art commonly makes them (9 KB at most among
  // real ones), so that it seldom moves as the pieces come.
  constexpr std::size_t kScreenRoom = 16 * 1024;
  std::string screen;
  screen.reserve(kScreenRoom);
  OnePassExpansion expansion(std::move(values), rules, screen);
  std::string piece;
  for (;;) {
    if (!reader->next(piece)) return std::nullopt;
    if (piece.empty()) break;
    // Room for what has come and a quarter more, so that the screen seldom moves.
    if (screen.capacity() < screen.size() + piece.size())
      screen.reserve((screen.size() + piece.size()) / 4 * 5);
    if (scan != nullptr) scan->add(piece);
    expansion.add(piece);
  }
  expansion.finish();
  return screen;
}

}  // namespace

namespace {

// Reads a screen's template and fills it: in one pass as it is read where the live set
// is the full set (fixed fields, or an added bulletin), else chunk by chunk with
// `report`'s leaders; replaces the screen only when the whole is filled.
Result<ScreenWritten> fill_and_write(Disk& disk, const ReportDescriptor* report,
                                     const ScreenDescriptor& screen,
                                     const Settings& settings, const Leaders* leaders,
                                     const BulletinContent& content,
                                     const std::vector<std::string>& kept,
                                     const TemplateReadHandler& on_read,
                                     ChunkReplacements* replaced) {
  const std::string template_name = template_file_name(screen);
  const std::string screen_name = screen_file_name(screen, settings);
  if (!screen.needs_template && disk.probe_text(template_name) == Probe::missing) {
    ScreenWritten none;
    none.left_standing = disk.kind(screen_name) == FileKind::file;
    return none;
  }
  const FieldRules rules = field_rules(settings);
  const LiveSet live =
      report != nullptr ? stock_live_set(*report, rules.fixed) : kBulletinLiveSet;
  // The whole template is read and filled before the screen is touched.
  std::string text;
  int tokens_left = 0;
  try {
    // The findings are looked for only where someone is told of them.
    std::optional<TemplateScan> scan;
    if (on_read) scan.emplace(live, kListedFindings);
    if (live.full) {
      // Every live token is replaced, and nothing that a value brings in is one.
      std::optional<std::string> filled =
          expand_as_read(disk, template_name, full_token_values(content, rules), rules,
                         scan ? &*scan : nullptr);
      if (!filled) return template_unreadable(screen);
      if (scan) on_read(screen, scan->finish());
      text = std::move(*filled);
    } else {
      const std::optional<std::string> art = disk.read_text(template_name);
      if (!art) return template_unreadable(screen);
      if (scan) {
        scan->add(*art);
        on_read(screen, scan->finish());
      }
      text = expand_template(*art, settings.*report->chunk_size, *report, *leaders, rules,
                             replaced);
      tokens_left = count_tokens(text, *report);
    }
  } catch (const std::bad_alloc&) {
    // The filled screen is held whole in memory until it is written.
    return no_memory_for_screen();
  }

  if (const Written written = disk.replace_text(screen_name, text, kept); !written.ok())
    return screen_not_written(screen, settings, written);
  return ScreenWritten{true, tokens_left};
}

}  // namespace

Result<ScreenWritten> write_screen(Disk& disk, const ReportDescriptor& report,
                                   const ScreenDescriptor& screen,
                                   const Settings& settings, const Leaders& leaders,
                                   const BulletinContent& content,
                                   const std::vector<std::string>& kept,
                                   const TemplateReadHandler& on_read,
                                   ChunkReplacements* replaced) {
  return fill_and_write(disk, &report, screen, settings, &leaders, content, kept, on_read,
                        replaced);
}

Result<ScreenWritten> write_bulletin_screen(Disk& disk, const ScreenDescriptor& screen,
                                            const Settings& settings,
                                            const BulletinContent& content,
                                            const std::vector<std::string>& kept,
                                            const TemplateReadHandler& on_read) {
  return fill_and_write(disk, nullptr, screen, settings, nullptr, content, kept, on_read,
                        nullptr);
}

Result<BoardStandings> run_report(Disk& disk, const ReportDescriptor& report,
                                  const Settings& settings, const ReportEvents& events,
                                  std::string_view date) {
  Result<RankedUsers> users = report_users(disk, report, settings, events.record_read);
  if (!users.ok()) return users.error();
  if (events.users_read) events.users_read(users->counts);
  const std::vector<std::string> kept = files_kept_from_screens(settings);
  const BulletinContent content{std::move(users->standings), std::string(date)};
  for (const ScreenDescriptor& screen : report.screens) {
    const Result<ScreenWritten> written =
        write_screen(disk, report, screen, settings, users->leaders, content, kept,
                     events.template_read);
    if (!written.ok()) return written.error();
    if (events.screen_written) events.screen_written(screen, *written);
  }
  return content.standings;
}

Status run_bulletin(Disk& disk, const AddedBulletin& bulletin, const Settings& settings,
                    const BulletinContent& content, const ReportEvents& events) {
  const std::vector<std::string> kept = files_kept_from_screens(settings);
  for (const ScreenDescriptor& screen : bulletin_screens(bulletin)) {
    const Result<ScreenWritten> written = write_bulletin_screen(
        disk, screen, settings, content, kept, events.template_read);
    if (!written.ok()) return bulletin_failed(written.error(), bulletin);
    if (events.screen_written) events.screen_written(screen, *written);
  }
  return {};
}

}  // namespace quorvane
