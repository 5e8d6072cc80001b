// What a run says about its screens and the bulletins that config.cfg adds: the stops
// of a template that cannot be read, of a screen that cannot be written and of a
// bulletin's name, and the warning of a screen left from an earlier run. Every message
// ends with its line end.
#ifndef QUORVANE_BULLETINS_MESSAGES_H_
#define QUORVANE_BULLETINS_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "board/files.h"
#include "platform/file_facts.h"
#include "settings/settings.h"

namespace quorvane {

// The fatal errors. Messages about a file name it; the one about memory names none.
Error template_unreadable(const ScreenDescriptor& screen);
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings);
// The same with a line of its own for what stood in the way, where the file layer
// tells it: what stands at the name of a screen that had to be written where it
// stands, or why its new file could not be made.
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings,
                         const Written& written);
Error no_memory_for_screen();

// What is wrong with the name of a bulletin that config.cfg adds. Each name is judged
// as Windows judges a file's name, on every build: the Linux build writes into boards
// that Windows programs read.
enum class BulletinNameProblem : uint8_t {
  empty,           // empty double quotes
  control_byte,    // a control byte in it
  folder,          // a "\" or "/" in it
  drive,           // a ":" (a drive, or a stream) in it
  dots,            // only dots ("." or "..")
  trailing,        // ends with a dot or a blank, which Windows drops
  device,          // a device's name on Windows (CON, NUL, COM1, ...), with any extension
  own_file,        // one of quorvane's own files, or its twin is
  new_file_name,   // ends as the new files beside the files quorvane writes do
  stock_screen,    // its screen, or its twin's, is a stock screen
  other_bulletin,  // its screen, or its twin's, is another added bulletin's
  unquoted,        // no name in double quotes
  forbidden,       // one of < > " | ? *, which no Windows file's name holds
  long_name,       // with the new file's ending, longer than a file's name may be
  long_path,       // with the board's folder, or with quorvane's, longer than the
                   // system takes
};
// What is wrong, in the words of the stop: "its name holds a folder; ...".
std::string bulletin_problem_words(BulletinNameProblem problem, std::size_t other_line);
// The stop for such a name, before anything is written; `other_line` is the line of
// the other bulletin.
Error bad_bulletin_name(const AddedBulletin& bulletin, BulletinNameProblem problem,
                        std::size_t other_line = 0);
// Quorvane's own folder is the board's text folder, `folder`: each added bulletin's
// screen would be written over its template.
Error folder_is_text_folder(const std::string& folder);
// A stop while an added bulletin was made, with the line of config.cfg that adds it.
Error bulletin_failed(const Error& error, const AddedBulletin& bulletin);
// The line that adds a bulletin, as the messages name it: config.cfg's line 25
// (Set ALLTIME "topall.ans").
std::string bulletin_line_words(const AddedBulletin& bulletin);
// The screen `screen_name` of an added bulletin stands in the text folder (`at` tells
// what stands there), and quorvane has no record of writing it: the stop before
// anything is written.
Error screen_not_quorvanes(const AddedBulletin& bulletin, const std::string& screen_name,
                           AtName at);
// screens.dat stands but cannot be read (`unreadable`), or is no record of quorvane's.
Error screen_record_unusable(bool unreadable);
// screens.dat could not be replaced, with a line for what stood in the way.
Error screen_record_not_written(const Written& written);
// A screen that stood before quorvane kept its record, kept as `copy` beside it before
// the bulletin's screen takes its place.
std::string kept_aside_warning(const AddedBulletin& bulletin,
                               const std::string& screen_name, const std::string& copy);

// An ASCII screen of an earlier run, whose template is gone, left as it is.
std::string left_standing_warning(const ScreenDescriptor& screen);

}  // namespace quorvane

#endif  // QUORVANE_BULLETINS_MESSAGES_H_
