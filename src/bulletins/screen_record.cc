// Reading and writing screens.dat, and a run's screens held against it.
#include "bulletins/screen_record.h"

#include <algorithm>

#include "bulletins/messages.h"
#include "platform/platform.h"
#include "platform/text_mode.h"
#include "settings/config.h"
#include "templates/report_descriptor.h"

namespace quorvane {

// The code keeps a list of screen files by full name and uses it to decide which files a run may
// write over. look_at_screens reads the disk and gathers all it finds in a ScreenLook,
// screens_stop judges that without touching the disk, and claim_screens acts on it, copying files
// aside and then writing the list. They must be called in that order: claim_screens passes over a
// strange screen that is not kept aside, yet adds its name to the record, so screens_stop must
// have let the run through first.
bool ScreenRecord::holds(std::string_view full_name) const {
  return std::any_of(names.begin(), names.end(), [&](const std::string& name) {
    return same_file_name(name, full_name);
  });
}

namespace {

// Adds `key` to the keys in order: false where it is there already.
bool add_key(std::vector<std::string>& keys, std::string key) {
  // The keys must be in order already. The search gives either the equal key or the place for the
  // new one: "b" goes before "c" in {"a", "c"}, and a second "b" is refused.
  const auto at = std::lower_bound(keys.begin(), keys.end(), key);
  if (at != keys.end() && *at == key) return false;
  keys.insert(at, std::move(key));
  return true;
}

// The names of the record as the system tells them apart, in order, to look a name up
// at once (added one by one: no sort's code in quorvane.exe for a list this short).
std::vector<std::string> keys_of(const ScreenRecord& record) {
  std::vector<std::string> keys;
  keys.reserve(record.names.size());
  // Two names that the system takes for one give a single key, so the keys can be fewer than the
  // names.
  for (const std::string& name : record.names) add_key(keys, file_name_key(name));
  return keys;
}

}  // namespace

std::string screen_record_text(const ScreenRecord& record) {
  std::string text(kScreenRecordHeading);
  text += '\n';
  for (const std::string& name : record.names) {
    text += name;
    text += '\n';
  }
  return text;
}

Result<ScreenRecord> read_screen_record(Disk& disk) {
  const std::string name = screen_record_file_name();
  // Asked before reading, so that a record that is not there yet, which is no error, is told from
  // one that cannot be read. A folder of that name is refused.
  switch (disk.at_name(name)) {
    case AtName::nothing:
      return ScreenRecord{};
    case AtName::file:
      break;
    default:
      return screen_record_unusable(false);
  }
  const std::optional<std::string> text = disk.read_text(name);
  if (!text) return screen_record_unusable(true);
  const std::vector<std::string_view> lines = config_lines(*text);
  if (lines.front() != kScreenRecordHeading) return screen_record_unusable(false);
  ScreenRecord record{true, {}};
  // Starts past the heading. The lines are views, so each is copied into a string of the record's
  // own.
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty()) record.names.emplace_back(lines[i]);
  return record;
}

Status write_screen_record(Disk& disk, const ScreenRecord& record) {
  const Written written = disk.replace_bytes(screen_record_file_name(),
                                             to_text_mode(screen_record_text(record)));
  if (!written.ok()) return screen_record_not_written(written);
  return {};
}

