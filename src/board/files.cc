// Forming the names of the board's files.
#include "board/files.h"

#include "platform/platform.h"

namespace quorvane {

// Builds every name by joining strings, without a look at the disk. Quorvane's own files go
// through in_current_folder; the board's are put behind settings.path exactly as it stands. No
// separator is added there, so the path must bring its own, which ends_as_folder tells.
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
  // Tested first, since back() on an empty text is undefined.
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

std::vector<ScreenDescriptor> bulletin_screens(const AddedBulletin& bulletin) {
  // The views point into `bulletin`, which must outlive the list.
  std::vector<ScreenDescriptor> screens = {{"ANSI", bulletin.name, bulletin.name, true}};
  // Without a twin the list holds the ANSI screen alone.
  if (!bulletin.twin.empty())
    screens.push_back({"ASCII", bulletin.twin, bulletin.twin, false});
  return screens;
}

}  // namespace quorvane
