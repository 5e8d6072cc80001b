// What a run says on the console: the stop messages of its fatal errors, each with its
// text, and its other lines. Every message ends with its line end; how a stop is
// printed (flushed, and followed by the pause) is app/'s.
#ifndef QUORVANE_BOARD_MESSAGES_H_
#define QUORVANE_BOARD_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/error.h"
#include "board/files.h"
#include "platform/file_facts.h"
#include "history/calendar.h"
#include "history/history_store.h"
#include "settings/settings.h"

namespace quorvane {

// The Mystic versions whose users.dat quorvane reads.
inline constexpr std::string_view kReadableMysticVersions = "1.07 to 1.09";

// The lines of a run that goes well.
inline constexpr std::string_view kConfigMissingNotice =
    "\nConfig file is missing: Recreating..\n";
inline constexpr std::string_view kCompletedNotice = "Program Completed!\n";

// The fatal errors. Messages about a file name it; those about memory name none.
Error started_elsewhere(const std::string& own_folder, const std::string& current_folder);
Error config_not_created(const std::string& config_name);
Error config_unreadable(const std::string& config_name);
Error board_too_new(std::string_view version);
Error users_unreadable(const std::string& users_name);
Error template_unreadable(const ScreenDescriptor& screen);
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings);
// The same with a line of its own for what stood in the way, where the file layer
// tells it: what stands at the name of a screen that had to be written where it
// stands, or why its new file could not be made.
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings,
                         const Written& written);
// history.dat could not be replaced, with a line for what stood in the way.
Error history_not_written(const Written& written);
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

Error no_memory_for_screen();
Error no_memory();

// A stop message by its first line of text, without the cry that opens it or the colon
// that leads to the file's name: what quorvane-check quotes of it.
std::string stop_headline(const Error& error);

// The warning lines: the run goes on.
// What quorvane-check finds in config.cfg, where the run names it too.
std::string config_warning(std::string_view finding);
std::string unreadable_board_data_warning();
std::string part_record_warning(std::size_t bytes);
std::string utf8_template_warning(const ScreenDescriptor& screen);
// `whole_template`: the chunk size reads the whole template as one chunk.
std::string tokens_left_warning(const ScreenDescriptor& screen, int32_t chunk_size,
                                bool whole_template, int tokens_left);

// Of a template's findings, each as quorvane-check words it (`words`), at `place` in
// the file: a text that looks like a token but is none, `token`; how many more there
// are; a name token right behind the start of a code, with the count of more such.
std::string look_alike_warning(const ScreenDescriptor& screen, std::string_view place,
                               std::string_view token, std::string_view words);
std::string more_look_alikes_warning(const ScreenDescriptor& screen, std::size_t more);
std::string code_before_name_warning(const ScreenDescriptor& screen,
                                     std::string_view place, std::string_view token,
                                     std::string_view words, std::size_t more);
// history.dat could not be used, and was kept as history.bad (or could not be).
std::string bad_history_warning(BadHistory bad, bool kept_as_bad);
// Today lies before the period that history.dat holds for a kind: nothing rolls back.
std::string clock_behind_history_warning(const Date& today, PeriodKind kind,
                                         const Period& period);
// The machine's clock tells no day: the period bulletins cannot be made.
std::string no_date_warning();
// A period kind as the messages name it: "week", "month" or "year".
std::string_view period_word(PeriodKind kind);
// A day as the messages give it: YYYY-MM-DD.
std::string day_text(const Date& day);

// An ASCII screen of an earlier run, whose template is gone, left as it is.
std::string left_standing_warning(const ScreenDescriptor& screen);

// A control byte (0x00 to 0x1F, 0x7F) of a text from the board's files, shown as "?"
// where it would otherwise reach a console or a caller's terminal.
std::string without_control_bytes(std::string_view text);
constexpr bool is_control_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace quorvane

#endif  // QUORVANE_BOARD_MESSAGES_H_
