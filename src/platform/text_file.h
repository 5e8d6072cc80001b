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

#include "platform/file_facts.h"
#include "platform/text_mode.h"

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
  std::unique_ptr<char[]> read_;  // the bytes of one read, made at the first
  bool ended_ = false;
};

// Creates `name` holding `text`, whole or not at all. The name must be free: an
// existing file or a link there, even a dangling one, is never opened or replaced. The
// text goes into a new file of its own beside it (named and claimed as
// replace_text_file's are), which is given the name in one step only while the name is
// free, so that no one ever reads the file half written; where the file system cannot
// do that step, the file is made at its name and written there, and removed again when
// it could not be written whole.
Created create_text_file(const std::string& name, std::string_view text);

// Replaces the file `name` with one that holds `text`, whole or not at all: the text
// goes into a new file of its own beside it, which is on disk before it is moved over
// `name` in one step. A link at `name` is replaced, not written through. A file that
// the run may not write (no write permission, the read-only attribute) is kept.
//
// The new file's names: see new_file_name. Before it makes its new file, a run removes
// every leftover of a killed run at these names; then it takes the first of them that
// is free, passing over what it may not remove: a folder, another run's new file, and
// on Windows whatever is not a plain file of its own name. A run holds its new file
// from its making until it is moved into place or removed (POSIX: an advisory lock;
// Windows: the handle it was made with, which shares no writing), so that another run
// at the same moment never takes it for a leftover. Removing a leftover never removes
// anything else: a link goes itself, and on Windows, where under Wine a host's link
// looks like the file it leads to, only a file whose final path is its own name's is
// removed (on a Windows without GetFinalPathNameByHandle, none is).
//
// The new file gets the old one's permission bits and, on POSIX, its group (and, as
// root, its owner): where the run's account is not in that group, the screen is
// written in place, so that the board's account can still read it.
//
// Only where the move cannot be made is `name` written in place: when the folder does
// not let the new file be made, on Windows when the board holds the file open, and on
// POSIX when the folder forbids replacing another account's file (a sticky folder).
// That write is made only to a regular file of its own name (no link, on Windows
// compared by the final path of what was opened, and no second name) that is none of
// `board_files` (the board's and quorvane's own files), and it keeps the old text on a
// full disk: the part of the new text beyond the old length is written first, at the
// old end, and is on disk before the first old byte is overwritten; the file is cut to
// its new length last. A run killed during that write can leave the file torn.
//
// What it did: written, or why not (see WriteStop); the old file is then as it was,
// unless an in-place write failed halfway.
Written replace_text_file(const std::string& name, std::string_view text,
                          const std::vector<std::string>& board_files = {});

// The same for a file whose bytes are written as they are, not in text mode: a file of
// the sysop's whose own line ends stay. Only ever replaced whole: where the new file
// cannot be made or cannot take the name, nothing is written.
Written replace_file_bytes(const std::string& name, std::string_view bytes);
constexpr std::string_view kNewFileSuffix = ".quorvane-new";

// What replace_text_file would meet at `name` as things stand, found without changing
// anything there. Only on Windows does finding out whether the folder takes a new file
// take making one, of the run's own names, and removing it at once.
ReplaceOutlook replace_outlook(const std::string& name,
                               const std::vector<std::string>& board_files = {});

// The first of `names` that is the file at `name` (a link there followed) under another
// name, the same file of the same disk; nothing where none is, or nothing stands there.
std::optional<std::string> same_file_among(const std::string& name,
                                           const std::vector<std::string>& names);

// What stands at `name` itself: a link there is not followed, and on Windows a host's
// link under Wine, which looks like the file it leads to, is told by its final path.
AtName at_name(const std::string& name);

// Moves what stands at `from` to `to` in one step, the same file or folder under its
// new name (a link moved itself, never what it leads to), in place of a file or link
// at `to`, never written through one: false when it could not be moved, and both names
// are as they were, except that for a folder moved over a file or link, which the
// system does not do in one step, that file or link is removed first. On Windows a link
// at `from` is never moved (see moves_links_themselves).
bool move_aside(const std::string& from, const std::string& to);

// The name of the new file for `name` at `index`, from 0 up: the suffix alone, then the
// suffix followed by the index. There is no last one.
std::string new_file_name(const std::string& name, int index);

// True for a name that ends as the new files' names do: the suffix, then digits or
// nothing, A-Z in either case. A run takes such a file beside one it writes for a
// killed run's leftover, and removes it.
bool ends_as_new_file_name(std::string_view name);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_TEXT_FILE_H_
