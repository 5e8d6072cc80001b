// A sandbox per case, its board, and its files' names as the program forms them.
#include "e2e/sandbox.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "e2e/build.h"
#include "e2e/cases.h"
#include "e2e/checks.h"

namespace quorvane::e2e {

namespace fs = std::filesystem;

namespace {

// Removes everything in the folder open as `folder`, however deep: by names relative
// to each folder, opened on the way down, so that no path grows past what a system call
// takes. Folders that fault tests made read-only are opened up first.
void empty_folder(int folder) {
  std::vector<std::string> names;
  // closedir also closes the descriptor that the listing was opened on, so it gets a duplicate;
  // `folder` stays open for the calls below and for the caller to close. The names are all
  // gathered first, so that nothing is removed while the folder is still being read.
  if (DIR* listing = fdopendir(dup(folder))) {
    while (dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  for (const std::string& name : names) {
    struct stat info {};
    // A link is looked at itself, not what it points to, so a link to a folder goes to the plain
    // unlinkat below and its target keeps its contents.
    if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      fchmodat(folder, name.c_str(), 0700, 0);
      int inner = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
      if (inner >= 0) {
        empty_folder(inner);
        close(inner);
      }
      // AT_REMOVEDIR takes only an empty folder, hence the recursion before it.
      unlinkat(folder, name.c_str(), AT_REMOVEDIR);
    } else {
      unlinkat(folder, name.c_str(), 0);
    }
  }
}

// A name as the Windows build writes it: backslashes between its parts.
std::string with_backslashes(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

// Runs a program in the folder and checks what every run is checked for.
RunResult run_in(const fs::path& dir, const char* program_variable,
                 const std::vector<std::string>& arguments, const RunOptions& options,
                 bool quiet) {
  // Made before the launch and asked after it, since whether a run changed a file can only be told
  // against what stood there earlier.
  const AfterRun after(dir);
  RunResult result = launch(dir, program_variable, arguments, options);
  after.check(result, options, quiet);
  return result;
}

}  // namespace

Sandbox::Sandbox() {
  const fs::path parent = scratch_folder();
  fs::create_directories(parent);
  // mkdtemp writes the name it chose over the six X's, so the pattern must be a string of our own
  // that it may change.
  std::string pattern = (parent / "quorvane-e2e-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Sandbox::~Sandbox() {
  // A folder cannot remove itself through its own descriptor, so empty_folder clears what is
  // inside and rmdir then takes the folder by its path.
  int folder = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (folder >= 0) {
    empty_folder(folder);
    close(folder);
  }
  rmdir(dir_.c_str());
}

void Sandbox::write(const std::string& name, const std::string& bytes) {
  fs::path file = dir_ / name;
  fs::create_directories(file.parent_path());
  // Binary mode keeps the bytes as given, CR LF included, and an existing file is replaced whole.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Sandbox::read(const std::string& name) const {
  return read_file(dir_ / name);
}

bool Sandbox::exists(const std::string& name) const {
  std::error_code error;
  // Asks about the name itself, so a link whose target is gone still counts as there; an error
  // gives false instead of an exception.
  return fs::exists(fs::symlink_status(dir_ / name, error));
}

// Call it once the program folder has its templates, since they are copied from there. `folder`
// must be a single name: the PATH climbs just one level.
void Sandbox::quorvane_folder(const std::string& folder, const std::string& lines) {
  make_folder(folder);
  // PATH from the folder: the one above it, then the board's.
  const std::string board = path_setting("board");
  // The last character of "board/" is the platform's separator, so PATH becomes "../board/", or
  // "..\board\" for the Windows build.
  write(folder + "/config.cfg", "Set PATH \".." + board.substr(board.size() - 1) + board +
                                    "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n" +
                                    lines);
  for (const char* name : {"topud.ans", "toppc.ans"})
    write(folder + "/" + name, read(name));
}

void Sandbox::make_folder(const std::string& name) {
  fs::create_directories(dir_ / name);
}

void Sandbox::make_board(const std::vector<UserFields>& users, bool text_folder) {
  write("board/data/users.dat", users_file_bytes(users));
  if (text_folder) make_folder("board/text");
}

// A flag that is false skips its part but removes nothing that an earlier call laid out.
void Sandbox::standard_board(const Board& board) {
  if (board.users_file) write("board/data/users.dat", users_file_bytes(board.users));
  if (board.text_folder) make_folder("board/text");
  if (board.config) write_config(board.topud, board.toppc);
  write("topud.ans", board.topud_template);
  write("toppc.ans", board.toppc_template);
}

std::string Sandbox::path_setting(const std::string& folder) const {
  return folder + (on_win32() ? "\\" : "/");
}

void Sandbox::write_config(int topud, int toppc) {
  write("config.cfg", "# test board\r\nSet PATH \"" + path_setting("board") +
                          "\"\r\nSet TOPUD \"" + std::to_string(topud) +
                          "\"\r\nSet TOPPC \"" + std::to_string(toppc) + "\"\r\n");
}

void Sandbox::write_unreadable_config(bool as_folder) {
  if (as_folder) {
    make_folder("config.cfg");
  } else {
    write_config(66, 70);
    // Access goes last, because the file has to be opened for writing first.
    fs::permissions(dir_ / "config.cfg", fs::perms::none);
  }
}

std::string Sandbox::program_name(const std::string& name) const {
  if (!on_win32()) return (dir_ / name).string();
  return wine_name((dir_ / name).string());
}

// For the Windows build "text/topstat1.ans" gives "board\text\topstat1.ans"; otherwise it is
// "board/text/topstat1.ans".
std::string Sandbox::board_name(const std::string& relative) const {
  const std::string name = path_setting("board") + relative;
  return on_win32() ? with_backslashes(name) : name;
}

RunResult Sandbox::run(const std::vector<std::string>& arguments,
                       const RunOptions& options) {
  // `quiet` is true only for the host's own build of the program; run_check passes false on both.
  return run_in(dir_, "QUORVANE_PROGRAM", arguments, options, !on_win32());
}

RunResult Sandbox::run_check(const std::vector<std::string>& arguments,
                             const RunOptions& options) {
  return run_in(dir_, "QUORVANE_CHECK_PROGRAM", arguments, options, false);
}

std::string wine_name(const std::string& host_name) {
  // "/tmp/a.ans" becomes "Z:\tmp\a.ans", as Wine maps drive Z: to the host's root by default.
  return with_backslashes("Z:" + host_name);
}

std::string default_users_name() {
  return on_win32() ? "C:\\mystic\\data\\users.dat" : "C:\\mystic\\data/users.dat";
}

}  // namespace quorvane::e2e
