// quorvane-check: tells the sysop which tokens of a template quorvane replaces, and
// which chunk sizes replace them all. It reads what quorvane reads and writes nothing
// but the preview picture it is asked for.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "check/ansi_screen.h"
#include "check/template_check.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "reports/report.h"
#include "reports/tokens.h"
#include "settings/config.h"
#include "users/rankings.h"
#include "users/user_file.h"

namespace {

using namespace quorvane;

constexpr int kAllReplaced = 0;
constexpr int kSomeNotReplaced = 1;
constexpr int kBadUse = 2;

const char kHelp[] =
    "Usage: quorvane-check [--size N] [--report 1|2] [--preview FILE.png] [FILE...]\n"
    "\n"
    "Tells which tokens of a quorvane template are replaced at a chunk size.\n"
    "\n"
    "Without FILE it checks topud.ans and toppc.ans in the current folder at the\n"
    "chunk sizes of config.cfg, as quorvane would read them. It writes nothing.\n"
    "With FILE it checks those templates; the report (1: uploads and downloads,\n"
    "2: calls and posts) is taken from a name holding topud or toppc, or given.\n"
    "\n"
    "For each template it lists every token with its line and column on the\n"
    "screen and what happens to it: replaced, cut by a chunk boundary (shows as\n"
    "its four characters), twice in one chunk (the second stays), or not a\n"
    "token of this report. Then it lists the chunk sizes from 10 to 150 at which\n"
    "every token is replaced, and the one nearest to the size in use.\n"
    "\n"
    "  --size N            check at chunk size N instead of config.cfg's\n"
    "  --report 1|2        the report of the templates; without FILE, check only\n"
    "                      that report's template\n"
    "  --preview FILE.png  draw the filled screen with ansilove (one template);\n"
    "                      filled with the board's users when config.cfg's path\n"
    "                      leads to its users.dat, else with sample users\n"
    "  --help              this text\n"
    "\n"
    "Exit status: 0 every token is replaced, 1 some are not, 2 bad arguments or\n"
    "a file that cannot be read.\n";

struct Options {
  std::optional<int32_t> size;
  std::optional<int> report;
  std::optional<std::string> preview;
  std::vector<std::string> files;
};

int bad_use(const std::string& message) {
  std::fprintf(stderr, "quorvane-check: %s\n", message.c_str());
  std::fprintf(stderr, "Try: quorvane-check --help\n");
  return kBadUse;
}

std::optional<int32_t> whole_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  if (i == text.size()) return std::nullopt;
  for (std::size_t j = i; j < text.size(); ++j)
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  if (text.size() - i > 10) return std::nullopt;
  const long long value = std::stoll(text);
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

const char* verdict_text(Verdict verdict) {
  switch (verdict) {
    case Verdict::replaced:
      return "replaced";
    case Verdict::cut:
      return "cut by a chunk boundary: shows as its four characters";
    case Verdict::twice:
      return "twice in one chunk: this second one stays";
    case Verdict::after_nul:
      return "after a NUL byte in its chunk: left out of the screen";
    case Verdict::shadowed:
      return "stays: a name brought in the same token, replaced there instead";
    case Verdict::other_report:
      return "not a token of this report: it belongs to the other template";
    case Verdict::lower_case:
      return "not a token: tokens are upper case";
    case Verdict::bad_place:
      return "not a token: places are 1 to 5";
  }
  return "";
}

std::string where(const std::vector<ScreenPosition>& screen, std::size_t offset) {
  return "line " + std::to_string(screen[offset].line) + ", column " +
         std::to_string(screen[offset].column);
}

// The board's users when config.cfg's path leads to a users.dat quorvane can open.
CheckRankings rankings_for(int report, const Settings& settings, bool& real_users) {
  const std::string users = users_file_name(settings);
  real_users = false;
  if (std::FILE* file = std::fopen(users.c_str(), "rb+")) {
    std::fclose(file);
    real_users = true;
    UserList eligible;
    collect_eligible_users(settings, eligible);
    CheckRankings rankings;
    const TokenReport table = token_report(report);
    build_rankings(eligible, rankings.first, table.first, rankings.second, table.second);
    return rankings;
  }
  return sample_rankings();
}

int write_preview(const std::string& png, std::string_view text, int report, int32_t size,
                  const CheckRankings& rankings) {
  std::string screen;
  ChunkCutter chunks(text, size);
  while (std::optional<ChunkText> chunk = chunks.next())
    screen += expand_chunk(chunk->text, report, rankings.first, rankings.second);
  // The screen goes into a folder of the checker's own, never to a name another user
  // could have prepared.
  const std::optional<std::string> folder = make_private_folder();
  if (!folder) {
    std::printf("Cannot make a temporary folder for the preview.\n");
    return kBadUse;
  }
  const std::filesystem::path ans = std::filesystem::path(*folder) / "preview.ans";
  if (!create_text_file(ans.string(), screen)) {
    std::printf("Cannot write the preview's screen to %s\n", ans.string().c_str());
    std::filesystem::remove_all(*folder);
    return kBadUse;
  }
  // The picture's name goes to ansilove as one argument; a leading '-' is no option.
  const std::string target = (!png.empty() && png[0] == '-') ? "./" + png : png;
  const int status = run_program({"ansilove", "-q", "-o", target, ans.string()});
  std::filesystem::remove_all(*folder);
  if (status == kProgramNotFound) {
    std::printf(
        "--preview needs ansilove, which is not installed"
        " (on Debian: apt-get install ansilove).\n");
    return kBadUse;
  }
  if (status != 0 || !std::filesystem::exists(png)) {
    std::printf("ansilove could not draw the preview %s (status %d).\n", png.c_str(),
                status);
    return kBadUse;
  }
  std::printf("Preview written to %s\n", png.c_str());
  return kAllReplaced;
}

struct Template {
  std::string name;  // as the user named it, or as quorvane names it
  int report;
  int32_t size;
  std::string size_source;
};

int check_one(const Template& t, const Settings& settings, const Options& options) {
  std::optional<std::string> text = read_text_file(t.name);
  if (!text) {
    std::printf("%s: cannot be read\n", t.name.c_str());
    return kBadUse;
  }
  bool real_users = false;
  const CheckRankings rankings = rankings_for(t.report, settings, real_users);
  std::printf("%s: report %d (%s), chunk size %d (%s)%s\n", t.name.c_str(), t.report,
              t.report == 1 ? "uploads and downloads" : "calls and posts", t.size,
              t.size_source.c_str(),
              t.size < 1 ? ": the whole template is one chunk" : "");

  const std::vector<ScreenPosition> screen = screen_positions(*text);
  const std::vector<FoundToken> found = check_template(*text, t.report, t.size, rankings);
  int own = 0, replaced = 0;
  for (const FoundToken& token : found) {
    std::printf("  %s  %s: %s\n", token.text.c_str(), where(screen, token.offset).c_str(),
                verdict_text(token.verdict));
    if (is_own_token(token.verdict)) ++own;
    if (token.verdict == Verdict::replaced) ++replaced;
  }
  if (found.empty()) std::printf("  no tokens\n");
  std::printf("  %d of %d tokens replaced at chunk size %d.\n", replaced, own, t.size);

  const SizeAdvice advice = advise_sizes(*text, t.report, t.size, rankings);
  if (advice.nearest) {
    std::printf("  Chunk sizes from %d to %d that replace every token:\n",
                kSmallestAdvisedSize, kLargestAdvisedSize);
    std::string line = "   ";
    for (int size : advice.sizes) {
      if (line.size() + 4 > 79) {
        std::printf("%s\n", line.c_str());
        line = "   ";
      }
      line += ' ';
      line += std::to_string(size);
    }
    std::printf("%s\n", line.c_str());
    std::printf("  Nearest to %d: %d\n", t.size, *advice.nearest);
  } else {
    std::printf("  No chunk size from %d to %d replaces every token",
                kSmallestAdvisedSize, kLargestAdvisedSize);
    auto name = [&](std::size_t offset) {
      return std::string(text->substr(offset, 4)) + " (" + where(screen, offset) + ")";
    };
    if (advice.blocking.size() == 1) {
      std::printf(": %s is never replaced.\n", name(advice.blocking[0]).c_str());
    } else if (advice.blocking.size() == 2) {
      std::printf(": at every size %s or %s is not.\n", name(advice.blocking[0]).c_str(),
                  name(advice.blocking[1]).c_str());
    } else {
      std::printf(".\n");
    }
  }

  int status = replaced == own ? kAllReplaced : kSomeNotReplaced;
  if (options.preview) {
    std::printf("  Preview filled with %s.\n",
                real_users ? "the board's users" : "sample users");
    if (write_preview(*options.preview, *text, t.report, t.size, rankings) !=
        kAllReplaced)
      status = kBadUse;
  }
  return status;
}

int report_of(const std::string& file) {
  std::string name = std::filesystem::path(file).filename().string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.find("topud") != std::string::npos) return 1;
  if (name.find("toppc") != std::string::npos) return 2;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (word == "--help" || word == "-h") {
      std::fputs(kHelp, stdout);
      return kAllReplaced;
    } else if (word == "--size") {
      std::optional<std::string> text = value();
      std::optional<int32_t> size = text ? whole_number(*text) : std::nullopt;
      if (!size) return bad_use("--size needs a whole number");
      options.size = size;
    } else if (word == "--report") {
      std::optional<std::string> text = value();
      if (!text || (*text != "1" && *text != "2"))
        return bad_use("--report needs 1 or 2");
      options.report = *text == "1" ? 1 : 2;
    } else if (word == "--preview") {
      std::optional<std::string> text = value();
      if (!text || text->empty())
        return bad_use("--preview needs the name of a PNG file");
      options.preview = text;
    } else if (word.size() > 1 && word[0] == '-') {
      return bad_use("unknown option " + word);
    } else {
      options.files.push_back(word);
    }
  }

  // config.cfg as quorvane reads it; when it is missing, the defaults quorvane would
  // write, without writing them.
  Settings settings;
  std::string source = "config.cfg";
  const std::string config = config_file_name();
  if (probe_text_file(config) == Probe::missing) {
    for (std::string_view line : kDefaultConfig) parse_config_line(line, settings);
    source = "quorvane's default; there is no config.cfg";
  } else if (!read_config_file(config, settings)) {
    std::printf("Cannot read config.cfg: %s\n", config.c_str());
    return kBadUse;
  }

  // The chunk size of a report's templates: --size, or config.cfg's.
  auto make_template = [&](std::string name, int report) {
    if (options.size) return Template{std::move(name), report, *options.size, "--size"};
    return Template{std::move(name), report, settings.*report_instance(report).chunk_size,
                    source};
  };
  std::vector<Template> templates;
  if (options.files.empty()) {
    for (int report : {1, 2}) {
      if (options.report && *options.report != report) continue;
      const ReportInstance& instance = report_instance(report);
      templates.push_back(make_template(template_file_name(instance), report));
    }
  } else {
    for (const std::string& file : options.files) {
      int report = options.report.value_or(report_of(file));
      if (report == 0)
        return bad_use("cannot tell which report " + file +
                       " is for: name it topud or toppc, or give --report 1 or 2");
      templates.push_back(make_template(file, report));
    }
  }
  if (options.preview && templates.size() != 1)
    return bad_use("--preview draws one template: name one FILE or give --report");

  int status = kAllReplaced;
  for (const Template& t : templates) {
    status = std::max(status, check_one(t, settings, options));
    std::printf("\n");
  }
  return status;
}
