// bench_template_memory: the peak memory and the time of a whole quorvane run on a
// large template cut at chunk size 1, the size that makes the most chunks, or with
// --fields, under Set FIELDS "fixed", read piece by piece and filled in one pass.
//
//   bench_template_memory MEGABYTES [--fields] PROGRAM            (the native build)
//   bench_template_memory MEGABYTES [--fields] wine QUORVANE.EXE  (the Windows build)
//
// It writes a program folder with the template, config.cfg and a board of five users
// into the system's temporary folder, runs the program there, and prints the exit
// status, the seconds and the largest resident memory of the run (the kernel's count
// for the program's process, Wine's included).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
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

}  // namespace

int main(int argc, char** argv) {
  const bool fields = argc > 2 && std::string(argv[2]) == "--fields";
  if (argc < (fields ? 4 : 3)) {
    std::fprintf(stderr,
                 "usage: bench_template_memory MEGABYTES [--fields] PROGRAM "
                 "[ARGUMENT...]\n");
    return 2;
  }
  const std::size_t megabytes = std::stoul(argv[1]);
  std::vector<std::string> command(argv + (fields ? 3 : 2), argv + argc);
  const bool windows = fs::path(command.back()).extension() == ".exe";
  for (std::string& word : command) {
    if (word.find('/') != std::string::npos) word = fs::absolute(word).string();
  }

  const fs::path folder = fs::temp_directory_path() / "quorvane-bench-memory";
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
  const auto screen = fs::file_size(folder / "board/text/topstat1.ans");
  std::printf(
      "template %zu MB, %s: exit status %d, %.1f s, peak %ld MB, "
      "screen %ju bytes\n",
      megabytes, fields ? "fixed fields, in one pass" : "chunk size 1",
      WIFEXITED(status) ? WEXITSTATUS(status) : -1, took.count(), usage.ru_maxrss / 1024,
      static_cast<uintmax_t>(screen));
  fs::remove_all(folder);
  return 0;
}
