// Reading quorvane-check's command line.
#include "check/arguments.h"

#include <limits>

#include "base/ascii.h"
#include "platform/platform.h"

namespace quorvane {

// Turns the command line's words into an Options value, or into an error that says which word is
// at fault. parse_arguments goes through the words once from left to right, taking an option's
// value from the word after it, and stops at the first error or request for help; --size goes
// through whole_number. Whether --fix stands alone is judged only after the last word. The help
// texts are merely held here: the parser sets flags for them and prints nothing. report_named_by
// is not part of the parsing; it works out a report from a template's file name.
const char kCheckHelp[] =
    "Usage: quorvane-check [--size N] [--report 1|2] [FILE...]\n"
    "       quorvane-check [--report 1|2] --show | --preview FILE.png [FILE]\n"
    "       quorvane-check --fix\n"
    "\n"
    "Tells what quorvane will meet in this folder. Without FILE and --size it\n"
    "checks config.cfg, the board, the templates and the screens, each finding\n"
    "with what to write instead; then each template's tokens at its chunk size;\n"
    "and it ends with its verdict. With FILE it checks only those templates.\n"
    "\n"
    "  --size N            check at chunk size N instead of config.cfg's\n"
    "  --report 1|2        only report 1 (uploads and downloads) or 2 (calls and\n"
    "                      posts)\n"
    "  --show              write the filled screen to the console (one template)\n"
    "  --preview FILE.png  draw the filled screen with ansilove into FILE.png\n"
    "  --fix               mend config.cfg where that is safe, then check\n"
    "  --help all          all of this help: findings, verdicts, --fix\n"
    "  --help, -h, /?      this text\n"
    "\n"
    "Only --fix (config.cfg) and --preview (its picture) write a file.\n"
    "Exit status: 0 nothing amiss, 1 a token stays as text or a finding changes\n"
    "what the callers see, 2 bad arguments or a file that cannot be read, 3\n"
    "quorvane would stop on this setup.\n";

// Repeats the options and exit statuses of the short help in more detail, so a change to an option
// has to be made in both texts as well as in parse_arguments.
const char kCheckHelpAll[] =
    "Usage: quorvane-check [--size N] [--report 1|2] [--preview FILE.png | --show]\n"
    "                      [FILE...]\n"
    "       quorvane-check --fix\n"
    "\n"
    "Tells what quorvane will meet in this folder, and which tokens of a quorvane\n"
    "template are replaced at a chunk size.\n"
    "\n"
    "Without FILE and --size it first checks the setup as quorvane will meet it:\n"
    "config.cfg line by line (settings that quorvane ignores or reads otherwise\n"
    "than they look), the board's folder, mystic.dat, users.dat and its users, the\n"
    "templates, the text folder and the screens. Each finding says what is wrong\n"
    "and what to write instead. Then it checks topud.ans and toppc.ans (and\n"
    "topud.asc and toppc.asc where they are) at the chunk sizes of config.cfg (its\n"
    "\"ANSI Buffer\" settings), as quorvane would read them, and it ends with its\n"
    "verdict: whether quorvane would stop, and else whatever the callers would see\n"
    "otherwise than the files promise (a setting that config.cfg holds but that is\n"
    "read otherwise, a token or a look-alike of one that stays as text, a value\n"
    "that overflows its field).\n"
    "With FILE it checks only those templates; the report (1: uploads and\n"
    "downloads, 2: calls and posts) is taken from a name holding topud or toppc,\n"
    "or given.\n"
    "\n"
    "For each template it lists every token with its line and column on the\n"
    "screen and what happens to it: replaced, cut by a chunk boundary (shows as\n"
    "its four characters), twice in one chunk (the second stays), or not a\n"
    "token of this report (a look-alike counts as a token not replaced). Then it\n"
    "lists the chunk sizes from 10 to 150 at which every token is replaced, and\n"
    "the one nearest to the size in use.\n"
    "\n"
    "  --size N            check at chunk size N instead of config.cfg's\n"
    "  --report 1|2        the report of the templates; without FILE, check only\n"
    "                      that report's templates\n"
    "  --show              write the filled screen to the console instead, exactly\n"
    "                      as quorvane would write it (one template). On Windows 10\n"
    "                      and later and on a Linux terminal it shows the screen;\n"
    "                      redirected, it gives the screen file itself:\n"
    "                        quorvane-check --show topud.ans > look.ans\n"
    "                      for any ANSI viewer, also on older Windows\n"
    "  --preview FILE.png  draw the filled screen with ansilove (one template) and\n"
    "                      write the picture to FILE.png\n"
    "                      The screen of --show and --preview is filled with the\n"
    "                      board's users when config.cfg's path leads to its\n"
    "                      users.dat and it has an eligible user, else with sample\n"
    "                      users, and it says so.\n"
    "  --fix               write into config.cfg what it needs for this setup: CR\n"
    "                      LF for line ends of a CR alone, each key as quorvane\n"
    "                      reads it (a misspelt one that has one nearest key, one\n"
    "                      in another case), the double quotes around a value that\n"
    "                      lacks them, the nearest chunk size that replaces every\n"
    "                      token where tokens are cut, and the final backslash of a\n"
    "                      PATH that lacks it; every other byte stays. Each change\n"
    "                      is printed, and each finding it cannot mend is named,\n"
    "                      then the check follows. (Also /FIX on Windows.)\n"
    "  --help all          this text\n"
    "  --help, -h, /?      the short help\n"
    "\n"
    "Files: only --fix writes config.cfg, and only --preview writes a file of its\n"
    "own (the picture; its screen goes to a folder of the checker's own, removed\n"
    "afterwards). On Windows the check also tells whether the text folder takes\n"
    "new files by making one of quorvane's own names there and removing it at once.\n"
    "\n"
    "Exit status: 0 nothing amiss (every token is replaced), 1 some token or a\n"
    "look-alike of one stays as text, or a finding of the setup changes what the\n"
    "callers see, 2 bad arguments, a file that cannot be read, a preview that is\n"
    "not drawn for a FILE, or a console that cannot show the screen, 3 quorvane\n"
    "would stop on this setup with an error.\n";

// Reads the digits by hand so that the whole text must be a number: a space, a letter or a lone
// sign gives nullopt, never the value of a leading part.
std::optional<int32_t> whole_number(std::string_view text) {
  // The index of the first digit: 1 after a sign, else 0. The test for empty text comes first
  // because text[0] is read next.
  std::size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // Ten digits are enough for 2147483647, and even 9999999999 fits the 64-bit sum below, so the
  // loop cannot overflow. Leading zeros count towards the ten.
  if (i == text.size() || text.size() - i > 10) return std::nullopt;
  int64_t value = 0;
  for (std::size_t j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
    value = value * 10 + (text[j] - '0');
  }
  // Negated before the range check because the lowest value, -2147483648, has no positive
  // counterpart in 32 bits. The text is known not to be empty here.
  if (text[0] == '-') value = -value;
  if (value < std::numeric_limits<int32_t>::min() ||
      value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

const ReportDescriptor* report_named_by(std::string_view file) {
  // Only the file's own name counts, not its folder's.
  const std::size_t slash = file.find_last_of("/\\");
  // Only the file's name is lowered, not the stem it is searched for, so a template_name with a
  // capital before its dot would never be found.
  const std::string name =
      lower_case_ascii(slash == std::string_view::npos ? file : file.substr(slash + 1));
  // The reports are tried in the order of kReports, so a name that holds both stems goes to the
  // earlier one.
  for (const ReportDescriptor* report : kReports) {
    std::string_view stem = report->ansi().template_name;
    // "topud.ans" becomes "topud", which is then found in "new_topud.ans" as well. Without a dot,
    // find gives npos and substr keeps the whole name.
    stem = stem.substr(0, stem.find('.'));
    if (name.find(stem) != std::string::npos) return report;
  }
  return nullptr;
}

// An option given twice keeps its last value, while file names add up in the order given.
Result<Options> parse_arguments(const std::vector<std::string>& arguments) {
  auto bad = [](std::string message) {
    return Error(Cause::bad_use, std::move(message));
  };
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    // Moves `i` on to the word it returns, so the loop does not read that word again as an option
    // or a file. The word is taken whatever it looks like, which is what lets "--size -4" reach
    // whole_number. At the end of the list it returns nullopt and leaves `i` alone.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if (word == "--help" || word == "-h" || word == "/?" || word == "-?") {
      options.help = true;
      // Looks at the next word without taking it, since the parsing ends here anyway. Words after
      // the help option are not checked, but an error in a word before it has already been
      // returned.
      options.help_all = i + 1 < arguments.size() && arguments[i + 1] == "all";
      return options;
    } else if (word == "--size") {
      std::optional<std::string> text = value();
      // A missing value and one that is no number both end as nullopt and share one message. The
      // range is not judged here: zero and negative sizes pass.
      options.size = text ? whole_number(*text) : std::nullopt;
      if (!options.size) return bad("--size needs a whole number");
    } else if (word == "--report") {
      std::optional<std::string> text = value();
      // Cleared first so that a bad second --report is an error: in "--report 1 --report 3" the 1
      // would otherwise stay and hide the 3.
      options.report = nullptr;
      for (const ReportDescriptor* report : kReports) {
        // Compared as text, so only the plain digits match; "01" or "+1" names no report.
        if (text && *text == std::to_string(report->number)) options.report = report;
      }
      if (options.report == nullptr) return bad("--report needs 1 or 2");
    } else if (word == "--preview") {
      options.preview = value();
      // An empty word counts as a missing name, as a script's unset variable in quotes would give
      // one.
      if (!options.preview || options.preview->empty())
        return bad("--preview needs the name of a PNG file");
    } else if (word == "--show") {
      options.show = true;
    } else if (word == "--fix" ||
               (separator() == '\\' && (word == "/FIX" || word == "/fix"))) {
      // The slash spellings count only where the path separator is a backslash. Elsewhere "/fix"
      // is an ordinary path and goes to the files.
      options.fix = true;
    } else if (word.size() > 1 && word[0] == '-') {
      // Reached only after every known option has been compared, so a new option needs its branch
      // above this one. A lone "-" is too short for it and is taken as a file name.
      return bad("unknown option " + word);
    } else {
      options.files.push_back(word);
    }
  }
  // Checked after the loop so that the order of the words does not matter: "--fix --show" and
  // "--show --fix" are both refused.
  if (options.fix && (options.size || options.report != nullptr || options.preview ||
                      options.show || !options.files.empty()))
    return bad("--fix mends config.cfg for the whole setup: give it alone");
  return options;
}

}  // namespace quorvane
