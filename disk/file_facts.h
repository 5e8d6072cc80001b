// The words of the file seam: what the program is told of a name in the file system and
// of the files it makes. Both sides of the seam speak them: Disk and its users above,
// platform/ below, which RealDisk is built on.
#ifndef QUORVANE_DISK_FILE_FACTS_H_
#define QUORVANE_DISK_FILE_FACTS_H_

namespace quorvane {

// What stands at a name, links followed: nothing, a folder, a regular file, or
// something else (a pipe, a device, a socket).
enum class FileKind { missing, folder, file, other };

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
  bool in_place = false;        // a plain file of one name, through no link, writable,
                                // and none of the board's other files
};

// What replacing the file then does: a new file moved into place, the file written
// where it stands, or nothing (it fails, and the file is as it was). The same steps as
// the replacing's own, in the same order.
enum class ReplaceWay { moved, in_place, none };
ReplaceWay replace_way(const ReplaceOutlook& outlook);

}  // namespace quorvane

#endif  // QUORVANE_DISK_FILE_FACTS_H_
