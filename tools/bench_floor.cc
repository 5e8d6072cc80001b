// bench_floor: times whole quorvane runs against io_floor, the reads of users.dat that a
// run must make and nothing else, on the same boards, and gives each run's peak memory.
//
//   bench_floor [--pairs N] [--users N,N,...] [--with LINE]... FLOOR [ARG...]
//               -- PROGRAM [ARG...] [-- PROGRAM [ARG...]]...
//   bench_floor --board USERS FOLDER
//
//   build/native/bench_floor build/native/io_floor -- build/native/quorvane
//   build/native/bench_floor --users 1000,10000 wine build/win32/io_floor.exe
//       -- wine build/win32/quorvane.exe -- wine /tmp/old/build/win32/quorvane.exe
//
// For each board size (default 1,000, 10,000 and 100,000 users) it writes a program
// folder into the system's temporary folder: config.cfg, two small templates and a
// board of users with distinct names, random counts and about one in ten at level 200
// or above. In that folder it runs one round untimed, then N rounds (default 5) one
// after the other: in each, the floor on the board's users.dat and each program once,
// every round starting one further along that list, so that all meet the same load
// and none always follows the same one. Each --with LINE adds a run of the first
// program with config.cfg holding LINE as well (config.cfg is written anew before
// every run); a quoted name ending in ".ans" in such a line gets a template in the
// folder that holds every token of every place of the four rankings and the board's
// totals. For each run it prints the median seconds, their ratio to the floor's and
// to the first program's, the median of its ratios to the floor and to the first
// program in the same round, and the largest resident memory of any of its runs (the
// kernel's count for the process and the children it waited for: under Wine, the
// Wine process that runs the exe, Wine's own libraries included). The folder is
// removed before the next size.
//
// With --board it only writes such a program folder, for the native build, into FOLDER.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "testing/user_file_writer.h"
#include "tools/random_users.h"

namespace {

namespace fs = std::filesystem;

using Command = std::vector<std::string>;

constexpr std::array<const char*, 100> kFirstNames = {
    "Aaron",   "Abigail", "Adrian",  "Agnes",  "Alan",     "Alice",   "Amber",  "Andrew",
    "Angela",  "Arthur",  "Barbara", "Barry",  "Beatrice", "Brenda",  "Brian",  "Carl",
    "Carol",   "Cecil",   "Clara",   "Colin",  "Craig",    "Daisy",   "Dale",   "Daniel",
    "Deborah", "Dennis",  "Diana",   "Donald", "Doris",    "Douglas", "Edith",  "Edward",
    "Elaine",  "Ellen",   "Eric",    "Esther", "Eugene",   "Fiona",   "Frank",  "Gail",
    "Gary",    "Gloria",  "Gordon",  "Grace",  "Harold",   "Hazel",   "Helen",  "Henry",
    "Irene",   "Ivan",    "Jack",    "Janet",  "Jason",    "Joan",    "Joyce",  "Julian",
    "Karen",   "Keith",   "Kevin",   "Laura",  "Leonard",  "Linda",   "Lloyd",  "Lois",
    "Martin",  "Maureen", "Melvin",  "Miriam", "Nancy",    "Neil",    "Nora",   "Oscar",
    "Pamela",  "Patrick", "Paula",   "Peggy",  "Philip",   "Rachel",  "Ralph",  "Rita",
    "Roger",   "Ronald",  "Ruth",    "Samuel", "Sandra",   "Sharon",  "Sheila", "Stanley",
    "Susan",   "Sylvia",  "Terry",   "Thelma", "Trevor",   "Ursula",  "Vernon", "Vivian",
    "Walter",  "Wendy",   "Yvonne",  "Zachary"};
constexpr std::array<const char*, 40> kSurnameStarts = {
    "Ash",   "Black", "Brad",  "Brook", "Clay", "Cold",  "Crane", "Dun",  "East", "Fair",
    "Fox",   "Green", "Hale",  "Hart",  "Hawk", "Hol",   "Kings", "Lang", "Lock", "Marsh",
    "Mill",  "Moor",  "North", "Oak",   "Pen",  "Red",   "Ross",  "Rut",  "Shel", "Stan",
    "Stone", "Thorn", "Under", "Wal",   "West", "White", "Whit",  "Win",  "Wood", "Ald"};
constexpr std::array<const char*, 40> kSurnameEnds = {
    "by",    "dale",  "ford",   "field", "ham",    "ley",     "ton",   "well",
    "wood",  "worth", "more",   "brook", "bridge", "combe",   "croft", "den",
    "hurst", "land",  "mere",   "stead", "wick",   "borough", "son",   "man",
    "er",    "ing",   "cott",   "gate",  "hall",   "hill",    "burn",  "ridge",
    "side",  "ward",  "wright", "bury",  "stone",  "thorpe",  "lake",  "ington"};
// First name, middle initial and surname: this many users get names of their own.
constexpr long kDistinctNames =
    kFirstNames.size() * 26 * kSurnameStarts.size() * kSurnameEnds.size();

// The name of user `index`, distinct for every index below kDistinctNames; a step
// coprime to that count spreads neighbours over the lists.
std::string user_name(long index) {
  long n = (index * 7919 + 12345) % kDistinctNames;
  std::string name = kFirstNames[n % kFirstNames.size()];
  n /= kFirstNames.size();
  name += ' ';
  name += static_cast<char>('A' + n % 26);
  name += ". ";
  n /= 26;
  name += kSurnameStarts[n % kSurnameStarts.size()];
  name += kSurnameEnds[n / kSurnameStarts.size()];
  return name;
}

std::vector<quorvane::UserFields> board_users(long count) {
  std::mt19937 random(static_cast<unsigned>(count));
  std::vector<quorvane::UserFields> users;
  users.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const bool sysop = random() % 10 == 0;
    const auto level =
        static_cast<int16_t>(sysop ? 200 + random() % 56 : 10 + random() % 190);
    users.push_back(quorvane::random_user(random, user_name(i), level));
  }
  return users;
}

