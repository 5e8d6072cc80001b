// Starts a built program in a sandbox's folder as a sysop or the nightly event does: no
// input, under limits, as the account asked for; collects what it printed.
#ifndef QUORVANE_E2E_LAUNCH_H_
#define QUORVANE_E2E_LAUNCH_H_

#include <filesystem>
#include <string>
#include <vector>

namespace quorvane::e2e {

struct RunResult {
  int exit_status = -1;
  std::string out;  // standard output, byte for byte
  std::string err;
};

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
  // The day the program's clock shows, set from outside it by the clock shim
  // (e2e/clock_shim.c), natively and for quorvane.exe under Wine: "YYYY-MM-DD", with
  // " HH:MM" or " HH:MM:SS" (noon when no time is given) and " fixed" for a clock that
  // stands still, in the local time of `time_zone`. Empty: the machine's clock.
  std::string date = "";
  // With `date`: the run's time zone (TZ), which Wine takes from it as well.
  std::string time_zone = "UTC";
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
  // that size (a tmpfs), holding what the folder held, with its mode and owner: a disk
  // that fills up. Its files are back in the plain folder afterwards.
  long text_folder_bytes = 0;
  // With `text_folder_bytes`: that file system is mounted read-only.
  bool text_folder_read_only = false;
  // With `text_folder_bytes`: the folder of the sandbox that is made small, when not the
  // text folder.
  std::string small_folder = "board/text";
  // With `text_folder_bytes`: what the folder holds leaves no room at all; a filler
  // takes what is left, and is gone again afterwards.
  bool small_folder_full = false;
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
  // The run is killed (SIGKILL, to all it started) this many milliseconds after its
  // start, if it is still running then; its exit status is then 128 + 9.
  int kill_after_milliseconds = -1;
  // Run under strace with these arguments (its fault injection: a planted kill).
  std::vector<std::string> strace = {};
};

// The command line that starts the program named by the environment variable
// (QUORVANE_PROGRAM or QUORVANE_CHECK_PROGRAM), under Wine for the Windows build.
std::vector<std::string> program_command(const char* program_variable,
                                         const std::vector<std::string>& arguments);

// Runs that program in the sandbox folder `box` as `options` say, and waits for its end.
RunResult launch(const std::filesystem::path& box, const char* program_variable,
                 const std::vector<std::string>& arguments, const RunOptions& options);

}  // namespace quorvane::e2e

#endif  // QUORVANE_E2E_LAUNCH_H_
