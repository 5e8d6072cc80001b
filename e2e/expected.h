// The console texts the tests expect of a run: the banner, the pause, the stop messages
// of its fatal errors, its warnings and notices, as this platform prints them.
#ifndef QUORVANE_E2E_EXPECTED_H_
#define QUORVANE_E2E_EXPECTED_H_

#include <cstddef>
#include <string>

namespace quorvane::e2e {

// The console text a program of this platform prints for `text`: line ends as CR LF
// under the Windows runtime.
std::string console(const std::string& text);

// The banner with the empty line after it.
std::string banner();

// What a fatal error's pause prints when no key can be read.
std::string pause_text();

// How a fatal error ends the console output: its message, a line end, the pause.
std::string stopped_with(const std::string& message);

// The console output of a complete run with config.cfg present.
std::string completed_output();

// The lines of a run that goes on, as the console shows them.
std::string config_missing_notice();
std::string completed_notice();

// The stop messages, for stopped_with. A file's name is as the program forms it (see
// Sandbox::program_name and Sandbox::board_name); a template or screen whose name ends
// in ".asc" is an ASCII one.
std::string config_not_created(const std::string& config_name);
std::string config_unreadable(const std::string& config_name);
std::string board_too_new(const std::string& version);
std::string users_unreadable(const std::string& users_name);
std::string template_unreadable(const std::string& template_name);
std::string screen_not_written(const std::string& screen_name);
// The same with the line after it that tells what stood in the way (see below).
std::string screen_not_written(const std::string& screen_name,
                               const std::string& in_the_way);

// What a stop at a screen says stood in its way: what stands at the name of a screen
// that had to be written where it stands.
inline constexpr char kNothingThere[] =
    "There is no old screen to write over, and the text folder takes no new files.";
inline constexpr char kALink[] =
    "It is a link, and a screen written where it stands is never written through a "
    "link.";
inline constexpr char kASecondName[] =
    "It has a second name (a hard link), and a screen written where it stands is never "
    "written over one.";
inline constexpr char kNoPlainFile[] =
    "It is no plain file (a folder, a pipe or a device).";
inline constexpr char kHeldOpen[] =
    "Another program (the board, for a caller viewing it) holds it open and lets no one "
    "write it.";
// One of the board's or quorvane's own files, by the name the program gives it.
std::string an_own_file(const std::string& file_name);
std::string no_memory_for_screen();
std::string no_memory();

// The warning lines, as the console shows them: the run goes on.
// The warning for a finding of config.cfg, as quorvane-check words it.
std::string config_warning(const std::string& finding);
std::string unreadable_board_data_warning();
std::string part_record_warning(std::size_t bytes);
std::string utf8_template_warning(const std::string& template_name);
// The line a run prints after writing a screen on which `count` tokens of its report
// still stand.
std::string tokens_left_line(const std::string& template_name, int count,
                             const std::string& screen_name, int chunk_size);

// The line a run prints for a template whose first name token right behind a "|"
// (`code`) or an ESC is `token`, at `place` ("line 1, column 2"), with `more` such
// tokens after it.
std::string code_before_name_line(const std::string& template_name,
                                  const std::string& place, const std::string& token,
                                  char code = '|', std::size_t more = 0);
// The line for a look-alike token, in the words quorvane-check gives it; the line for
// those after the first ones.
std::string look_alike_line(const std::string& template_name, const std::string& place,
                            const std::string& token, const std::string& words);
std::string more_look_alikes_line(const std::string& template_name, std::size_t more);
// The line for an ASCII screen of an earlier run, named `screen_name`, whose template
// is gone.
std::string left_standing_line(const std::string& screen_name);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_EXPECTED_H_