// An unusable record is noted and the look goes on, because only screens_stop knows whether it
// matters to this run.
ScreenLook look_at_screens(Disk& disk, const Settings& settings, bool periods) {
  ScreenLook look;
  if (Result<ScreenRecord> record = read_screen_record(disk); record.ok())
    look.record = std::move(*record);
  else
    look.record_stop = record.error();
  auto add = [&](const AddedBulletin* bulletin, const ScreenDescriptor& screen) {
    // A twin is written only where its template is there.
    if (!screen.needs_template &&
        disk.probe_text(template_file_name(screen)) == Probe::missing)
      return;
    const std::string name = screen_file_name(screen, settings);
    look.screens.push_back({bulletin, name, full_path(name)});
  };
  bool stock_stands = false;
  for (const ReportDescriptor* report : kReports) {
    for (const ScreenDescriptor& screen : report->screens) add(nullptr, screen);
    // Only a plain file under the ANSI screen's name counts, and one such report is enough.
    stock_stands = stock_stands || disk.at_name(screen_file_name(
                                       report->ansi(), settings)) == AtName::file;
  }
  // The look keeps pointers to these bulletins, so the settings must outlive it and their list
  // must not change meanwhile.
  for (const AddedBulletin& bulletin : settings.bulletins) {
    if (!periods && bulletin.kind != BulletinKind::alltime) continue;
    for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
      add(&bulletin, screen);
  }
  // An unusable record also leaves stands false, so record_stop has to be ruled out separately.
  look.earlier_release = !look.record.stands && !look.record_stop && stock_stands;
  const std::vector<std::string> recorded = keys_of(look.record);
  for (const RunScreen& screen : look.screens) {
    // Stock screens are never strange, so each strange screen has a bulletin, which screens_stop
    // and claim_screens rely on.
    if (screen.bulletin == nullptr ||
        std::binary_search(recorded.begin(), recorded.end(), file_name_key(screen.full)))
      continue;
    const AtName at = disk.at_name(screen.name);
    if (at != AtName::nothing)
      look.strange.push_back({screen, at, look.earlier_release && at == AtName::file});
  }
  return look;
}

Status screens_stop(const ScreenLook& look, const Settings& settings) {
  // Comes first: a run with stock screens only goes on even with an unusable record.
  if (settings.bulletins.empty()) return {};
  if (look.record_stop) return *look.record_stop;
  for (const StrangeScreen& strange : look.strange)
    if (!strange.kept_aside)
      return screen_not_quorvanes(*strange.screen.bulletin, strange.screen.name,
                                  strange.at);
  return {};
}

std::optional<std::string> free_copy_name(Disk& disk, const std::string& name) {
  constexpr int kMostCopies = 100;
  // The first try has no number: for b.ans it is b.ans.quorvane-old, then b.ans.quorvane-old1, up
  // to 99. A folder takes a name as much as a file does.
  for (int index = 0; index < kMostCopies; ++index) {
    std::string copy = name + std::string(kKeptAsideSuffix);
    if (index > 0) copy += std::to_string(index);
    if (disk.at_name(copy) == AtName::nothing) return copy;
  }
  return std::nullopt;
}

Result<std::vector<std::string>> claim_screens(Disk& disk, const ScreenLook& look,
                                               const Settings& settings) {
  std::vector<std::string> warnings;
  // Leaves the unusable file as it is.
  if (look.record_stop) return warnings;
  const bool needed = !settings.bulletins.empty();
  // All copies are made before the record is written. The other way round, a failed copy would
  // leave the screen already recorded, and the next run would write over it with no copy kept.
  for (const StrangeScreen& strange : look.strange) {
    if (!strange.kept_aside) continue;
    const std::optional<std::string> bytes = disk.read_bytes(strange.screen.name);
    const std::optional<std::string> copy =
        bytes ? free_copy_name(disk, strange.screen.name) : std::nullopt;
    if (!copy || !disk.replace_bytes(*copy, *bytes).ok())
      return screen_not_quorvanes(*strange.screen.bulletin, strange.screen.name,
                                  strange.at);
    warnings.push_back(
        kept_aside_warning(*strange.screen.bulletin, strange.screen.name, *copy));
  }
  ScreenRecord next = look.record;
  next.stands = true;
  std::vector<std::string> recorded = keys_of(next);
  for (const RunScreen& screen : look.screens)
    if (add_key(recorded, file_name_key(screen.full))) next.names.push_back(screen.full);
  // Names are only ever added, so an equal count means that nothing is new and the file need not
  // be written.
  if (look.record.stands && next.names.size() == look.record.names.size())
    return warnings;
  // The bulletins' screens must not be written unrecorded, or the next run would find them
  // strange; with stock screens alone the failure is let pass.
  if (Status written = write_screen_record(disk, next); !written.ok() && needed)
    return written.error();
  return warnings;
}

Status claim_run_screens(Env& env, const ScreenLook& look, const Settings& settings) {
  // If claiming fails, only the error comes back, and the warnings of copies already made are not
  // told.
  const Result<std::vector<std::string>> claimed =
      claim_screens(env.disk, look, settings);
  if (!claimed.ok()) return claimed.error();
  for (const std::string& warning : *claimed) env.console.write(warning);
  return {};
}

}  // namespace quorvane
