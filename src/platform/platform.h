// What the program needs from its runtime: the current folder, the separator, the pause
// and the console. Files are in text_file.h and binary_file.h.
#ifndef QUORVANE_PLATFORM_PLATFORM_H_
#define QUORVANE_PLATFORM_PLATFORM_H_

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The platform's name as the banner shows it: "Win32" or "Linux".
const char* platform_name();

// The separator the program puts between the names it joins: '\' or '/'.
char separator();

// The full path of the current working folder, or nothing when it cannot be had.
std::optional<std::string> current_folder();

// The current folder, the separator and `name`; the bare name when the folder is unknown.
std::string in_current_folder(std::string_view name);

// The full path of the folder that holds the running program, without a final
// separator; nothing when it cannot be had.
std::optional<std::string> program_folder();

// Waits for one key press on the console, like the command interpreter's PAUSE.
void pause();

// Keeps a write from ending the program by a signal, as on Windows, where it only
// fails: a console that has gone away (a closed pipe) loses its output, and a write
// past the file-size limit (ulimit -f) fails and takes the paths of any failed write.
void ignore_write_signals();

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_PLATFORM_H_
