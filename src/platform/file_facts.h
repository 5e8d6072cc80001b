// The words of the file seam: what the program is told of a name in the file system and
// of the files it makes. Both sides of the seam speak them: Disk and its users above,
// platform/ below, which RealDisk is built on.
#ifndef QUORVANE_PLATFORM_FILE_FACTS_H_
#define QUORVANE_PLATFORM_FILE_FACTS_H_

#include <string>

namespace quorvane {

// What stands at a name, links followed: nothing, a folder, a regular file, or
// something else (a pipe, a device, a socket).
enum class FileKind { missing, folder, file, other };

// What stands at a name itself, a link there not followed: under Wine a host's link
// counts as a link too.
enum class AtName { nothing, file, folder, link, other };

// What opening a file for reading in text mode finds.
enum class Probe {
  opened,      // it opened, and was closed again
  missing,     // no such file
  unopenable,  // it is there but cannot be opened (no access, a folder, a pipe, ...)
};

// What making a new file did.
enum class Created {
  made,
  taken,  // meanwhile another program made a file of that name that can be read
  failed,
};

// What kept a file from being written, where the file layer can tell it.
enum class WriteStop {
  none,         // it was written
  failed,       // a write, a move or the system failed; nothing more is known
  no_room,      // the disk is full
  size_limit,   // the file size limit of the run's account (ulimit -f) is reached
  read_only,    // a file the run may not write: kept as it is
  no_new_file,  // the folder does not let the run make the new file beside it
  long_name,    // the new file's name is longer than the system takes
  // Replaced whole only (never written in place), and the new file could not take its
  // place: the move over it was refused, or the new file could not keep its group.
  move_refused,
  group_lost,
  // Written where it stands only over a plain file of its own name that is none of the
  // board's or quorvane's own files; what stands there instead:
  nothing_there,  // nothing: there is no old file to write over
  link,           // a link (on Windows also a host's link, which Wine shows as a file)
  second_name,    // a file with another name too (a hard link)
  not_plain,      // no plain file: a folder, a device, a pipe
  own_file,       // one of the board's or quorvane's own files, under another name
  held_open,      // a file that another program holds open and lets no one write
};

// What kept a whole file's bytes from being read.
enum class ReadStop {
  none,       // they were read
  failed,     // it cannot be opened, is no regular file, or a read failed
  held_open,  // another program holds it open without leave to read it (Windows)
};

// What writing a file did.
struct Written {
  WriteStop stop = WriteStop::none;
  std::string
      own_file{};  // with WriteStop::own_file: which one, by the name it was given
  bool ok() const { return stop == WriteStop::none; }
  explicit operator bool() const { return ok(); }
};

// What replacing a file whole would meet at its name as things stand, found without
// changing anything there.
struct ReplaceOutlook {
  enum class At { nothing, file, folder, other };
  At at = At::nothing;     // at the name itself: a link counts as `other`
  bool read_only = false;  // a file the run may not write: it is kept as it is
  // The system moves a file over what stands there: not over a folder, and on Windows
  // not over a device or a pipe (a host's, under Wine).
  bool replaceable = true;
  bool read_only_disk = false;  // the folder is on a file system mounted read-only
  bool no_new_file = false;     // the folder does not let the run make a file there
  bool move_refused = false;    // the folder lets only the file's owner replace it
  bool group_lost = false;      // the run's account is not in the file's group
  // Another program holds the file open without leave to replace it (Windows): the run
  // asks again for about a second, then writes it in place if it may.
  bool held_open = false;
  bool long_name = false;  // the new file's name would be longer than the system takes
  // Where it needs_in_place: a plain file of one name, through no link, writable, and
  // none of the board's other files.
  bool in_place = false;
  // Where it is not `in_place`, what stands there instead (see WriteStop), and for
  // WriteStop::own_file which of the files it is.
  WriteStop not_in_place = WriteStop::none;
  std::string own_file{};
};

// True when replacing the file would have to write it where it stands, if it may: no new
// file can be made beside it, or none may take its place. Only then does an outlook
// tell `in_place`, `not_in_place` and `own_file`.
bool needs_in_place(const ReplaceOutlook& outlook);

// What replacing the file then does: a new file moved into place, the file written
// where it stands, or nothing (it fails, and the file is as it was). The same steps as
// the replacing's own, in the same order.
enum class ReplaceWay { moved, in_place, none };
ReplaceWay replace_way(const ReplaceOutlook& outlook);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_FILE_FACTS_H_
