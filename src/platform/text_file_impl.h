// What each platform's text-file code provides to the shared part (text_file.cc).
#ifndef QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_
#define QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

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

// Appends what text-mode reading delivers for `read`, the next bytes read from a file
// that open_for_reading opened, to `out`; `text_mode` keeps what one piece leaves to
// the next. An empty `read`: the file has ended.
void add_as_text(std::string_view read, TextModeReading& text_mode, std::string& out);

// A file opened to be written where it stands: written at offsets, never emptied on
// opening, cut to its length last. A failed call leaves errno set.
class InPlaceFile {
 public:
  InPlaceFile() = default;
  ~InPlaceFile();
  InPlaceFile(const InPlaceFile&) = delete;
  InPlaceFile& operator=(const InPlaceFile&) = delete;
  void hold(std::intptr_t handle);

  // Its length in bytes; nothing when it cannot be told.
  std::optional<uint64_t> size();
  // Writes `bytes` at `offset`: false when not all of them could be written.
  bool write_at(uint64_t offset, std::string_view bytes);
  // Makes it `length` bytes long.
  bool cut_at(uint64_t length);
  // Puts what was written on the disk itself.
  bool sync();

 private:
  std::intptr_t handle_ = -1;  // a descriptor on POSIX, a HANDLE on Windows
};

// Opens the file `name` as it stands for writing, unchanged, only when it is a regular
// file of its own name, reached through no link and with no other name, that is none
// of `others` under another name; otherwise nothing is opened, and it tells what stands
// there (WriteStop::link, own_file and the like).
Written open_in_place(const std::string& name, const std::vector<std::string>& others,
                      InPlaceFile* file);

// True when a plain write of the file `name` would be refused because of the file
// itself: no write permission for the run, or the read-only attribute.
bool is_read_only(const std::string& name);

// A new file that this run is writing, claimed from its making until it has been
// moved into place or removed, so that another run at the same moment never takes it
// for a killed run's leftover. On POSIX the claim is an advisory lock (flock) held on a
// descriptor of its own; on Windows a handle of the file as it was made, which another
// run's opening without sharing (remove_leftover's) does not get past.
class NewFileClaim {
 public:
  NewFileClaim() = default;
  ~NewFileClaim();
  NewFileClaim(const NewFileClaim&) = delete;
  NewFileClaim& operator=(const NewFileClaim&) = delete;
  void hold(std::intptr_t handle);

 private:
  std::intptr_t handle_ = -1;
};

// Opens a new file for writing in text mode; fails, with errno set, when anything has
// the name, a link included (EEXIST), when the folder takes no new file (EACCES or
// EPERM) and when the name is too long (ENAMETOOLONG). With `claim`, the file is
// claimed for this run (see NewFileClaim); it fails with EEXIST when another run has
// taken the name meanwhile. Where the file system has no locks, a file made there is
// not claimed, and no run removes a leftover there.
std::FILE* create_exclusive(const std::string& name, NewFileClaim* claim = nullptr);

// Writes `text` as text mode does; false when not all of it could be written.
bool put_text(std::FILE* file, std::string_view text);

// Makes a file that was just opened for writing write bytes as they are, not in text
// mode: a file whose own line ends are to stay as they are.
void write_as_bytes(std::FILE* file);

// Asks the system to put what was written to the file on the disk itself.
bool sync_to_disk(std::FILE* file);

// Removes the file `name` that this run has made.
void remove_file(const std::string& name);

// Removes what a killed run may have left at `name`, one of the names of new files,
// where that cannot remove anything but the leftover itself and no living run holds
// it: true when it is gone.
bool remove_leftover(const std::string& name);

// The names in the folder of `name` whose own names begin with that of `name`
// followed by kNewFileSuffix, each as `name` is formed (its folder, then the name
// found); none when the folder cannot be listed.
std::vector<std::string> new_files_beside(const std::string& name);

// Gives the new file what the sysop set on the old one, where the platform has it:
// false when the old file's group cannot be kept, so that the board's account could no
// longer read the new one.
bool keep_attributes(std::FILE* file, const std::string& old_name);

enum class Move {
  done,
  // The file in the way may not be replaced, but it may still be written: the board
  // holds it open (Windows), or it is another account's file in a sticky folder.
  refused,
  failed,
};
// True where a move of a link moves the link itself. Windows moves a link of its own
// so, but Wine moves what a host's link leads to, which Windows cannot tell from a
// file: there no link is moved.
bool moves_links_themselves();

// Moves the file `from` over `to` in one step.
Move move_over(const std::string& from, const std::string& to);

enum class FreeMove {
  done,
  taken,        // something has the name already: nothing was moved
  unsupported,  // the file system cannot do it in one step (no hard links on POSIX)
  failed,
};
// Moves the file `from` to `to` in one step only when nothing has that name, never over
// what is there: as a hard link, then the old name removed (on Windows once no other
// program holds the file open without leave to delete, for about a second at most).
FreeMove move_to_free_name(const std::string& from, const std::string& to);

// What replace_text_file would meet at a name that holds no NUL byte.
ReplaceOutlook outlook_of(const std::string& name,
                          const std::vector<std::string>& others);

}  // namespace quorvane::text_file_impl

#endif  // QUORVANE_PLATFORM_TEXT_FILE_IMPL_H_
