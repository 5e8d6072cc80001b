// Forming the names of the board's files.
#include "board/files.h"

#include "base/ascii.h"
#include "platform/platform.h"

namespace quorvane {

std::string config_file_name() {
  return in_current_folder(kConfigFileName);
}

std::string sample_config_file_name() {
  return in_current_folder(kSampleConfigFileName);
}

std::string history_file_name() {
  return in_current_folder(kHistoryFileName);
}

std::string bad_history_file_name() {
  return in_current_folder(kBadHistoryFileName);
}

std::string users_file_name(const Settings& settings) {
  return settings.path + "data" + separator() + std::string(kUsersFileName);
}

std::string board_data_file_name(const Settings& settings) {
  return settings.path + std::string(kBoardDataFileName);
}

std::string text_folder_name(const Settings& settings) {
  return settings.path + "text";
}

bool ends_as_folder(std::string_view path) {
  return !path.empty() &&
         (path.back() == separator() || path.back() == '/' || path.back() == '\\');
}

std::string template_file_name(const ScreenDescriptor& screen) {
  return in_current_folder(screen.template_name);
}

std::string screen_in_text_folder(const ScreenDescriptor& screen) {
  std::string name = "text";
  name += separator();
  name += screen.screen_name;
  return name;
}

std::string screen_file_name(const ScreenDescriptor& screen, const Settings& settings) {
  return settings.path + screen_in_text_folder(screen);
}

std::string twin_template_name(std::string_view name) {
  constexpr std::string_view kAnsi = ".ans";
  if (name.size() <= kAnsi.size() ||
      !same_ignoring_case(name.substr(name.size() - kAnsi.size()), kAnsi))
    return "";
  std::string twin(name);
  // The last letter as the sysop wrote its case: ".ans" to ".asc", ".ANS" to ".ASC".
  twin[twin.size() - 2] = name[name.size() - 2] == 'N' ? 'S' : 's';
  twin[twin.size() - 1] = name[name.size() - 1] == 'S' ? 'C' : 'c';
  return twin;
}

std::vector<ScreenDescriptor> bulletin_screens(const AddedBulletin& bulletin) {
  std::vector<ScreenDescriptor> screens = {{"ANSI", bulletin.name, bulletin.name, true}};
  if (!bulletin.twin.empty())
    screens.push_back({"ASCII", bulletin.twin, bulletin.twin, false});
  return screens;
}

}  // namespace quorvane
