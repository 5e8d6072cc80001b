// Runs the built quorvane the way a sysop does: in a folder of its own, no input.
#ifndef QUORVANE_E2E_PROGRAM_H_
#define QUORVANE_E2E_PROGRAM_H_

#include <termios.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/user_file_writer.h"

namespace quorvane::e2e {

struct RunResult {
  int exit_status = -1;
  std::string out;  // standard output, byte for byte
  std::string err;
};

// True for quorvane.exe under Wine, false for the native build.
bool on_win32();

// The name under which a Windows program started by Wine sees a file of the host.
std::string wine_name(const std::string& host_name);

// A table case's words as a test's name: "a read-only screen" gives "AReadOnlyScreen".
std::string test_name(const std::string& words);

// `text`, `times` times over.
std::string repeat(const std::string& text, int times);

// A file's bytes as they are; empty when it cannot be read.
std::string read_file(const std::filesystem::path& file);

// Real BBS art from Debian's ansilove package, to put tokens in.
inline constexpr char kAnsiloveExamples[] = "/usr/share/doc/ansilove/examples/";
// The bytes of one of them, by its name under kAnsiloveExamples.
std::string ansilove_example(const std::string& name);

// The version the build says the program has (CMake's project version).
std::string version();

// The console text a program of this platform prints for `text`: line ends as CR LF
// under the Windows runtime.
std::string console(const std::string& text);

// The banner with the empty line after it.
std::string banner();

// What a fatal error's pause prints when no key can be read.
std::string pause_text();

// How a fatal error about a file ends the console output: its message, a line end,
// the pause.
std::string stopped_with(const std::string& message);

// Conditions a run is put under; most are for fault tests of the native build.
struct RunOptions {
  // Started in a folder that is removed before the program runs.
  bool vanished_folder = false;
  // Files may grow to this many bytes at most; writing past it fails. Left at -1, the
  // limit is a few MB above the largest screen the sandbox's templates can make.
  long file_size_limit = -1;
  // The most memory, in bytes, that the program may take.
  long memory_limit = -1;
  // Loaded into the program before its own libraries (a test shim).
  const char* preload = nullptr;
  // The PATH the program sees, when not the test's own.
  const char* path_variable = nullptr;
  // Run as a user without privileges: as root, the sandbox is handed to `nobody` and the
  // program runs as that user (Wine in nobody's own prefix), so that file modes hold as
  // they do for a sysop.
  bool unprivileged = false;
  // With `unprivileged`, as root: the files keep their owners, for a test of what
  // another account's files do to a run as `nobody`.
  bool keep_owners = false;
  // With `unprivileged`, as root: the groups that `nobody` is in for the run, beside its
  // own.
  std::vector<unsigned> groups = {};
  // With a size in bytes, the board's text folder is, for the run, a file system of
  // that size (a tmpfs), holding what the folder held: a disk that fills up. Its files
  // are back in the plain folder afterwards.
  long text_folder_bytes = 0;
  // With `text_folder_bytes`: that file system is mounted read-only.
  bool text_folder_read_only = false;
  // Standard output is a pipe whose reading end is already closed: a console that
  // has gone away.
  bool closed_stdout = false;
  // Standard input is closed, so that the first file the program opens gets
  // descriptor 0.
  bool closed_stdin = false;
  // A run that takes longer than this has hung.
  int time_limit_seconds = 600;
  // users.dat may be gone, or no longer a file, after the run: a shim took it away.
  bool users_may_vanish = false;
  // config.cfg may have changed after the run: quorvane-check --fix writes it.
  bool config_may_change = false;
  // NAME=VALUE entries set for the program on top of the test's own environment.
  std::vector<std::string> environment = {};
  // The folder the program starts in, relative to the sandbox's, when not the
  // sandbox's own; entered one name at a time, so that it may be deeper than a path
  // can name.
  std::string folder = "";
  // When given, the program is copied to this folder of the sandbox and started from
  // there, as a sysop's copy in the folder of its own files.
  std::string program_folder = "";
};

// True when a test can give a run a small text folder: as root (mounted for every
// process, Wine's server included), or natively where `unshare -rm` works.
bool can_use_small_disk();

// True when a test can run the program as a user whom file modes stop: the tests are
// not root, or they are root and the program runs as `nobody`: natively, or under Wine
// once nobody's own prefix is there (CTest's test wine_prefix_nobody makes it).
bool can_run_unprivileged();

// What Sandbox::standard_board lays out: a program folder whose config.cfg points at
// board/, both templates, and the board with its users.
struct Board {
  std::vector<UserFields> users = {{.name = "Ann", .calls = 4, .uploads = 3}};
  // board/data/users.dat holds `users`; without it, board/data/ is not made either.
  bool users_file = true;
  bool text_folder = true;
  // config.cfg's chunk sizes; without `config`, there is no config.cfg.
  bool config = true;
  int topud = 66;
  int toppc = 70;
  std::string topud_template = "$UN1\r\n";
  std::string toppc_template = "$CN1\r\n";
};

// A fresh temporary folder holding the program's folder: config.cfg, the templates and
// the board under board/. Removed again at the end of the test.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  void write(const std::string& name, const std::string& bytes);
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  void make_folder(const std::string& name);

