// What each platform's text-file code provides to the shared part (text_file.cc).
#ifndef QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_
#define QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_

#include <cstdio>
#include <string>
#include <string_view>

namespace quorvane::text_file_impl {

// Opens `name` for reading in text mode, only when it is a regular file: anything else
// there (a pipe, a device, a folder) is refused at once, though a device is opened
// before it is refused, and a name holding a NUL byte is never opened. Fails with
// errno set, ENOENT only when nothing has the name.
std::FILE* open_for_reading(const std::string& name);

// The size of an open file in bytes, or 0 when it cannot be told.
std::size_t size_of(std::FILE* file);

// What text-mode reading delivers for what was read from a file opened for reading.
std::string as_text(std::string read);

// Opens the file `name` as it stands for writing in text mode, emptied, only when it is
// a regular file that has no other name and is not reached through a link; anything
// else fails and is left as it was.
std::FILE* open_in_place(const std::string& name);

// True when a plain write of the file `name` would be refused because of the file
// itself: no write permission for the run, or the read-only attribute.
bool is_read_only(const std::string& name);

// Opens a new file for writing in text mode; fails, with errno set, when anything has
// the name, a link included.
std::FILE* create_exclusive(const std::string& name);

// Writes `text` as text mode does; false when not all of it could be written.
bool put_text(std::FILE* file, std::string_view text);

// Asks the system to put what was written to the file on the disk itself.
bool sync_to_disk(std::FILE* file);

// Removes the file `name` that this run has made.
void remove_file(const std::string& name);

// Removes what a killed run may have left at `name`, one of the names of new files,
// where that cannot remove anything but the leftover itself: true when it is gone.
bool remove_leftover(const std::string& name);

// Gives the new file what the sysop set on the old one, where the platform has it.
void keep_attributes(std::FILE* file, const std::string& old_name);

enum class Move {
  done,
  // The file in the way may not be replaced, but it may still be written: the board
  // holds it open (Windows), or it is another account's file in a sticky folder.
  refused,
  failed,
};
// Moves the file `from` over `to` in one step.
Move move_over(const std::string& from, const std::string& to);

}  // namespace quorvane::text_file_impl

#endif  // QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_
