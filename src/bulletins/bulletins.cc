// Checking the names of the bulletins that config.cfg adds, and the screens of a run.
#include "bulletins/bulletins.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

#include "base/ascii.h"
#include "base/joined.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "settings/config.h"
#include "templates/report_descriptor.h"

namespace quorvane {

namespace {

// The stem of a name as Windows reads a device's name in it: up to its first dot,
// without the blanks before that dot.
std::string_view device_stem(std::string_view name) {
  std::string_view stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  return stem;
}

// The digits of COM and LPT: 1 to 9, and the superscripts one, two and three, which
// Windows takes for them too, as Windows' own code page writes them (B9, B2, B3) and
// as UTF-8 does (C2 B9, C2 B2, C2 B3).
bool is_port_digit(std::string_view digit) {
  if (digit.size() == 1)
    return (digit[0] >= '1' && digit[0] <= '9') || digit == "\xB9" || digit == "\xB2" ||
           digit == "\xB3";
  return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace

bool is_device_name(std::string_view name) {
  const std::string_view stem = device_stem(name);
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (same_ignoring_case(stem, device)) return true;
  if (stem.size() < 4) return false;
  return (same_ignoring_case(stem.substr(0, 3), "COM") ||
          same_ignoring_case(stem.substr(0, 3), "LPT")) &&
         is_port_digit(stem.substr(3));
}

namespace {

std::optional<BulletinNameProblem> plain_name_problem(const AddedBulletin& bulletin) {
  const std::string_view name = bulletin.name;
  if (!bulletin.quoted) return BulletinNameProblem::unquoted;
  if (name.empty()) return BulletinNameProblem::empty;
  if (std::any_of(name.begin(), name.end(), is_control_byte))
    return BulletinNameProblem::control_byte;
  if (name.find_first_of("/\\") != std::string_view::npos)
    return BulletinNameProblem::folder;
  if (name.find(':') != std::string_view::npos) return BulletinNameProblem::drive;
  if (name.find_first_of("<>\"|?*") != std::string_view::npos)
    return BulletinNameProblem::forbidden;
  if (name.find_first_not_of('.') == std::string_view::npos)
    return BulletinNameProblem::dots;
  // Windows drops them, and would open another file than the name checked here.
  if (name.back() == '.' || name.back() == ' ') return BulletinNameProblem::trailing;
  if (is_device_name(name)) return BulletinNameProblem::device;
  // The sweep of a run's leftovers would take its template or its screen.
  if (ends_as_new_file_name(name)) return BulletinNameProblem::new_file_name;
  if (name.size() > kLongestBulletinName) return BulletinNameProblem::long_name;
  return std::nullopt;
}

// The names of a bulletin's templates, or of its screens: the same names.
std::array<std::string_view, 2> names_of(const AddedBulletin& bulletin) {
  return {bulletin.name, bulletin.twin};
}

bool any_same(const std::array<std::string_view, 2>& names, std::string_view other) {
  return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
    return !name.empty() && same_ignoring_case(name, other);
  });
}

}  // namespace

namespace {

// What is wrong with a bulletin's name by itself: its own faults, and quorvane's own
// files and screens.
std::optional<NameClash> own_name_problem(const AddedBulletin& bulletin) {
  if (const std::optional<BulletinNameProblem> problem = plain_name_problem(bulletin))
    return NameClash{*problem};
  const std::array<std::string_view, 2> names = names_of(bulletin);
  if (any_same(names, kConfigFileName)) return NameClash{BulletinNameProblem::own_file};
  for (const ReportDescriptor* report : kReports) {
    for (const ScreenDescriptor& screen : report->screens) {
      if (any_same(names, screen.template_name))
        return NameClash{BulletinNameProblem::own_file};
      if (any_same(names, screen.screen_name))
        return NameClash{BulletinNameProblem::stock_screen};
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<NameClash> bulletin_name_problem(const AddedBulletin& bulletin,
                                               std::span<const AddedBulletin> earlier) {
  if (std::optional<NameClash> clash = own_name_problem(bulletin)) return clash;
  const std::array<std::string_view, 2> names = names_of(bulletin);
  for (const AddedBulletin& other : earlier)
    for (const std::string_view name : names_of(other))
      if (any_same(names, name))
        return NameClash{BulletinNameProblem::other_bulletin, other.line};
  return std::nullopt;
}

bool fits_its_folders(const AddedBulletin& bulletin, const Settings& settings) {
  for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
    if (!fits_the_system(template_file_name(screen)) ||
        !fits_the_system(new_file_name(screen_file_name(screen, settings),
                                       std::numeric_limits<int>::max())))
      return false;
  return true;
}

std::vector<BadBulletin> bad_bulletins(const Settings& settings) {
  std::vector<BadBulletin> bad;
  // The line of the first bulletin that has each name, its own or its twin's, by the
  // name in small letters, in their order: each bulletin is held against all before it
  // at once.
  std::vector<std::pair<std::string, std::size_t>> first_line;
  auto first_of = [&](const std::string& key) {
    return std::lower_bound(
        first_line.begin(), first_line.end(), key,
        [](const auto& entry, const std::string& k) { return entry.first < k; });
  };
  for (const AddedBulletin& bulletin : settings.bulletins) {
    std::optional<NameClash> clash = own_name_problem(bulletin);
    const std::array<std::string_view, 2> names = names_of(bulletin);
    if (!clash) {
      std::optional<std::size_t> other;
      for (const std::string_view name : names) {
        const std::string key = lower_case_ascii(name);
        if (const auto found = first_of(key);
            !name.empty() && found != first_line.end() && found->first == key)
          other = std::min(other.value_or(found->second), found->second);
      }
      if (other) clash = NameClash{BulletinNameProblem::other_bulletin, *other};
    }
    if (!clash && !fits_its_folders(bulletin, settings))
      clash = NameClash{BulletinNameProblem::long_path};
    if (clash) bad.push_back({&bulletin, *clash});
    for (const std::string_view name : names) {
      std::string key = lower_case_ascii(name);
      if (const auto at = first_of(key);
          !name.empty() && (at == first_line.end() || at->first != key))
        first_line.insert(at, {std::move(key), bulletin.line});
    }
  }
  return bad;
}

bool folder_holds_screens(const Settings& settings) {
  if (settings.bulletins.empty()) return false;
  const std::optional<std::string> here = current_folder();
  if (!here) return false;
  return same_file_name(full_path(*here), full_path(text_folder_name(settings)));
}

Status check_bulletin_names(const Settings& settings) {
  if (const std::vector<BadBulletin> bad = bad_bulletins(settings); !bad.empty())
    return bad_bulletin_name(*bad.front().bulletin, bad.front().clash.problem,
                             bad.front().clash.other_line);
  if (folder_holds_screens(settings))
    return folder_is_text_folder(full_path(text_folder_name(settings)));
  return {};
}

void judge_bulletin_advice(std::vector<ConfigFinding>& findings,
                           const Settings& settings) {
  constexpr std::string_view kWrite = "; write: ";
  for (ConfigFinding& finding : findings) {
    const std::size_t write = finding.text.rfind(kWrite);
    if (write == std::string::npos) continue;
    const std::string line = finding.text.substr(write + kWrite.size());
    Settings alone;
    parse_config_line(line, alone, static_cast<std::size_t>(finding.line));
    if (alone.bulletins.empty()) continue;
    // Told apart from the bulletins of the lines before it, as the run tells them.
    std::vector<AddedBulletin> earlier;
    for (const AddedBulletin& bulletin : settings.bulletins)
      if (bulletin.line < alone.bulletins[0].line) earlier.push_back(bulletin);
    std::optional<NameClash> clash = bulletin_name_problem(alone.bulletins[0], earlier);
    if (!clash && !fits_its_folders(alone.bulletins[0], settings))
      clash = NameClash{BulletinNameProblem::long_path};
    if (!clash) continue;
    finding.text = joined({finding.text.substr(0, write), "; written as ", line,
                           ", it would stop quorvane, since ",
                           bulletin_problem_words(clash->problem, clash->other_line)});
    finding.mended.reset();
  }
}

std::vector<ScreenOfRun> screens_of_run(const Settings& settings) {
  std::vector<ScreenOfRun> screens;
  for (const ReportDescriptor* report : kReports)
    for (const ScreenDescriptor& screen : report->screens)
      screens.push_back({screen, report, nullptr});
  for (const AddedBulletin& bulletin : settings.bulletins)
    for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
      screens.push_back({screen, nullptr, &bulletin});
  return screens;
}

std::vector<ScreenDescriptor> run_screens(const Settings& settings) {
  std::vector<ScreenDescriptor> screens;
  for (const ScreenOfRun& of_run : screens_of_run(settings))
    screens.push_back(of_run.screen);
  return screens;
}

}  // namespace quorvane
