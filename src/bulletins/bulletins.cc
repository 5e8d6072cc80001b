// Checking the names of the bulletins that config.cfg adds, and the screens of a run.
#include "bulletins/bulletins.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/ascii.h"
#include "platform/platform.h"
#include "templates/report_descriptor.h"

namespace quorvane {

namespace {

bool on_windows() {
  return separator() == '\\';
}

// The names that Windows opens as devices, with or without an extension.
bool is_device_name(std::string_view name) {
  const std::string_view stem = name.substr(0, name.find('.'));
  for (const std::string_view device : {"CON", "PRN", "AUX", "NUL"})
    if (same_ignoring_case(stem, device)) return true;
  if (stem.size() != 4 || stem[3] < '1' || stem[3] > '9') return false;
  return same_ignoring_case(stem.substr(0, 3), "COM") ||
         same_ignoring_case(stem.substr(0, 3), "LPT");
}

std::optional<BulletinNameProblem> plain_name_problem(std::string_view name) {
  if (name.empty()) return BulletinNameProblem::empty;
  if (std::any_of(name.begin(), name.end(), is_control_byte))
    return BulletinNameProblem::control_byte;
  if (name.find_first_of("/\\") != std::string_view::npos)
    return BulletinNameProblem::folder;
  if (on_windows() && name.find(':') != std::string_view::npos)
    return BulletinNameProblem::drive;
  if (name.find_first_not_of('.') == std::string_view::npos)
    return BulletinNameProblem::dots;
  // Windows drops them, and would open another file than the name checked here.
  if (on_windows() && (name.back() == '.' || name.back() == ' '))
    return BulletinNameProblem::trailing;
  if (on_windows() && is_device_name(name)) return BulletinNameProblem::device;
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

std::optional<NameClash> bulletin_name_problem(const AddedBulletin& bulletin,
                                               std::span<const AddedBulletin> earlier) {
  if (const std::optional<BulletinNameProblem> problem =
          plain_name_problem(bulletin.name))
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
  for (const AddedBulletin& other : earlier)
    for (const std::string_view name : names_of(other))
      if (any_same(names, name))
        return NameClash{BulletinNameProblem::other_bulletin, other.line};
  return std::nullopt;
}

Status check_bulletin_names(const Settings& settings) {
  const std::span<const AddedBulletin> all = settings.bulletins;
  for (std::size_t i = 0; i < all.size(); ++i)
    if (const std::optional<NameClash> clash =
            bulletin_name_problem(all[i], all.first(i)))
      return bad_bulletin_name(all[i], clash->problem, clash->other_line);
  return {};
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
