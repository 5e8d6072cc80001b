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

// The full path that the system makes of `name`: the current folder before a relative
// name, "." and ".." taken out, doubled separators made one. On Windows it is the
// system's own answer (GetFullPathName), which also takes "/" for "\\", starts a name
// from "\\" on the current drive and drops the dots and blanks that end a name; where
// the system gives none, the name as it is.
std::string full_path(std::string_view name);

// True when two names of files are one name as the system compares them: on Windows
// with A-Z and a-z alike, elsewhere byte for byte. Neither is made a full path.
bool same_file_name(std::string_view a, std::string_view b);

// A name as the system tells names apart: two names are one when their keys are the
// same (on Windows A-Z in small letters).
std::string file_name_key(std::string_view name);

// The most characters of one name in a path, a file's or a folder's own, that the
// system takes.
inline constexpr std::size_t kLongestFileName = 255;

// True when the system takes `name` by its length: on Windows its full path within 259
// characters (MAX_PATH), elsewhere the name within PATH_MAX; and each name in it within
// kLongestFileName.
bool fits_the_system(std::string_view name);

// Waits for one key press on the console, like the command interpreter's PAUSE.
void pause();

// Keeps a write from ending the program by a signal, as on Windows, where it only
// fails: a console that has gone away (a closed pipe) loses its output, and a write
// past the file-size limit (ulimit -f) fails and takes the paths of any failed write.
void ignore_write_signals();

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_PLATFORM_H_
