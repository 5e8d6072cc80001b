// Files in text mode, as the Windows runtime has them: reading gives CR LF as LF, keeps
// a lone CR and ends at the first 0x1A; writing turns every LF into CR LF.
#ifndef QUORVANE_PLATFORM_TEXT_FILE_H_
#define QUORVANE_PLATFORM_TEXT_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// What opening a file for reading in text mode finds.
enum class Probe {
  opened,      // it opened, and was closed again
  missing,     // no such file
  unopenable,  // it is there but cannot be opened (no access, a folder, ...)
};
Probe probe_text_file(const std::string& name);

// The whole of a text file as text-mode reading delivers it; nothing when the file
// cannot be opened or a read fails.
std::optional<std::string> read_text_file(const std::string& name);

// Creates `name` and writes `text` into it. The name must be free: an existing file or
// a link there, even a dangling one, is never opened. A file that could not be written
// whole is removed again. False on any failure.
bool create_text_file(const std::string& name, std::string_view text);

// Replaces the file `name` with one that holds `text`, whole or not at all: the text
// goes into a new file of its own beside it (`name` followed by kNewFileSuffix), which
// is on disk before it is moved over `name` in one step. A link at `name` is replaced,
// not written through. Only where the move cannot be made is `name` written in place:
// when the folder does not let the new file be made, and on Windows when the board
// holds the file open. False on any failure; the old file is then as it was, unless
// the in-place write itself failed halfway.
bool replace_text_file(const std::string& name, std::string_view text);
constexpr std::string_view kNewFileSuffix = ".quorvane-new";

// The characters text-mode reading delivers for the bytes of a file.
std::string from_text_mode(std::string bytes);

// The bytes text-mode writing puts into a file for `text`.
std::string to_text_mode(std::string_view text);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_TEXT_FILE_H_
