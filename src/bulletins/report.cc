// The report pipeline shared by both reports and their screens.
#include "bulletins/report.h"

#include <functional>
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
  files.push_back(screen_record_file_name());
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

// What filling a template gave: the screen's text, and the places where a token of its
// report still stands on it.
struct Filled {
  std::string text;
  int tokens_left = 0;
};

// The template read piece by piece and filled in one pass as it comes, with the full set
// from `content`: every live token is replaced, and nothing that a value brings in is
// one.
Result<Filled> fill_in_one_pass(Disk& disk, const ScreenDescriptor& screen,
                                const std::string& template_name, const LiveSet& live,
                                const BulletinContent& content, const FieldRules& rules,
                                const TemplateReadHandler& on_read) {
  // The findings are looked for only where someone is told of them.
  std::optional<TemplateScan> scan;
  if (on_read) scan.emplace(live, kListedFindings);
  std::optional<std::string> filled =
      expand_as_read(disk, template_name, full_token_values(content, rules), rules,
                     scan ? &*scan : nullptr);
  if (!filled) return template_unreadable(screen);
  if (scan) on_read(screen, scan->finish());
  return Filled{std::move(*filled)};
}

// The template read whole and filled chunk by chunk with the report's leaders, as the
// stock screens are without fixed fields.
Result<Filled> fill_by_chunks(Disk& disk, const ScreenDescriptor& screen,
                              const std::string& template_name,
                              const ReportDescriptor& report, const Settings& settings,
                              const Leaders& leaders, const LiveSet& live,
                              const FieldRules& rules, const TemplateReadHandler& on_read,
                              ChunkReplacements* replaced) {
  std::optional<TemplateScan> scan;
  if (on_read) scan.emplace(live, kListedFindings);
  const std::optional<std::string> art = disk.read_text(template_name);
  if (!art) return template_unreadable(screen);
  if (scan) {
    scan->add(*art);
    on_read(screen, scan->finish());
  }
  Filled filled;
  filled.text = expand_template(*art, settings.*report.chunk_size, report, leaders, rules,
                                replaced);
  filled.tokens_left = count_tokens(filled.text, report);
  return filled;
}

// How a screen's template is filled: from its file's name, with config.cfg's rules.
using Fill = std::function<Result<Filled>(const std::string& template_name,
                                          const FieldRules& rules)>;

// A screen whose template `fill` fills: a twin without its template is left as it is;
// the whole template is read and filled before the screen is touched, which is then
// replaced whole, never in place over one of `kept`.
Result<ScreenWritten> write_filled(Disk& disk, const ScreenDescriptor& screen,
                                   const Settings& settings,
                                   const std::vector<std::string>& kept,
                                   const Fill& fill) {
  const std::string template_name = template_file_name(screen);
  const std::string screen_name = screen_file_name(screen, settings);
  if (!screen.needs_template && disk.probe_text(template_name) == Probe::missing) {
    ScreenWritten none;
    none.left_standing = disk.kind(screen_name) == FileKind::file;
    return none;
  }
  const FieldRules rules = field_rules(settings);
  Result<Filled> filled = Filled{};
  try {
    filled = fill(template_name, rules);
  } catch (const std::bad_alloc&) {
    // The filled screen is held whole in memory until it is written.
    return no_memory_for_screen();
  }
  if (!filled.ok()) return filled.error();
  if (const Written written = disk.replace_text(screen_name, filled->text, kept);
      !written.ok())
    return screen_not_written(screen, settings, written);
  return ScreenWritten{true, filled->tokens_left};
}

}  // namespace

Result<ScreenWritten> write_screen(Disk& disk, const ReportDescriptor& report,
                                   const ScreenDescriptor& screen,
                                   const Settings& settings, const Leaders& leaders,
                                   const BulletinContent& content,
                                   const std::vector<std::string>& kept,
                                   const TemplateReadHandler& on_read,
                                   ChunkReplacements* replaced) {
  return write_filled(
      disk, screen, settings, kept,
      [&](const std::string& template_name, const FieldRules& rules) -> Result<Filled> {
        const LiveSet live = stock_live_set(report, rules.fixed);
        if (live.full)
          return fill_in_one_pass(disk, screen, template_name, live, content, rules,
                                  on_read);
        return fill_by_chunks(disk, screen, template_name, report, settings, leaders,
                              live, rules, on_read, replaced);
      });
}

Result<ScreenWritten> write_bulletin_screen(Disk& disk, const ScreenDescriptor& screen,
                                            const Settings& settings,
                                            const BulletinContent& content,
                                            const std::vector<std::string>& kept,
                                            const TemplateReadHandler& on_read) {
  return write_filled(disk, screen, settings, kept,
                      [&](const std::string& template_name, const FieldRules& rules) {
                        return fill_in_one_pass(disk, screen, template_name,
                                                kBulletinLiveSet, content, rules,
                                                on_read);
                      });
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
  return run_bulletin(disk, bulletin, settings, content, events,
                      files_kept_from_screens(settings));
}

Status run_bulletin(Disk& disk, const AddedBulletin& bulletin, const Settings& settings,
                    const BulletinContent& content, const ReportEvents& events,
                    const std::vector<std::string>& kept) {
  for (const ScreenDescriptor& screen : bulletin_screens(bulletin)) {
    const Result<ScreenWritten> written = write_bulletin_screen(
        disk, screen, settings, content, kept, events.template_read);
    if (!written.ok()) return bulletin_failed(written.error(), bulletin);
    if (events.screen_written) events.screen_written(screen, *written);
  }
  return {};
}

}  // namespace quorvane