  // The board under board/: data/users.dat and, with `text_folder`, text/.
  void make_board(const std::vector<UserFields>& users, bool text_folder = true);
  // A config.cfg with CR LF line ends that points at board/.
  void write_config(int topud, int toppc);
  // A config.cfg that is there but cannot be read: a folder of that name, or a file
  // without read access (which stops only an unprivileged run).
  void write_unreadable_config(bool as_folder);
  // The board, config.cfg and the templates as `board` says.
  void standard_board(const Board& board = {});
  // The "Set PATH" value for a folder of the sandbox, as the program's platform writes
  // it.
  std::string path_setting(const std::string& folder) const;
  // A name in the sandbox as the program sees it in its messages.
  std::string program_name(const std::string& name) const;
  // A board file name as the program forms it from path_setting("board").
  std::string board_name(const std::string& relative) const;

  // Runs the program in the folder. Checks afterwards that users.dat is unchanged, and
  // config.cfg too unless it was missing.
  RunResult run(const std::vector<std::string>& arguments = {},
                const RunOptions& options = {});

  // Runs quorvane-check in the folder, with the same checks afterwards.
  RunResult run_check(const std::vector<std::string>& arguments,
                      const RunOptions& options = {});

  // The command line that starts the program named by the environment variable
  // (QUORVANE_PROGRAM or QUORVANE_CHECK_PROGRAM), under Wine for the Windows build.
  static std::vector<std::string> command(const char* program_variable,
                                          const std::vector<std::string>& arguments);

 private:
  RunResult run_program(const char* program_variable,
                        const std::vector<std::string>& arguments,
                        const RunOptions& options);

  std::filesystem::path dir_;
};

// The message of a run that cannot read users.dat, named as the run forms it from PATH.
std::string users_unreadable(const std::string& users_name);

// The console output of a complete run with config.cfg present.
std::string completed_output();

// The line a run prints after writing a screen on which `count` tokens of its report
// still stand.
std::string tokens_left_line(const std::string& template_name, int count,
                             const std::string& screen_name, int chunk_size);

// A program running in a sandbox folder with a pseudo-terminal as its console, as on
// a sysop's screen (native build only).
class Terminal {
 public:
  // `environment` entries are NAME=VALUE, set on top of the test's own. With
  // `raw_output`, the terminal passes the program's bytes as they are (no LF to CR LF).
  // `least_read` is the terminal's "min" (stty min): how few characters a read without
  // line mode waits for.
  Terminal(const Sandbox& box, const std::vector<std::string>& command,
           const std::vector<std::string>& environment = {}, bool raw_output = false,
           int least_read = 1);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Reads until the screen shows `text` or `seconds` pass; gives all read so far.
  std::string read_until(const std::string& text, double seconds = 20);
  // Types the keys.
  void type(const std::string& keys);
  // True while the program has not ended.
  bool running();
  // Waits for the end (reading all output); gives the exit status, -1 after a hang.
  int finish(double seconds = 20);
  const std::string& screen() const { return screen_; }
  // The terminal's mode as it is now, as the program left it once it has ended.
  termios mode() const;

 private:
  void read_available(int milliseconds);

  int master_ = -1;
  // Kept open here too, so that the terminal and its mode outlive the program.
  int slave_ = -1;
  int child_ = -1;
  int status_ = -1;
  bool ended_ = false;
  std::string screen_;
};

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_PROGRAM_H_
