// Files in text mode, as the Windows runtime has them: reading gives CR LF as LF, keeps
// a lone CR and ends at the first 0x1A; writing turns every LF into CR LF.
#ifndef QUORVANE_PLATFORM_TEXT_FILE_H_
#define QUORVANE_PLATFORM_TEXT_FILE_H_

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/file_facts.h"
#include "disk/text_mode.h"

namespace quorvane {

// Every function here refuses a name that holds a NUL byte, as a file that cannot be
// opened: the system would take the name as ending there, which names another file.

// What opening a file for reading in text mode finds.
Probe probe_text_file(const std::string& name);

// The whole of a text file as text-mode reading delivers it; nothing when the file
// cannot be opened or a read fails. Only a regular file is read: a pipe, a device or a
// folder at the name is refused at once.
std::optional<std::string> read_text_file(const std::string& name);

// A text file read piece by piece, each piece as text-mode reading delivers it, so that
// a large file is never held whole; opened as read_text_file opens one.
class TextFilePieces {
 public:
  // Nothing when the file cannot be opened.
  static std::unique_ptr<TextFilePieces> open(const std::string& name);
  ~TextFilePieces();
  TextFilePieces(const TextFilePieces&) = delete;
  TextFilePieces& operator=(const TextFilePieces&) = delete;

  // The file's next characters in place of what `piece` held: empty at its end. False
  // when a read fails.
  bool next(std::string& piece);

 private:
  explicit TextFilePieces(std::FILE* file) : file_(file) {}
  std::FILE* file_;
  TextModeReading text_mode_;
  std::string read_;
  bool ended_ = false;
};

// Creates `name` holding `text`, whole or not at all. The name must be free: an
// existing file or a link there, even a dangling one, is never opened or replaced. The
// text goes into a new file of its own beside it (named as replace_text_file's are),
// which is given the name in one step only while the name is free, so that no one ever
// reads the file half written; where the file system cannot do that step, the file is
// made at its name and written there, and removed again when it could not be written
// whole.
Created create_text_file(const std::string& name, std::string_view text);

// Replaces the file `name` with one that holds `text`, whole or not at all: the text
// goes into a new file of its own beside it, which is on disk before it is moved over
// `name` in one step. A link at `name` is replaced, not written through. A file that
// the run may not write (no write permission, the read-only attribute) is kept.
//
// The new file takes the first of the names `name` + kNewFileSuffix, then the same
// followed by 1 to 9, that is free. On POSIX a leftover of a killed run at one of these
// names is removed and its name taken, unless it is a folder, or a file that another
// run at the same moment is still writing (each run holds an advisory lock on its new
// file until it has been moved into place); the Windows build removes nothing that it
// has not made in this run, since a link there cannot be told from a file under Wine
// and removing it would remove what it points to.
//
// The new file gets the old one's permission bits and, on POSIX, its group (and, as
// root, its owner): where the run's account is not in that group, the screen is
// written in place, so that the board's account can still read it.
//
// Only where the move cannot be made is `name` written in place: when the folder does
// not let the new file be made, on Windows when the board holds the file open, and on
// POSIX when the folder forbids replacing another account's file (a sticky folder).
// That write is made only to a regular file with no other name, reached through no
// link. False on any failure; the old file is then as it was, unless the in-place write
// itself failed halfway.
//
// `board_files` are the other files of the board that the run knows (users.dat, its
// settings, its templates): the screen is never written in place over one of them
// reached by another name, as under Wine a host's link at the screen's name is, which
// Windows programs cannot tell from the file it leads to.
bool replace_text_file(const std::string& name, std::string_view text,
                       const std::vector<std::string>& board_files = {});

// The same for a file whose bytes are written as they are, not in text mode: a file of
// the sysop's whose own line ends stay.
bool replace_file_bytes(const std::string& name, std::string_view bytes);
constexpr std::string_view kNewFileSuffix = ".quorvane-new";
constexpr int kNewFileNames = 10;

// What replace_text_file would meet at `name` as things stand, found without changing
// anything there. Only on Windows does finding out whether the folder takes a new file
// take making one, of the run's own names, and removing it at once.
ReplaceOutlook replace_outlook(const std::string& name,
                               const std::vector<std::string>& board_files = {});

// The name of the new file for `name`, from index 0 to kNewFileNames - 1: the suffix
// alone, then the suffix followed by 1 to 9.
std::string new_file_name(const std::string& name, int index);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_TEXT_FILE_H_
