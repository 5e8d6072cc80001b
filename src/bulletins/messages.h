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

// What is wrong with the name of a bulletin that config.cfg adds.
enum class BulletinNameProblem : uint8_t {
  empty,           // no name in quotes
  control_byte,    // a control byte in it
  folder,          // a "\" or "/" in it
  drive,           // a ":" (a drive, or a stream) in it, on Windows
  dots,            // only dots ("." or "..")
  trailing,        // ends with a dot or a blank, which Windows drops, on Windows
  device,          // a device's name on Windows (CON, NUL, COM1, ...)
  own_file,        // one of quorvane's own files, or its twin is
  stock_screen,    // its screen, or its twin's, is a stock screen
  other_bulletin,  // its screen, or its twin's, is another added bulletin's
};
// What is wrong, in the words of the stop: "its name holds a folder; ...".
std::string bulletin_problem_words(BulletinNameProblem problem, std::size_t other_line);
// The stop for such a name, before anything is written; `other_line` is the line of
// the other bulletin.
Error bad_bulletin_name(const AddedBulletin& bulletin, BulletinNameProblem problem,
                        std::size_t other_line = 0);
// A stop while an added bulletin was made, with the line of config.cfg that adds it.
Error bulletin_failed(const Error& error, const AddedBulletin& bulletin);
// The line that adds a bulletin, as the messages name it: config.cfg's line 25
// (Set ALLTIME "topall.ans").
std::string bulletin_line_words(const AddedBulletin& bulletin);
// quorvane-check's note on the screen `screen_name` of an added bulletin that stands
// already and is older than quorvane's own screens: it may be a display file of the
// board's that the bulletin's name is about to replace.
std::string older_screen_note(const AddedBulletin& bulletin,
                              std::string_view screen_name);

// An ASCII screen of an earlier run, whose template is gone, left as it is.
std::string left_standing_warning(const ScreenDescriptor& screen);

}  // namespace quorvane

#endif  // QUORVANE_BULLETINS_MESSAGES_H_
