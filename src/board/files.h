// The names of the board's files and of quorvane's own, as a run forms them: the
// templates and history.dat in the current folder, users.dat, mystic.dat and the screens
// under the board's folder (PATH).
#ifndef QUORVANE_BOARD_FILES_H_
#define QUORVANE_BOARD_FILES_H_

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace quorvane {

// The files' own names (config.cfg's and sample.cfg's are in settings/config.h).
inline constexpr std::string_view kUsersFileName = "users.dat";
inline constexpr std::string_view kBoardDataFileName = "mystic.dat";
// quorvane's own history of the period lists, and where a bad one is kept.
inline constexpr std::string_view kHistoryFileName = "history.dat";
inline constexpr std::string_view kBadHistoryFileName = "history.bad";

// history.dat and history.bad in the current folder.
std::string history_file_name();
std::string bad_history_file_name();

// PATH followed by data\users.dat, with the platform's separator.
std::string users_file_name(const Settings& settings);

// PATH followed by mystic.dat, joined as the other board file names are.
std::string board_data_file_name(const Settings& settings);

// PATH followed by "text": the folder of the board's display files.
std::string text_folder_name(const Settings& settings);

// True for a PATH that the board's file names can be appended to: it ends with a
// separator. A backslash counts on Linux too, where the default config.cfg's
// "C:\mystic\" is one folder's name.
bool ends_as_folder(std::string_view path);

// One screen of a report: its template and its file. Each report has an ANSI screen,
// and an ASCII twin for the callers without ANSI, written only where the sysop has put
// its template beside the ANSI one.
struct ScreenDescriptor {
  std::string_view art;            // "ANSI" or "ASCII", as the messages name it
  std::string_view template_name;  // in the current folder
  std::string_view screen_name;    // in the board's text folder
  bool needs_template;             // false: no template, no screen, and no word
};

// The template's path: the current folder and its name.
std::string template_file_name(const ScreenDescriptor& screen);

// The screen's name as the warning line names it: text\ and its file name.
std::string screen_in_text_folder(const ScreenDescriptor& screen);

// PATH followed by text\ and the screen's file name.
std::string screen_file_name(const ScreenDescriptor& screen, const Settings& settings);

// An added bulletin's screens, the ANSI one first: each template in the current folder
// and its screen of the same name in the board's text folder; the twin only where its
// name ends in ".ans". They refer to `bulletin`'s names.
std::vector<ScreenDescriptor> bulletin_screens(const AddedBulletin& bulletin);

}  // namespace quorvane

#endif  // QUORVANE_BOARD_FILES_H_