void write_file(const fs::path& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A template line per place holding each of the template's tokens for that place.
std::string template_of(const char* title, const std::string& tokens,
                        const std::string& places = "12345") {
  std::string art = std::string("\x1b[2J\x1b[1;33m") + title + "\x1b[0m\r\n";
  for (char place : places) {
    std::string line = tokens;
    for (char& c : line)
      if (c == '#') c = place;
    art += "\x1b[1;36m" + std::string(1, place) + ".\x1b[0m " + line + "\r\n";
  }
  return art;
}

// A template of every place of the four rankings (1 to 9, and 0 for the tenth), the
// board's totals (T), its number of users and the date.
std::string board_template() {
  return template_of("The board at a glance",
                     "$UN# $UF# $UK# \xb3 $DN# $DF# $DK# \xb3 $CN# $CA# \xb3 $PN# $PO#",
                     "1234567890T") +
         "$USR users, $DAT\r\n";
}

bool windows_program(const Command& command) {
  return fs::path(command.back()).extension() == ".exe";
}

std::string config_text(bool windows, const std::vector<std::string>& lines) {
  std::string text = std::string("Set PATH \"board") + (windows ? "\\" : "/") +
                     "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The templates that config lines name: each quoted name ending in ".ans" that is a
// plain file name.
std::vector<std::string> templates_named(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (const std::string& line : lines) {
    const std::size_t open = line.find('"');
    const std::size_t close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    const std::string name = line.substr(open + 1, close - open - 1);
    const bool plain = !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
                       name.find("..") == std::string::npos;
    if (plain && name.size() > 4 && name.compare(name.size() - 4, 4, ".ans") == 0)
      names.push_back(name);
  }
  return names;
}

// The board's users.dat is written by a child process, so that this one stays small:
// a forked child starts with the resident memory of its parent.
bool write_board(const fs::path& folder, long users, bool windows,
                 const std::vector<std::string>& templates = {}) {
  fs::create_directories(folder / "board/data");
  fs::create_directories(folder / "board/text");
  write_file(folder / "config.cfg", config_text(windows, {}));
  write_file(folder / "topud.ans", template_of("Top uploaders and downloaders",
                                               "$UN# $UF# $UK#  \xb3  $DN# $DF# $DK#"));
  write_file(folder / "toppc.ans",
             template_of("Top callers and posters", "$CN# $CA#  \xb3  $PN# $PO#"));
  for (const std::string& name : templates) write_file(folder / name, board_template());
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool written = quorvane::write_users_file(
        (folder / "board/data/users.dat").string(), board_users(users));
    _exit(written ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

struct Run {
  int exit_status = -1;
  double seconds = 0;
  long peak_kb = 0;
};

// Runs `command` in `folder`, with no input and its standard output to `output`.
Run run(const Command& command, const fs::path& folder, const fs::path& output) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (chdir(folder.c_str()) != 0 || in < 0 || out < 0 || dup2(in, 0) < 0 ||
        dup2(out, 1) < 0)
      _exit(126);
    std::vector<char*> words;
    for (const std::string& word : command)
      words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    execvp(words[0], words.data());
    _exit(127);
  }
  Run result;
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return result;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.seconds = took.count();
  result.peak_kb = usage.ru_maxrss;
  return result;
}

std::string file_text(const fs::path& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle]
                                : (values[middle - 1] + values[middle]) / 2;
}

// Removes the program folder however its size's measurement ends.
struct TemporaryFolder {
  fs::path path;
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

// One run of each round: a program and the lines its config.cfg holds besides the
// board's, with what its runs measured.
struct Entrant {
  std::string label;
  Command command;
  std::vector<std::string> lines;
  std::vector<double> seconds;
  long peak_kb = 0;
};

// One board size: its rows of the table, or false after saying what went wrong.
bool measure(long users, int pairs, const Command& floor, std::vector<Entrant> entrants,
             const std::vector<std::string>& templates) {
  std::string pattern =
      (fs::temp_directory_path() / "quorvane-bench-floor-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("bench_floor: temporary folder");
    return false;
  }
  const TemporaryFolder folder{pattern};
  const bool windows = windows_program(entrants.front().command);
  if (!write_board(folder.path, users, windows, templates)) {
    std::fprintf(stderr, "bench_floor: cannot write a board of %ld users in %s\n", users,
                 folder.path.c_str());
    return false;
  }
  Command floor_command = floor;
  floor_command.push_back(windows_program(floor) ? "board\\data\\users.dat"
                                                 : "board/data/users.dat");
  const fs::path floor_output = folder.path / "floor.out";
  const fs::path program_output = folder.path / "program.out";
  // The Windows runtime's console text ends its line with CR LF.
  const std::string count = std::to_string(users);
  const auto counted = [&] {
    std::string text = file_text(floor_output);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
  };

  // The floor first, then the programs; each round starts one further along, so that
  // no run always follows the same one.
  entrants.insert(entrants.begin(), Entrant{"floor", floor_command, {}, {}, 0});
  for (int round = 0; round <= pairs; ++round) {
    for (std::size_t turn = 0; turn < entrants.size(); ++turn) {
      Entrant& entrant =
          entrants[(turn + static_cast<std::size_t>(round)) % entrants.size()];
      const bool is_floor = &entrant == &entrants.front();
      Run done;
      if (is_floor) {
        done = run(floor_command, folder.path, floor_output);
        if (done.exit_status != 0 || counted() != count) {
          std::fprintf(stderr,
                       "bench_floor: the floor ended with status %d, counting \"%s\"\n",
                       done.exit_status, counted().c_str());
          return false;
        }
      } else {
        write_file(folder.path / "config.cfg", config_text(windows, entrant.lines));
        fs::remove(folder.path / "board/text/topstat1.ans");
        fs::remove(folder.path / "board/text/topstat2.ans");
        done = run(entrant.command, folder.path, program_output);
        if (done.exit_status != 0 ||
            !fs::exists(folder.path / "board/text/topstat1.ans") ||
            !fs::exists(folder.path / "board/text/topstat2.ans")) {
          std::fprintf(stderr, "bench_floor: %s ended with status %d:\n%s\n",
                       entrant.label.c_str(), done.exit_status,
                       file_text(program_output).c_str());
          return false;
        }
      }
      // The first round fills the file cache and starts what the runs start.
      if (round == 0) continue;
      entrant.seconds.push_back(done.seconds);
      entrant.peak_kb = std::max(entrant.peak_kb, done.peak_kb);
    }
  }
  // The median of a run's time over another's in the same round: what the load of
  // the machine does to both rounds' runs alike drops out.
  const auto paired = [](const Entrant& entrant, const Entrant& other) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < entrant.seconds.size(); ++i)
      ratios.push_back(entrant.seconds[i] / other.seconds[i]);
    return median(ratios);
  };
  const double floor_median = median(entrants[0].seconds);
  const double first_median = median(entrants[1].seconds);
  for (const Entrant& entrant : entrants) {
    const double seconds = median(entrant.seconds);
    std::printf("%10ld  %-24s %10.3f %9.3f %9.3f %9.3f %9.3f %12ld\n", users,
                entrant.label.c_str(), seconds, seconds / floor_median,
                seconds / first_median, paired(entrant, entrants[0]),
                paired(entrant, entrants[1]), entrant.peak_kb);
  }
  std::fflush(stdout);
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: bench_floor [--pairs N] [--users N,N,...] [--with LINE]... FLOOR "
               "[ARG...] -- PROGRAM [ARG...] [-- PROGRAM [ARG...]]...\n"
               "       bench_floor --board USERS FOLDER\n"
               "  N rounds: 5 or more (default 5); users: 1 to %ld a board "
               "(default 1000,10000,100000)\n",
               kDistinctNames);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--board") {
    const long users = std::atol(argv[2]);
    if (users < 1 || users > kDistinctNames) return usage();
    if (write_board(argv[3], users, false)) return 0;
    std::fprintf(stderr, "bench_floor: cannot write a board in %s\n", argv[3]);
    return 1;
  }
  int pairs = 5;
  std::vector<long> sizes = {1000, 10000, 100000};
  std::vector<std::string> lines;
  int next = 1;
  try {
    for (; next + 1 < argc; next += 2) {
      const std::string option = argv[next];
      if (option == "--pairs") {
        pairs = std::stoi(argv[next + 1]);
      } else if (option == "--users") {
        sizes.clear();
        std::stringstream list(argv[next + 1]);
        for (std::string size; std::getline(list, size, ',');)
          sizes.push_back(std::stol(size));
      } else if (option == "--with") {
        lines.push_back(argv[next + 1]);
      } else {
        break;
      }
    }
  } catch (const std::exception&) {
    return usage();
  }
  const auto bad_size = [](long size) { return size < 1 || size > kDistinctNames; };
  if (pairs < 5 || sizes.empty() || std::any_of(sizes.begin(), sizes.end(), bad_size))
    return usage();

  std::vector<Command> commands(1);
  for (; next < argc; ++next) {
    std::string word = argv[next];
    if (word == "--") {
      commands.emplace_back();
      continue;
    }
    // The runs start in the program folder.
    if (word.find('/') != std::string::npos) word = fs::absolute(word).string();
    commands.back().push_back(word);
  }
  const bool any_empty = std::any_of(commands.begin(), commands.end(),
                                     [](const Command& words) { return words.empty(); });
  if (commands.size() < 2 || any_empty) return usage();

  const Command floor = commands.front();
  std::vector<Entrant> entrants;
  for (std::size_t i = 1; i < commands.size(); ++i)
    entrants.push_back({"program " + std::to_string(i), commands[i], {}, {}, 0});
  if (!lines.empty())
    entrants.push_back({"program 1 +" + std::to_string(lines.size()) +
                            (lines.size() == 1 ? " line" : " lines"),
                        commands[1],
                        lines,
                        {},
                        0});
  std::printf("%d rounds a size (the floor and each run), after one untimed round\n",
              pairs);
  for (const Entrant& entrant : entrants) {
    std::printf("  %s:", entrant.label.c_str());
    for (const std::string& word : entrant.command) std::printf(" %s", word.c_str());
    std::printf("\n");
  }
  for (const std::string& line : lines) std::printf("  with: %s\n", line.c_str());
  std::printf("%10s  %-24s %10s %9s %9s %9s %9s %12s\n", "users", "run", "median s",
              "/floor", "/prog 1", "rounds'", "rounds'", "peak KB");
  std::printf("%10s  %-24s %10s %9s %9s %9s %9s %12s\n", "", "", "", "", "", "/floor",
              "/prog 1", "");
  for (long users : sizes) {
    if (!measure(users, pairs, floor, entrants, templates_named(lines))) return 1;
  }
  return 0;
}
