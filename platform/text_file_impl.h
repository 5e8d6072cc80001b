// What each platform's text-file code provides to the shared part (text_file.cc).
#ifndef QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_
#define QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace quorvane::text_file_impl {

// Opens `name` for reading in text mode.
std::FILE* open_for_reading(const std::string& name);

// The size of an open file in bytes, or 0 when it cannot be told.
std::size_t size_of(std::FILE* file);

// What text-mode reading delivers for what was read from a file opened for reading.
std::string as_text(std::string read);

// Opens `name` for writing in text mode, created when absent, truncated when present.
std::FILE* open_truncated(const std::string& name);

// Opens a new file for writing in text mode; fails, with errno set, when anything has
// the name, a link included.
std::FILE* create_exclusive(const std::string& name);

// Writes `text` as text mode does; false when not all of it could be written.
bool put_text(std::FILE* file, std::string_view text);

// Asks the system to put what was written to the file on the disk itself.
bool sync_to_disk(std::FILE* file);

// Removes the file `name`; never a folder.
void remove_file(const std::string& name);

// Gives the new file what the sysop set on the old one, where the platform has it.
void keep_attributes(std::FILE* file, const std::string& old_name);

enum class Move {
  done,
  refused,  // the file in the way is held open by another program
  failed,
};
// Moves the file `from` over `to` in one step.
Move move_over(const std::string& from, const std::string& to);

}  // namespace quorvane::text_file_impl

#endif  // QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_
