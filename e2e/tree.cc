// The sandbox as it stands, to tell what a run changed.
#include "e2e/tree.h"

#include <sys/stat.h>

#include <sstream>

#include "e2e/cases.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {

// Renders one side of a difference for a person to read: the type letter, the mode in octal, and
// at most the first 40 bytes, with the full size added when there are more.
std::string describe(const Snapshot& names, const std::string& name) {
  auto it = names.find(name);
  if (it == names.end()) return "nothing";
  const Entry& entry = it->second;
  std::ostringstream out;
  out << entry.type << " mode " << std::oct << entry.mode << std::dec << " \"";
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7f: 0xdb gives 13 and 11,
  // printed as \xdb.
  for (unsigned char c : entry.bytes.substr(0, 40)) {
    if (c >= ' ' && c < 0x7f) {
      out << c;
    } else {
      out << "\\x"
          << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
    }
  }
  out << "\"";
  if (entry.bytes.size() > 40) out << "... (" << entry.bytes.size() << " bytes)";
  return out.str();
}

// umask can only be read by setting it, so the second call puts the old mask back at once. A mask
// of 022 gives 0644.
unsigned default_mode() {
  const mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

Snapshot snapshot(const Sandbox& box) {
  Snapshot names;
  for (const auto& item : fs::recursive_directory_iterator(box.dir())) {
    struct stat info {};
    if (lstat(item.path().c_str(), &info) != 0) continue;
    Entry entry;
    entry.mode = info.st_mode & 07777;
    if (S_ISREG(info.st_mode)) {
      entry.type = 'f';
      // Only regular files are read, since opening a pipe could block and a device might never
      // end.
      entry.bytes = read_file(item.path());
    } else if (S_ISLNK(info.st_mode)) {
      entry.type = 'l';
      entry.bytes = fs::read_symlink(item.path()).string();
    } else {
      entry.type = S_ISDIR(info.st_mode)    ? 'd'
                   : S_ISFIFO(info.st_mode) ? 'p'
                   : S_ISSOCK(info.st_mode) ? 's'
                   : S_ISCHR(info.st_mode)  ? 'c'
                                            : 'b';
    }
    names[fs::relative(item.path(), box.dir()).string()] = entry;
  }
  return names;
}

std::string differences(const Snapshot& expected, const Snapshot& actual) {
  // The union of both sides' names, in sorted order, so that a name missing from either one is
  // reported too.
  std::map<std::string, bool> names;
  for (const auto& [name, entry] : expected) names[name] = true;
  for (const auto& [name, entry] : actual) names[name] = true;
  std::string out;
  for (const auto& [name, unused] : names) {
    auto want = expected.find(name), got = actual.find(name);
    if (want != expected.end() && got != actual.end() && want->second == got->second)
      continue;
    out += name + ": expected " + describe(expected, name) + ", found " +
           describe(actual, name) + "\n";
  }
  return out;
}

void put_screen(Snapshot& names, const std::string& name, const std::string& bytes) {
  auto it = names.find(name);
  // Only a regular file passes its mode on; a link or other type at the name is replaced by a file
  // with the default mode.
  const bool kept = it != names.end() && it->second.type == 'f';
  names[name] = Entry{'f', bytes, kept ? it->second.mode : default_mode()};
}

std::string screen_record(const Sandbox& box, const std::vector<std::string>& screens) {
  std::string bytes =
      "Quorvane's record of the screens it has written; only quorvane changes this "
      "file.\r\n";
  for (const std::string& screen : screens) bytes += box.program_name(screen) + "\r\n";
  return bytes;
}

void put_screen_record(Snapshot& names, const Sandbox& box,
                       const std::vector<std::string>& screens,
                       const std::string& folder) {
  const std::string record = folder.empty() ? "screens.dat" : folder + "/screens.dat";
  // With no screens this is just the heading line, the start of a new record.
  std::string bytes = screen_record(box, {});
  if (const auto it = names.find(record); it != names.end()) bytes = it->second.bytes;
  for (const std::string& screen : screens) {
    const std::string line = box.program_name(screen) + "\r\n";
    // The leading newline ties the match to a whole line, so a name that is merely the tail of a
    // longer one does not count as present. The heading's own line end serves the first name, and
    // a screen listed twice is added once.
    if (bytes.find("\n" + line) == std::string::npos) bytes += line;
  }
  put_screen(names, record, bytes);
}

}  // namespace quorvane::e2e
