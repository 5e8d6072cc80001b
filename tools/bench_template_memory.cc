// bench_template_memory: the peak memory and the time of a whole quorvane run on a
// large template cut at chunk size 1, the size that makes the most chunks, or with
// --fields, under Set FIELDS "fixed", read piece by piece and filled in one pass.
//
//   bench_template_memory MEGABYTES [--fields] PROGRAM            (the native build)
//   bench_template_memory MEGABYTES [--fields] wine QUORVANE.EXE  (the Windows build)
//   bench_template_memory --check SMALL LARGE PROGRAM
//
// It writes a program folder with the template, config.cfg and a board of five users
// into the system's temporary folder, runs the program there, and prints the exit
// status, the seconds and the largest resident memory of the run (the kernel's count
// for the program's process, Wine's included).
//
// With --check it makes two runs under fixed fields, with templates of SMALL and LARGE
// megabytes, and fails when the larger run's peak exceeds the smaller's by more than
// its larger screen needs (the screen with its quarter of room to grow) and 1 MB: the
// screen is held whole, the template must not be.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "testing/user_file_writer.h"

namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// ANSI art of about `bytes` bytes: blocks, colours and CR LF line ends, with tokens.
std::string template_of(std::size_t bytes) {
  const std::string line =
      "\x1b[1;33m\xdb\xdb\xb2\xb1\xb0\x1b[0m $UN1 $UF1 \x1b[1;36m\xb0\xb1\xb2\xdb\xdb"
      "\x1b[0m top uploaders of the board \xfe $DN1\r\n";
  std::string art;
  art.reserve(bytes + line.size());
  while (art.size() < bytes) art += line;
  return art;
}

struct Run {
  int status = -1;
  double seconds = 0;
  long peak_kb = 0;
  std::uintmax_t screen_bytes = 0;
};

Run run_once(std::size_t megabytes, bool fields, std::vector<std::string> command) {
  const bool windows = fs::path(command.back()).extension() == ".exe";
  for (std::string& word : command) {
    if (word.find('/') != std::string::npos) word = fs::absolute(word).string();
  }
  // A folder of its own: other runs may share the temporary folder.
  const fs::path folder =
      fs::temp_directory_path() / ("quorvane-bench-memory-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "board/data");
  fs::create_directories(folder / "board/text");
  write_file(folder / "topud.ans", template_of(megabytes << 20));
  write_file(folder / "toppc.ans", "$CN1 $CA1\r\n");
  write_file(folder / "config.cfg", std::string("Set PATH \"board") +
                                        (windows ? "\\" : "/") +
                                        "\"\r\nSet TOPUD \"1\"\r\nSet TOPPC \"1\"\r\n" +
                                        (fields ? "Set FIELDS \"fixed\"\r\n" : ""));
  std::vector<quorvane::UserFields> users;
  for (int i = 1; i <= 5; ++i)
    users.push_back({.name = "User " + std::to_string(i), .downloads = 10, .uploads = i});
  quorvane::write_users_file((folder / "board/data/users.dat").string(), users);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    std::vector<char*> words;
    for (std::string& word : command) words.push_back(word.data());
    words.push_back(nullptr);
    execvp(words[0], words.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  Run run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.seconds = took.count();
  run.peak_kb = usage.ru_maxrss;
  std::error_code missing;
  run.screen_bytes = fs::file_size(folder / "board/text/topstat1.ans", missing);
  if (missing) run.screen_bytes = 0;
  fs::remove_all(folder);
  return run;
}

void print(std::size_t megabytes, bool fields, const Run& run) {
  std::printf(
      "template %zu MB, %s: exit status %d, %.1f s, peak %ld MB, "
      "screen %ju bytes\n",
      megabytes, fields ? "fixed fields, in one pass" : "chunk size 1", run.status,
      run.seconds, run.peak_kb / 1024, run.screen_bytes);
}

// The two runs of --check; its exit status.
int check(std::size_t small, std::size_t large, const std::vector<std::string>& command) {
  const Run first = run_once(small, true, command);
  const Run second = run_once(large, true, command);
  print(small, true, first);
  print(large, true, second);
  if (first.status != 0 || second.status != 0 || first.screen_bytes == 0 ||
      second.screen_bytes <= first.screen_bytes) {
    std::printf("FAIL: a run did not complete with its screen\n");
    return 1;
  }
  const long grown_kb = second.peak_kb - first.peak_kb;
  const auto screen_kb =
      static_cast<long>((second.screen_bytes - first.screen_bytes) / 1024);
  const long allowed_kb = screen_kb / 4 * 5 + 1024;
  std::printf("peak grew by %ld KB, the screen by %ld KB: at most %ld KB allowed\n",
              grown_kb, screen_kb, allowed_kb);
  if (grown_kb > allowed_kb) {
    std::printf("FAIL: the larger template is held in memory beside its screen\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::string(argv[1]) == "--check")
    return check(std::stoul(argv[2]), std::stoul(argv[3]),
                 std::vector<std::string>(argv + 4, argv + argc));
  const bool fields = argc > 2 && std::string(argv[2]) == "--fields";
  if (argc < (fields ? 4 : 3)) {
    std::fprintf(stderr,
                 "usage: bench_template_memory MEGABYTES [--fields] PROGRAM "
                 "[ARGUMENT...]\n"
                 "       bench_template_memory --check SMALL LARGE PROGRAM "
                 "[ARGUMENT...]\n");
    return 2;
  }
  const std::size_t megabytes = std::stoul(argv[1]);
  print(megabytes, fields,
        run_once(megabytes, fields,
                 std::vector<std::string>(argv + (fields ? 3 : 2), argv + argc)));
  return 0;
}
