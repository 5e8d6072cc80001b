// Each thing quorvane meets in a run, in the order it meets them, looked at without
// changing anything.
#include "check/setup_check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "base/ascii.h"
#include "board/files.h"
#include "bulletins/bulletins.h"
#include "bulletins/messages.h"
#include "bulletins/report.h"
#include "bulletins/screen_record.h"
#include "check/config_review.h"
#include "check/exit_status.h"
#include "check/output.h"
#include "check/writable_advice.h"
#include "history/period_settings.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "run/own_folder.h"
#include "settings/config.h"
#include "settings/config_findings.h"
#include "settings/messages.h"
#include "users/board_version.h"
#include "users/eligibility.h"
#include "users/messages.h"
#include "users/user_file.h"

namespace quorvane {

namespace {

// The message a run stops with, as the checker quotes it: by its first line.
std::string stops_with(const Error& stop) {
  return "quorvane stops with \"" + stop_headline(stop) + "\"";
}

// "1 record", "2 records".
std::string counted(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// A warning of the run as a finding: its words, without "Warning: " and its line end.
std::string warned_words(std::string warning) {
  constexpr std::string_view kWarning = "Warning: ";
  if (warning.starts_with(kWarning)) warning.erase(0, kWarning.size());
  if (warning.ends_with('\n')) warning.pop_back();
  return warning;
}

// True when the text file can be read to its end, piece by piece as the run reads a
// template, so that a large one is never held.
bool reads_to_its_end(Disk& disk, const std::string& name) {
  const std::unique_ptr<TextReader> reader = disk.open_text(name);
  if (!reader) return false;
  for (std::string piece;;) {
    if (!reader->next(piece)) return false;
    if (piece.empty()) return true;
  }
}

// The folder above quorvane's own, when it holds a users.dat: the board's folder where
// quorvane was unpacked into a folder of the board (C:\bbs\ for C:\bbs\quorvane).
std::optional<std::string> board_above(Disk& disk) {
  std::optional<std::string> folder = current_folder();
  if (!folder) return std::nullopt;
  while (ends_as_folder(*folder)) folder->pop_back();
  const std::size_t at = folder->find_last_of(separator());
  if (at == std::string::npos) return std::nullopt;
  Settings above;
  above.path = folder->substr(0, at + 1);
  if (disk.kind(users_file_name(above)) != FileKind::file) return std::nullopt;
  return above.path;
}

// What to write where users.dat is not found: users.dat's name below the board, and
// the folder above quorvane's own where it holds one.
std::string set_path_advice(Disk& disk) {
  std::string advice = "; set PATH to the board's folder, the one that holds " +
                       users_file_name(Settings{});
  if (const std::optional<std::string> above = board_above(disk))
    advice += ": " + *above + " holds one (write: Set PATH \"" + *above + "\")";
  return advice;
}

class Setup {
 public:
  Setup(Disk& disk, const Settings& settings) : disk_(disk), settings_(settings) {}

  void finding(std::string text) { report_.lines.push_back(std::move(text)); }
  void fatal(std::string text) {
    finding(std::move(text));
    report_.stops = true;
  }

  // How a run stops on users.dat.
  Error users_stop() const { return users_unreadable(users_file_name(settings_)); }

  // The board's folder as PATH names it; false when it is missing.
  bool board_folder() {
    std::string folder = settings_.path;
    if (ends_as_folder(folder)) folder.pop_back();
    if (folder.empty() || disk_.kind(folder) == FileKind::folder) return true;
    fatal("the board's folder " + settings_.path +
          " (PATH) is missing: " + stops_with(users_stop()) + set_path_advice(disk_));
    return false;
  }

  void board_version() {
    bool unreadable = false;
    const std::optional<std::string> version =
        quorvane::board_version(disk_, settings_, &unreadable);
    if (unreadable) {
      std::string warning = unreadable_board_data_warning();
      warning.pop_back();  // its line end
      finding(board_data_file_name(settings_) + " cannot be read: quorvane warns \"" +
              warning + "\" and goes on; let the account that runs quorvane read it");
    }
    if (!version) return;
    if (const Result<BoardVersionCheck> known = check_board_version(disk_, settings_);
        !known.ok()) {
      fatal(board_data_file_name(settings_) + " names Mystic " +
            without_control_bytes(*version) + ": " + stops_with(known.error()) +
            "; run quorvane on a Mystic " + std::string(kReadableMysticVersions) +
            " board only");
      return;
    }
    facts_.push_back(std::string(kBoardDataFileName) + ": Mystic " +
                     without_control_bytes(*version));
  }

  // The pass over users.dat that a run makes; nothing when quorvane would stop there.
  std::optional<UserCounts> users() {
    const std::string name = users_file_name(settings_);
    switch (disk_.kind(name)) {
      case FileKind::missing:
        fatal(name + " is missing: " + stops_with(users_stop()) + set_path_advice(disk_));
        return std::nullopt;
      case FileKind::folder:
      case FileKind::other:
        fatal(name + " is no plain file: " + stops_with(users_stop()) +
              set_path_advice(disk_));
        return std::nullopt;
      case FileKind::file:
        break;
    }
    if (!disk_.open_for_update(name)) {
      fatal(name + " cannot be opened for update: " + stops_with(users_stop()) +
            "; quorvane opens it so only to test that the board would let it be "
            "changed, and writes nothing: let the account that runs quorvane write it "
            "(no read-only mark), and run quorvane while no program holds it");
      return std::nullopt;
    }
    const Result<RankedUsers> ranked = report_users(disk_, *kReports[0], settings_);
    if (!ranked.ok()) {
      fatal(name + " cannot be read: " + stops_with(ranked.error()) +
            "; let the account that runs quorvane read it");
      return std::nullopt;
    }
    if (ranked->counts.part_bytes > 0)
      finding(name + " ends with " + std::to_string(ranked->counts.part_bytes) +
              " bytes that make no whole record of " + std::to_string(kUserRecordSize) +
              ": quorvane leaves them out; it is no Mystic 1.07 users.dat, or it was "
              "cut short: copy it from the board again");
    facts_.push_back(counts_fact(ranked->counts));
    return ranked->counts;
  }

  // The names of the bulletins that config.cfg adds, which a run checks first: each bad
  // one is named, and none of its files is opened or looked at later.
  void bulletin_names() {
    for (const BadBulletin& bad : bad_bulletins(settings_)) {
      skipped_.push_back(bad.bulletin);
      fatal(stops_with(bad_bulletin_name(*bad.bulletin, bad.clash.problem,
                                         bad.clash.other_line)) +
            ": " + bulletin_problem_words(bad.clash.problem, bad.clash.other_line));
    }
    if (folder_holds_screens(settings_)) {
      for (const AddedBulletin& bulletin : settings_.bulletins)
        skipped_.push_back(&bulletin);
      const std::string folder = full_path(text_folder_name(settings_));
      fatal("quorvane's folder is the board's text folder, " + folder + ": " +
            stops_with(folder_is_text_folder(folder)) +
            "; move quorvane's files to a folder of their own, start it from there, "
            "and set PATH to the board's folder");
    }
  }

  // The templates that a run reads: every ANSI one, and each ASCII twin that is there,
  // of the stock reports and of every added bulletin.
  void templates() {
    for (const ScreenDescriptor& screen : screens_looked_at()) {
      const std::string name = template_file_name(screen);
      const std::string stops = stops_with(template_unreadable(screen));
      if (disk_.probe_text(name) == Probe::missing) {
        if (screen.needs_template)
          fatal(name + " is missing: " + stops + "; put " +
                std::string(screen.template_name) + " in quorvane's folder");
      } else if (!reads_to_its_end(disk_, name)) {
        fatal(name + " cannot be read: " + stops + "; make " +
              std::string(screen.template_name) +
              " a file that the account running quorvane may read");
      }
    }
  }

  // The text folder and each screen a run writes there.
  void screens() {
    const std::string folder = text_folder_name(settings_);
    // Once for every screen: a board may have many bulletins.
    const std::vector<std::string> kept = files_kept_from_screens(settings_);
    for (const ScreenDescriptor& screen : screens_looked_at()) {
      if (!screen.needs_template &&
          disk_.probe_text(template_file_name(screen)) == Probe::missing) {
        if (disk_.kind(screen_file_name(screen, settings_)) == FileKind::file)
          finding(warned_words(left_standing_warning(screen)));
        continue;
      }
      const std::string stops = stops_with(screen_not_written(screen, settings_));
      if (!text_folder(folder, stops)) return;
      screen_file(folder, screen_file_name(screen, settings_), stops, kept);
    }
  }

  // The screens of the added bulletins that stand in the text folder, held against
  // quorvane's record of the screens it has written, as a run holds them before it
  // writes anything; the bulletins whose names the run stops on are left out.
  void recorded_screens() {
    Settings good = settings_;
    good.bulletins.clear();
    for (const AddedBulletin& bulletin : settings_.bulletins)
      if (std::find(skipped_.begin(), skipped_.end(), &bulletin) == skipped_.end())
        good.bulletins.push_back(bulletin);
    if (good.bulletins.empty()) return;
    const bool periods =
        !period_kinds_in_use(good).empty() && LocalClock().today().has_value();
    const ScreenLook look = look_at_screens(disk_, good, periods);
    if (look.record_stop) {
      const std::string name = screen_record_file_name();
      const bool unreadable =
          disk_.at_name(name) == AtName::file && !disk_.read_text(name).has_value();
      fatal(name + (unreadable ? " cannot be read: " : " is no record of quorvane's: ") +
            stops_with(*look.record_stop) +
            (unreadable ? "; let the account that runs quorvane read it, or move it away"
                        : "; move it away") +
            ", and the next run starts a new one");
      return;
    }
    for (const StrangeScreen& strange : look.strange) {
      const std::string line = bulletin_line_words(*strange.screen.bulletin);
      if (strange.kept_aside) {
        const std::optional<std::string> copy =
            free_copy_name(disk_, strange.screen.name);
        finding(
            strange.screen.name +
            " stands in the board's text folder from before quorvane kept a record "
            "of its screens (an earlier release kept none): the next run keeps it as " +
            copy.value_or(strange.screen.name + std::string(kKeptAsideSuffix)) +
            " and writes the screen of the bulletin of " + line +
            " in its place; if it is one of the board's own files, give the bulletin "
            "another name");
        continue;
      }
      const Error stop =
          screen_not_quorvanes(*strange.screen.bulletin, strange.screen.name, strange.at);
      fatal(stops_with(stop) +
            (strange.at == AtName::folder
                 ? ": it is a folder, where the bulletin of " + line +
                       " would write its screen; give the bulletin another name"
                 : ": the bulletin of " + line +
                       " would write over it; if it is one of the board's own files, "
                       "give the bulletin another name; to let quorvane have it, delete "
                       "or rename it"));
    }
  }

  SetupReport done() {
    report_.lines.insert(report_.lines.end(), facts_.begin(), facts_.end());
    return std::move(report_);
  }

 private:
  // The screens of a run, but for those of a bulletin whose name the run stops on.
  std::vector<ScreenDescriptor> screens_looked_at() const {
    std::vector<ScreenDescriptor> screens;
    for (const ReportDescriptor* report : kReports)
      screens.insert(screens.end(), report->screens.begin(), report->screens.end());
    for (const AddedBulletin& bulletin : settings_.bulletins)
      if (std::find(skipped_.begin(), skipped_.end(), &bulletin) == skipped_.end())
        for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
          screens.push_back(screen);
    return screens;
  }

  // The text folder, where it is none: a stop, in its own words for what stands there.
  bool text_folder(const std::string& folder, const std::string& stops) {
    const std::string instead =
        "; make it, or set PATH to the board's folder, the one that holds it";
    switch (disk_.kind(folder)) {
      case FileKind::folder:
        return true;
      case FileKind::missing:
        fatal("the text folder " + folder + " is missing: " + stops + instead);
        break;
      case FileKind::file:
        fatal("the text folder " + folder + " is a file, not a folder: " + stops +
              "; put that file away and make the folder, or set PATH to the board's "
              "folder, the one that holds it");
        break;
      case FileKind::other:
        fatal("the text folder " + folder + " is no folder (a device, a pipe): " + stops +
              instead);
        break;
    }
    return false;
  }

  // What a run meets at a screen's name, in the order replacing it takes its steps.
  // Whether the run stops there is the file layer's own answer (replace_way); the
  // steps only choose the words.
  void screen_file(const std::string& folder, const std::string& name,
                   const std::string& stops, const std::vector<std::string>& kept) {
    const ReplaceOutlook outlook = disk_.replace_outlook(name, kept);
    const ReplaceWay way = replace_way(outlook);
    const std::string let_make =
        "let the account that runs quorvane make files in " + folder;
    // The run keeps a screen it may not write, as a plain write would leave it.
    if (outlook.read_only) {
      if (outlook.no_new_file)
        tell(way, name + " is read-only, and the text folder takes no new files: " +
                      stops + "; " + make_writable_advice(name) + ", or " + let_make);
      else
        tell(way, name + " is read-only: " + stops + "; " + make_writable_advice(name));
    } else if (outlook.read_only_disk) {
      tell(way, "the text folder " + folder +
                    " is on a file system mounted read-only: " + stops +
                    "; mount it for writing, or set PATH to a board whose text folder "
                    "can be written");
    } else if (outlook.long_name) {
      tell(way, "the name of the new file for " + name +
                    " is longer than the system takes: " + stops +
                    "; move the board to a folder with a shorter name");
    } else if (outlook.no_new_file) {
      no_new_file(outlook, way, name, stops, let_make);
    } else {
      not_moved(outlook, way, name, stops);
    }
  }

  // A finding where the run writes the screen, a stop where it cannot.
  void tell(ReplaceWay way, std::string text) {
    if (way == ReplaceWay::none)
      fatal(std::move(text));
    else
      finding(std::move(text));
  }

  static constexpr char kWithoutSafety[] =
      " in place, without the safety of a new file moved into its place, and a run "
      "stopped while it writes it (killed, or a power cut) can leave it torn; to have "
      "it replaced whole, ";

  // What stands at a screen's name that quorvane may not write in place, and the stop.
  static std::string not_in_place(const ReplaceOutlook& outlook,
                                  const std::string& stops) {
    switch (outlook.not_in_place) {
      case WriteStop::link:
        return "a link, which quorvane never writes a screen through in place: " + stops;
      case WriteStop::second_name:
        return "a file with a second name (a hard link), which quorvane never writes a "
               "screen over in place: " +
               stops;
      case WriteStop::own_file:
        return outlook.own_file +
               " under another name, which quorvane never writes a screen over: " + stops;
      case WriteStop::not_plain:
        return "no plain file (a folder, a pipe or a device): " + stops;
      case WriteStop::held_open:
        return "held open by another program that lets no one write it: " + stops;
      default:
        return "no plain file of one name that quorvane may write in place: " + stops;
    }
  }

  // A text folder that takes no new file: the screen can only be written in place.
  void no_new_file(const ReplaceOutlook& outlook, ReplaceWay way, const std::string& name,
                   const std::string& stops, const std::string& let_make) {
    if (outlook.at == ReplaceOutlook::At::nothing)
      tell(way, "the text folder takes no new files, and " + name +
                    " is not there yet: " + stops + "; " + let_make);
    else if (outlook.in_place)
      tell(way, "the text folder takes no new files: quorvane writes " + name +
                    kWithoutSafety + let_make);
    else
      tell(way, "the text folder takes no new files, and " + name + " is " +
                    not_in_place(outlook, stops) + "; " + let_make);
  }

  // A new file is made: what keeps it from being moved over the screen, if anything.
  void not_moved(const ReplaceOutlook& outlook, ReplaceWay way, const std::string& name,
                 const std::string& stops) {
    using At = ReplaceOutlook::At;
    if (!outlook.replaceable && !outlook.in_place) {
      tell(way, name + " is no plain file" +
                    (outlook.at == At::folder ? std::string() : " (a device, a pipe)") +
                    ": " + stops + "; remove it");
    } else if (outlook.held_open) {
      const std::string holds =
          "another program (the board, for a caller viewing it) holds " + name +
          " open and lets no one ";
      const std::string instead = "; run quorvane while no caller views it";
      if (outlook.in_place)
        tell(way,
             holds +
                 "replace it: quorvane asks again for about a second, then writes it" +
                 kWithoutSafety + "run quorvane while no caller views it");
      else if (outlook.not_in_place == WriteStop::held_open)
        tell(way, holds + "write it: quorvane asks again for about a second, then " +
                      stops.substr(std::string("quorvane ").size()) + instead);
      else
        tell(way,
             holds + "replace it, and it is " + not_in_place(outlook, stops) + instead);
    } else if (outlook.move_refused) {
      if (outlook.in_place)
        tell(way, "the text folder lets only the owner of " + name +
                      " replace it: quorvane writes it" + kWithoutSafety +
                      "make the account that runs quorvane its owner");
      else
        tell(way, name +
                      " is another account's, in a folder that lets only its owner "
                      "replace it, and " +
                      not_in_place(outlook, stops) + "; have its owner remove it");
    } else if (outlook.group_lost) {
      if (outlook.in_place)
        tell(way, "the account that runs quorvane is not in the group of " + name +
                      ": quorvane writes it" + kWithoutSafety +
                      "add the account to that group");
      else
        tell(way, name +
                      " has a group that the account running quorvane is not in, "
                      "and " +
                      not_in_place(outlook, stops) + "; add the account to that group");
    } else if (outlook.at == At::other) {
      tell(way, name +
                    " is no plain file (a link, a pipe): quorvane replaces it with the "
                    "screen, and leaves what it may lead to as it is");
    }
  }

  // What the pass found of users.dat's records, and who it left out.
  static std::string counts_fact(const UserCounts& counts) {
    std::string out;
    auto add = [&](int count, const std::string& why) {
      if (count == 0) return;
      out += (out.empty() ? "; left out: " : ", ") + std::to_string(count) + " " + why;
    };
    std::string level = "at level ";
    level += std::to_string(kExcludedLevel);  // appended: GCC 12 warns falsely on "..." +
    level += " or more";
    add(counts.level, level);
    add(counts.deleted, "deleted");
    add(counts.no_name, "without a name");
    add(counts.excluded, "excluded");
    return std::string(kUsersFileName) + ": " + counted(counts.records, "record") + ", " +
           counted(counts.eligible, "user") + " eligible" + out;
  }

  Disk& disk_;
  const Settings& settings_;
  SetupReport report_;
  std::vector<std::string> facts_;
  std::vector<const AddedBulletin*> skipped_;  // bulletins whose names the run stops on
};

}  // namespace

SetupReport check_setup(Env& env, const Settings& settings, bool config_missing) {
  Disk& disk = env.disk;
  // A run started here would stop at once, before config.cfg: nothing else matters.
  if (Status here = check_started_in_own_folder(env); !here.ok())
    return SetupReport{{stop_headline(here.error())}, true, true};
  std::vector<std::string> first;
  std::string text;
  if (config_missing) {
    const std::string missing =
        "there is no config.cfg: quorvane writes the default one and runs with it, with "
        "PATH \"" +
        settings.path + "\"; ";
    // The archives ship the settings for their sample templates beside the programs.
    if (disk.probe_text(sample_config_file_name()) != Probe::missing)
      first.push_back(missing +
                      "before its first run, copy sample.cfg to config.cfg and set PATH "
                      "in it to the board's folder");
    else
      first.push_back(missing +
                      "run quorvane once, then set PATH in config.cfg to the board's "
                      "folder");
    text = default_config_text();
  } else if (std::optional<std::string> read = disk.read_text(config_file_name())) {
    text = std::move(*read);
  }
  Setup setup(disk, settings);
  setup.bulletin_names();
  std::optional<UserCounts> counts;
  const bool board_there = setup.board_folder();
  if (board_there) {
    setup.board_version();
    counts = setup.users();
  }
  setup.templates();
  if (board_there) {
    setup.screens();
    setup.recorded_screens();
  }
  SetupReport report = setup.done();
  std::vector<ConfigFinding> findings =
      config_findings(text, counts ? &counts->by_excluded_name : nullptr);
  judge_bulletin_advice(findings, settings);
  for (const ConfigFinding& finding : findings) {
    // A run stops on such a config.cfg as soon as it has read it.
    if (finding.problem == ConfigProblem::utf16) {
      first.push_back("config.cfg is saved as UTF-16 (\"Unicode\"): " +
                      stops_with(config_in_utf16(config_file_name())) +
                      "; save config.cfg as plain text (in Notepad: Save As, Encoding "
                      "ANSI)");
      report.stops = true;
      continue;
    }
    first.push_back(finding.text);
    report.config_misread = report.config_misread || changes_screens(finding.problem);
  }
  report.lines.insert(report.lines.begin(), first.begin(), first.end());
  return report;
}

namespace {

constexpr char kWouldStop[] = "quorvane would stop on this setup.";

}  // namespace

void TemplateOutcome::add(const std::vector<FoundToken>& found) {
  for (const FoundToken& token : found) {
    // A look-alike was meant as a token, and stays as text all the same.
    tokens_left = tokens_left || token.verdict != Verdict::replaced;
    fields_overflow =
        fields_overflow || (token.fill && token.fill->written > token.fill->width);
  }
}

std::string setup_verdict(const SetupReport& report, const TemplateOutcome& templates) {
  if (report.stops) return kWouldStop;
  std::vector<std::string> buts;
  if (report.config_misread)
    buts.emplace_back("config.cfg is read otherwise than it looks");
  if (!report.history_amiss.empty()) buts.push_back(report.history_amiss);
  if (templates.tokens_left) buts.emplace_back("not every token is replaced");
  if (templates.fields_overflow) buts.emplace_back("a value overflows its field");
  if (templates.saved_as_utf8) buts.emplace_back("a template is saved as UTF-8");
  if (buts.empty()) return "Nothing here stops quorvane, and every token is replaced.";
  std::string verdict = "Nothing here stops quorvane, but " + buts[0];
  for (std::size_t i = 1; i < buts.size(); ++i)
    verdict += (i + 1 == buts.size() ? " and " : ", ") + buts[i];
  return verdict + ".";
}

int setup_status(const SetupReport& report, const TemplateOutcome& templates) {
  if (report.stops) return kSetupStops;
  const bool seen = report.config_misread || !report.history_amiss.empty() ||
                    templates.tokens_left || templates.fields_overflow ||
                    templates.saved_as_utf8;
  return seen ? kSomeNotReplaced : kAllReplaced;
}

void print_setup(Console& console, const SetupReport& report, bool closing) {
  print(console, "Setup, as quorvane will meet it in %s:\n",
        in_current_folder("").c_str());
  for (const std::string& line : report.lines) print(console, "  %s\n", line.c_str());
  if (closing)
    print(console, "  %s\n", report.stops ? kWouldStop : "Nothing here stops quorvane.");
  print(console, "\n");
}

}  // namespace quorvane
