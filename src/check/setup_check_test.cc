// The setup check's decisions, on files held in memory: each setup gives its findings,
// and quorvane's stop where a run would stop.
#include "check/setup_check.h"

#include <filesystem>
#include <functional>
#include <map>

#include "board/files.h"
#include "bulletins/screen_record.h"
#include "check/exit_status.h"
#include "gtest/gtest.h"
#include "platform/platform.h"
#include "settings/config.h"
#include "templates/report_descriptor.h"
#include "testing/memory_disk.h"
#include "testing/test_env.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

// Runs check_setup on in-memory boards and compares the report's lines word for word, so a change
// to the wording of a finding has to be made here too. The checks of a board's files start from
// working_board(), change what the case is about, and look at the stop flag and the findings. The
// verdict tests at the end need no disk: they fill a SetupReport or a TemplateOutcome by hand and
// read back the sentence, the exit status or the flags. The last test moves the whole process to
// another folder and has to move it back before the tests after it run.
const std::string kSep(1, separator());
// The path ends in a separator, so the file and folder names below are built straight onto it. The
// 66 and 70 are the same numbers that working_board() writes into its config.cfg; keep the two in
// step, since the check is handed these settings and the disk as separate arguments.
const Settings kSettings{"board" + kSep, 66, 70, {}};
const std::string kUsers = users_file_name(kSettings);
const std::string kScreen1 = screen_file_name(kUploadsDownloads.ansi(), kSettings);
// Entry 1 of a report's screens is its ASCII twin. working_board() gives it neither template nor
// screen, so it plays a part only in the cases that set it up.
const std::string kAsciiScreen1 =
    screen_file_name(kUploadsDownloads.screens[1], kSettings);
const std::string kText = text_folder_name(kSettings);
const std::string kNoUsers = "quorvane stops with \"Unable to read/open Users.dat!\"";
// Starts with its own "; " so that it can follow kNoUsers directly. kLetMake has no such start,
// and the cases that use it after kNoScreen1 put the "; " in themselves.
const std::string kToBoard =
    "; set PATH to the board's folder, the one that holds data" + kSep + "users.dat";
// Names the ANSI screen in the error, so it fits findings about kScreen1 alone; the ASCII case
// further down spells out its own error text.
const std::string kNoScreen1 =
    "quorvane stops with \"Error creating ANSI " + kScreen1 + "\"";
const std::string kLetMake = "let the account that runs quorvane make files in " + kText;
// Opens with a space and ends in the middle of a sentence: whatever follows must be the advice
// that completes "to have it replaced whole, ". It belongs to the findings where quorvane goes on
// and writes in place, so the cases that use it expect no stop.
const std::string kSafety =
    " in place, without the safety of a new file moved into its place, and a run "
    "stopped while it writes it (killed, or a power cut) can leave it torn; to have it "
    "replaced whole, ";
// Completes "... is " or "... and " and ends with a colon and a space, so that kNoScreen1 can
// follow it at once.
const std::string kNoPlain =
    "no plain file of one name that quorvane may write in place: ";

// A board that works: two users, both templates, the text folder and last night's
// screens.
MemoryDisk working_board() {
  MemoryDisk disk;
  // Folders are entered without the closing separator that PATH carries: the case without a board
  // folder erases "board", while the finding it expects shows the path with its separator.
  disk.folders = {"board", kText};
  // Ann keeps the default level and counts as eligible; Root at 255 is over the limit of 200 and
  // is left out. This gives the "2 records, 1 user eligible; left out: 1" that the working setups
  // expect, so a change to these users changes that line as well.
  disk.files[kUsers] = users_file_bytes(
      {{.name = "Ann", .calls = 2, .uploads = 1}, {.name = "Root", .level = 255}});
  disk.files[config_file_name()] =
      "Set PATH \"board" + kSep + "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n";
  // Makes the ANSI template and screen of each stock report and no ASCII twin, which shows that a
  // missing twin is no finding. The screens also matter to the test of added bulletins: they mark
  // this as a board where quorvane has run before.
  for (const ReportDescriptor* report : kReports) {
    disk.files[template_file_name(report->ansi())] = "$UN1\r\n";
    disk.files[screen_file_name(report->ansi(), kSettings)] = "last night's\r\n";
  }
  return disk;
}

// Sets what replacing kScreen1 would meet, in place of what was set before. Fields that a case
// does not name keep their defaults; with `at` left out the screen counts as not there yet, as the
// case "no new files, no screen yet" relies on.
void outlook(MemoryDisk& disk, ReplaceOutlook given) {
  disk.outlooks[kScreen1] = given;
}

// One row of the table below: `arrange` changes a fresh working board, and `finding` must equal
// the first line of the report in full, not just a part of it.
struct SetupCase {
  const char* name;
  std::function<void(MemoryDisk&)> arrange;
  bool stops;
  std::string finding;  // the first line of the report
};

TEST(CheckSetup, EachSetupGivesItsFindings) {
  using At = ReplaceOutlook::At;
  // The line of counts comes first only when there is nothing to complain of, because findings are
  // placed ahead of it. A case that expects this text as its first line therefore also says that
  // the check found nothing wrong.
  const std::string counted =
      "users.dat: 2 records, 1 user eligible; left out: 1 at level 200 or more";
  // Many rows come in pairs that differ in one field, mostly whether the screen can be written in
  // place: with `in_place` set quorvane goes on and the finding warns, without it the same
  // obstacle is a stop. In the case of the part record, the three letters of "cut" are what is
  // left over after the last whole record of 585 bytes, hence "ends with 3 bytes".
  const SetupCase setups[] = {
      {"a setup that works", [](MemoryDisk&) {}, false, counted},
      {"no board folder", [](MemoryDisk& disk) { disk.folders.erase("board"); }, true,
       "the board's folder board" + kSep + " (PATH) is missing: " + kNoUsers + kToBoard},
      {"no users.dat", [](MemoryDisk& disk) { disk.files.erase(kUsers); }, true,
       kUsers + " is missing: " + kNoUsers + kToBoard},
      {"users.dat a folder",
       [](MemoryDisk& disk) {
         // The file has to go first, or the same name would stand on the disk both as a file and
         // as a folder.
         disk.files.erase(kUsers);
         disk.folders.insert(kUsers);
       },
       true, kUsers + " is no plain file: " + kNoUsers + kToBoard},
      {"users.dat read-only", [](MemoryDisk& disk) { disk.read_only.insert(kUsers); },
       true,
       kUsers + " cannot be opened for update: " + kNoUsers +
           "; quorvane opens it so only to test that the board would let it be changed, "
           "and writes nothing: let the account that runs quorvane write it (no "
           "read-only mark), and run quorvane while no program holds it"},
      {"a read error in users.dat",
       [](MemoryDisk& disk) {
         // A read at offset 0 succeeds and a read further on fails, so the trouble shows after
         // users.dat has been opened and its reading begun. That is another finding than the one
         // for a file that cannot be opened for update.
         disk.block_read_fails = [](const std::string&, uint64_t offset) {
           return offset > 0;
         };
       },
       true,
       kUsers + " cannot be read: " + kNoUsers +
           "; let the account that runs quorvane read it"},
      {"a part record", [](MemoryDisk& disk) { disk.files[kUsers] += "cut"; }, false,
       kUsers +
           " ends with 3 bytes that make no whole record of 585: quorvane leaves them "
           "out; it is no Mystic 1.07 users.dat, or it was cut short: copy it from the "
           "board again"},
      {"Mystic 1.10",
       [](MemoryDisk& disk) {
         // The literal is split on purpose. A hex escape takes in as many hex digits as follow it,
         // so "\x041.10" would be read as the one character 0x41 and then ".10", and the byte 4
         // and the digit 1 would both be lost.
         disk.files[board_data_file_name(kSettings)] =
             "\x04"
             "1.10";
       },
       true,
       board_data_file_name(kSettings) +
           " names Mystic 1.10: quorvane stops with \"Mystic 1.10 board: its Users.dat "
           "has a layout that Quorvane cannot read (it reads Mystic 1.07 to 1.09).\"; "
           "run "
           "quorvane on a Mystic 1.07 to 1.09 board only"},
      {"a mystic.dat that cannot be read",
       [](MemoryDisk& disk) {
         disk.files[board_data_file_name(kSettings)] =
             "\x04"
             "1.10";
         // The contents are those of the case before, which stops on version 1.10. Marked as
         // unopenable, the file cannot tell its version, and the check must warn and go on rather
         // than stop.
         disk.unopenable.insert(board_data_file_name(kSettings));
       },
       false,
       board_data_file_name(kSettings) +
           " cannot be read: quorvane warns \"Warning: mystic.dat cannot be read; the "
           "board's version is not checked\" and goes on; let the account that runs "
           "quorvane read it"},
      {"no topud.ans",
       [](MemoryDisk& disk) {
         disk.files.erase(template_file_name(kUploadsDownloads.ansi()));
       },
       true,
       template_file_name(kUploadsDownloads.ansi()) +
           " is missing: quorvane stops with \"Can't Open ANSI Template For Reading\"; "
           "put topud.ans in quorvane's folder"},
      {"a twin that cannot be read",
       [](MemoryDisk& disk) {
         // working_board() has no ASCII templates, so this mark alone makes the twin stand there
         // without opening. A twin that is missing is passed over, but one that is present and
         // cannot be read stops the run.
         disk.unopenable.insert(template_file_name(kCallsPosts.screens[1]));
       },
       true,
       template_file_name(kCallsPosts.screens[1]) +
           " cannot be read: quorvane stops with \"Can't Open ASCII Template For "
           "Reading\"; make toppc.asc a file that the account running quorvane may read"},
      {"no text folder", [](MemoryDisk& disk) { disk.folders.erase(kText); }, true,
       "the text folder " + kText + " is missing: " + kNoScreen1 +
           "; make it, or set PATH to the board's folder, the one that holds it"},
      {"a file where the text folder should be",
       [](MemoryDisk& disk) {
         disk.folders.erase(kText);
         disk.files[kText] = "a file";
       },
       true,
       "the text folder " + kText + " is a file, not a folder: " + kNoScreen1 +
           "; put that file away and make the folder, or set PATH to the board's "
           "folder, the one that holds it"},
      {"something else where the text folder should be",
       [](MemoryDisk& disk) {
         disk.folders.erase(kText);
         // With neither a file nor a folder at the name, the mark leaves something there that is
         // neither of them. The finding then speaks of a device or a pipe and does not call the
         // folder missing.
         disk.unopenable.insert(kText);
       },
       true,
       "the text folder " + kText + " is no folder (a device, a pipe): " + kNoScreen1 +
           "; make it, or set PATH to the board's folder, the one that holds it"},
      {"a new file's name too long",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::file, .long_name = true}); }, true,
       "the name of the new file for " + kScreen1 + " is longer than the system takes: " +
           kNoScreen1 + "; move the board to a folder with a shorter name"},
      {"a screen held open, to be written in place",
       [](MemoryDisk& disk) {
         // Held open but writable in place: the run asks again for a while, then falls back to
         // writing over the screen, so this is a warning. The next case has the same holder and
         // refuses the writing too, which turns it into a stop.
         outlook(disk, {.at = At::file, .held_open = true, .in_place = true});
       },
       false,
       "another program (the board, for a caller viewing it) holds " + kScreen1 +
           " open and lets no one replace it: quorvane asks again for about a second, "
           "then writes it" +
           kSafety + "run quorvane while no caller views it"},
      {"a screen held open that no one may write",
       [](MemoryDisk& disk) {
         outlook(
             disk,
             {.at = At::file, .held_open = true, .not_in_place = WriteStop::held_open});
       },
       true,
       "another program (the board, for a caller viewing it) holds " + kScreen1 +
           " open and lets no one write it: quorvane asks again for about a second, "
           "then stops with \"Error creating ANSI " +
           kScreen1 + "\"; run quorvane while no caller views it"},
      {"a link held open",
       [](MemoryDisk& disk) {
         // A link is not written through in place, whoever holds it, so the reason given is the
         // link and not the other program's refusal to let it be written. The advice is still to
         // wait for the holder, since a link that no one holds can be replaced, as a later case
         // shows.
         outlook(disk,
                 {.at = At::other, .held_open = true, .not_in_place = WriteStop::link});
       },
       true,
       "another program (the board, for a caller viewing it) holds " + kScreen1 +
           " open and lets no one replace it, and it is a link, which quorvane never "
           "writes a screen through in place: " +
           kNoScreen1 + "; run quorvane while no caller views it"},
      {"a read-only screen",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::file, .read_only = true}); }, true,
       kScreen1 + " is read-only: " + kNoScreen1 + "; " +
           (separator() == '\\' ? "clear its read-only mark (ATTRIB -R " + kScreen1 + ")"
                                : "let the account that runs quorvane write it (chmod "
                                  "u+w " +
                                      kScreen1 + ", as its owner)")},
      {"a read-only disk",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::file, .read_only_disk = true}); },
       true,
       "the text folder " + kText +
           " is on a file system mounted read-only: " + kNoScreen1 +
           "; mount it for writing, or set PATH to a board whose text folder can be "
           "written"},
      {"no new files, no screen yet",
       [](MemoryDisk& disk) { outlook(disk, {.no_new_file = true}); }, true,
       "the text folder takes no new files, and " + kScreen1 +
           " is not there yet: " + kNoScreen1 + "; " + kLetMake},
      {"no new files, a screen to write in place",
       [](MemoryDisk& disk) {
         // Without new files the usual way of moving a new screen into place is closed, and
         // writing over the old one is what remains. The rows after this one take that away too,
         // each for another reason, and each of them must stop with that reason in its finding.
         outlook(disk, {.at = At::file, .no_new_file = true, .in_place = true});
       },
       false,
       "the text folder takes no new files: quorvane writes " + kScreen1 + kSafety +
           kLetMake},
      {"no new files, something at the screen's name",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::other, .no_new_file = true}); },
       true,
       "the text folder takes no new files, and " + kScreen1 + " is " + kNoPlain +
           kNoScreen1 + "; " + kLetMake},
      {"no new files, a link at the screen's name",
       [](MemoryDisk& disk) {
         outlook(disk,
                 {.at = At::other, .no_new_file = true, .not_in_place = WriteStop::link});
       },
       true,
       "the text folder takes no new files, and " + kScreen1 +
           " is a link, which quorvane never writes a screen through in place: " +
           kNoScreen1 + "; " + kLetMake},
      {"no new files, a hard link at the screen's name",
       [](MemoryDisk& disk) {
         outlook(disk, {.at = At::file,
                        .no_new_file = true,
                        .not_in_place = WriteStop::second_name});
       },
       true,
       "the text folder takes no new files, and " + kScreen1 +
           " is a file with a second name (a hard link), which quorvane never writes a "
           "screen over in place: " +
           kNoScreen1 + "; " + kLetMake},
      {"no new files, a link to users.dat at the screen's name",
       [](MemoryDisk& disk) {
         // For this reason the outlook also carries which of quorvane's own files the name leads
         // to, because the finding names it. Writing the screen here would overwrite users.dat.
         outlook(disk, {.at = At::other,
                        .no_new_file = true,
                        .not_in_place = WriteStop::own_file,
                        .own_file = kUsers});
       },
       true,
       "the text folder takes no new files, and " + kScreen1 + " is " + kUsers +
           " under another name, which quorvane never writes a screen over: " +
           kNoScreen1 + "; " + kLetMake},
      {"a folder at the screen's name",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::folder, .replaceable = false}); },
       true, kScreen1 + " is no plain file: " + kNoScreen1 + "; remove it"},
      {"a pipe Windows moves nothing over",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::other, .replaceable = false}); },
       true,
       kScreen1 + " is no plain file (a device, a pipe): " + kNoScreen1 + "; remove it"},
      {"another account's screen in a sticky folder",
       [](MemoryDisk& disk) {
         // The folder refuses the move, not the writing: the screen can still be written in place,
         // so the run goes on. The link in the next case has no such way out and stops.
         outlook(disk, {.at = At::file, .move_refused = true, .in_place = true});
       },
       false,
       "the text folder lets only the owner of " + kScreen1 +
           " replace it: quorvane "
           "writes it" +
           kSafety + "make the account that runs quorvane its owner"},
      {"another account's link in a sticky folder",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::other, .move_refused = true}); },
       true,
       kScreen1 +
           " is another account's, in a folder that lets only its owner replace it, "
           "and " +
           kNoPlain + kNoScreen1 + "; have its owner remove it"},
      {"a screen of another group",
       [](MemoryDisk& disk) {
         outlook(disk, {.at = At::file, .group_lost = true, .in_place = true});
       },
       false,
       "the account that runs quorvane is not in the group of " + kScreen1 +
           ": quorvane writes it" + kSafety + "add the account to that group"},
      {"a screen of another group with a second name",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::file, .group_lost = true}); },
       true,
       kScreen1 + " has a group that the account running quorvane is not in, and " +
           kNoPlain + kNoScreen1 + "; add the account to that group"},
      {"a link at the screen's name",
       [](MemoryDisk& disk) { outlook(disk, {.at = At::other}); }, false,
       kScreen1 +
           " is no plain file (a link, a pipe): quorvane replaces it with the screen, "
           "and leaves what it may lead to as it is"},
      // An ASCII screen is written, and so looked at, only where its twin template
      // stands.
      {"a read-only ASCII screen without its twin template",
       [](MemoryDisk& disk) {
         disk.outlooks[kAsciiScreen1] = {.at = At::file, .read_only = true};
       },
       false, counted},
      {"a read-only ASCII screen with its twin template",
       [](MemoryDisk& disk) {
         disk.outlooks[kAsciiScreen1] = {.at = At::file, .read_only = true};
         // The twin template is the one difference from the case before. It makes the same
         // read-only mark on the ASCII screen count, and turns a setup without findings into a
         // stop.
         disk.files[template_file_name(kUploadsDownloads.screens[1])] = "$UN1\r\n";
       },
       true,
       kAsciiScreen1 + " is read-only: quorvane stops with \"Error creating ASCII " +
           kAsciiScreen1 + "\"; " +
           (separator() == '\\'
                ? "clear its read-only mark (ATTRIB -R " + kAsciiScreen1 + ")"
                : "let the account that runs quorvane write it (chmod u+w " +
                      kAsciiScreen1 + ", as its owner)")},
  };
  for (const SetupCase& setup : setups) {
    SCOPED_TRACE(setup.name);
    // Each case gets a board of its own, so what one `arrange` erases or marks does not reach the
    // next and the order of the rows does not matter.
    MemoryDisk disk = working_board();
    setup.arrange(disk);
    const SetupReport report = check_setup(TestEnv(disk).get(), kSettings, false);
    EXPECT_EQ(report.stops, setup.stops);
    // An assertion that ends the test, because the line after it reads lines[0], which is
    // undefined on an empty vector.
    ASSERT_FALSE(report.lines.empty());
    EXPECT_EQ(report.lines[0], setup.finding);
  }
}

// An added bulletin is checked as the stock screens are: its name first, as the run
// checks it, then its template and its screen.
TEST(CheckSetup, AddedBulletinsAsTheRunMakesThem) {
  const std::string topall = template_file_name({"ANSI", "topall.ans", "", true});
  const std::string screen = text_folder_name(kSettings) + kSep + "topall.ans";
  // The rows differ from those above in that `name_line` goes into a Set ALLTIME line, and
  // `finding` may stand anywhere in the report, since lines about the rest of the setup can come
  // before it.
  const struct {
    const char* name;
    std::string name_line;
    std::function<void(MemoryDisk&)> arrange;
    bool stops;
    std::string finding;  // among the report's lines
  } setups[] = {
      {"a bulletin that works", "topall.ans", [](MemoryDisk&) {}, false,
       "users.dat: 2 records, 1 user eligible; left out: 1 at level 200 or more"},
      {"its template missing", "topall.ans",
       [&](MemoryDisk& disk) { disk.files.erase(topall); }, true,
       topall + " is missing: quorvane stops with \"Can't Open ANSI Template For "
                "Reading\"; put topall.ans in quorvane's folder"},
      {"its screen held open", "topall.ans",
       [&](MemoryDisk& disk) {
         disk.outlooks[screen] = {.at = ReplaceOutlook::At::file,
                                  .held_open = true,
                                  .not_in_place = WriteStop::held_open};
       },
       true,
       "another program (the board, for a caller viewing it) holds " + screen +
           " open and lets no one write it: quorvane asks again for about a second, "
           "then stops with \"Error creating ANSI " +
           screen + "\"; run quorvane while no caller views it"},
      {"a stock template's name", "toppc.ans", [](MemoryDisk&) {}, true,
       "quorvane stops with \"Bad bulletin in config.cfg's line 4 (Set ALLTIME "
       "\"toppc.ans\")\": it is one of quorvane's own files (config.cfg, the stock "
       "templates and their twins), or its twin is; give it a name of its own"},
  };
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    MemoryDisk disk = working_board();
    // The template is put in place before `arrange` runs, so that the case of the missing template
    // has something to erase.
    disk.files[topall] = "$CN1 $UN0 $USR\r\n";
    setup.arrange(disk);
    Settings settings = kSettings;
    parse_config_text("\n\n\nSet ALLTIME \"" + setup.name_line + "\"", settings);
    const SetupReport report = check_setup(TestEnv(disk).get(), settings, false);
    EXPECT_EQ(report.stops, setup.stops);
    EXPECT_NE(std::find(report.lines.begin(), report.lines.end(), setup.finding),
              report.lines.end())
        << testing::PrintToString(report.lines);
  }
}

// An added bulletin's screen that stands in the text folder is held against quorvane's
// record of its screens, as the run holds it: one that the record names is quorvane's,
// any other a stop, but for a file from before the record on a board where an earlier
// release ran, which the next run keeps aside; a record that cannot be used is a stop.
TEST(CheckSetup, AnAddedBulletinsScreenThatQuorvaneDidNotWrite) {
  const std::string ansi = kText + kSep + "topall.ans";
  const std::string record = screen_record_file_name();
  const std::string line = "config.cfg's line 4 (Set ALLTIME \"topall.ans\")";
  const std::string not_ours = "quorvane stops with \"Not quorvane's: " + ansi +
                               " stands in the board's text folder, and quorvane has no "
                               "record of writing it.\"";
  // The record is a heading and then one full path a line, so the relative screen names used
  // elsewhere in these tests go through full_path() first. This one names the bulletin's screen as
  // well as a stock one.
  const std::string recorded = std::string(kScreenRecordHeading) + "\r\n" +
                               full_path(kScreen1) + "\r\n" + full_path(ansi) + "\r\n";
  // A usable record that lacks only the bulletin's screen. It keeps the case of a screen that the
  // record does not name apart from the cases that have no record at all.
  const std::string others =
      std::string(kScreenRecordHeading) + "\r\n" + full_path(kScreen1) + "\r\n";
  const struct {
    const char* name;
    std::function<void(MemoryDisk&)> arrange;
    bool stops;
    std::string finding;  // empty: none about the screen
  } setups[] = {
      {"a screen that the record names",
       [&](MemoryDisk& disk) {
         disk.files[ansi] = "last night's\r\n";
         disk.files[record] = recorded;
       },
       false, ""},
      {"a file that the record does not name",
       [&](MemoryDisk& disk) {
         disk.files[ansi] = "the board's own\r\n";
         disk.files[record] = others;
       },
       true,
       not_ours + ": the bulletin of " + line +
           " would write over it; if it is one of the board's own files, give the "
           "bulletin another name; to let quorvane have it, delete or rename it"},
      {"a folder",
       [&](MemoryDisk& disk) {
         disk.folders.insert(ansi);
         disk.files[record] = others;
       },
       true,
       not_ours + ": it is a folder, where the bulletin of " + line +
           " would write its screen; give the bulletin another name"},
      {"a file without a record, on a board where quorvane has run",
       [&](MemoryDisk& disk) { disk.files[ansi] = "last night's\r\n"; }, false,
       ansi +
           " stands in the board's text folder from before quorvane kept a record of its "
           "screens (an earlier release kept none): the next run keeps it as " +
           ansi + ".quorvane-old and writes the screen of the bulletin of " + line +
           " in its place; if it is one of the board's own files, give the bulletin "
           "another name"},
      {"a file without a record, on a board where quorvane has not run",
       [&](MemoryDisk& disk) {
         // The one difference from the case before is that the stock screens are erased as well.
         // Without them nothing shows that an earlier release ran here, so the file is taken for
         // the board's own and the run stops instead of keeping it aside.
         disk.files[ansi] = "the board's own\r\n";
         for (const ReportDescriptor* report : kReports)
           disk.files.erase(screen_file_name(report->ansi(), kSettings));
       },
       true,
       not_ours + ": the bulletin of " + line +
           " would write over it; if it is one of the board's own files, give the "
           "bulletin another name; to let quorvane have it, delete or rename it"},
      {"another program's file at the record's name",
       [&](MemoryDisk& disk) { disk.files[record] = "Name,Calls\r\n"; }, true,
       record +
           " is no record of quorvane's: quorvane stops with \"Can't use quorvane's "
           "record of its screens\"; move it away, and the next run starts a new one"},
  };
  for (const auto& setup : setups) {
    SCOPED_TRACE(setup.name);
    MemoryDisk disk = working_board();
    // The bulletin needs its template, or the missing template would be a stop of its own and hide
    // what the case says about the screen.
    disk.files[template_file_name({"ANSI", "topall.ans", "", true})] = "$CN1\r\n";
    setup.arrange(disk);
    Settings settings = kSettings;
    parse_config_text("\n\n\nSet ALLTIME \"topall.ans\"", settings);
    const SetupReport report = check_setup(TestEnv(disk).get(), settings, false);
    EXPECT_EQ(report.stops, setup.stops) << testing::PrintToString(report.lines);
    // A row with an empty finding is judged by its stop flag alone.
    if (!setup.finding.empty()) {
      EXPECT_NE(std::find(report.lines.begin(), report.lines.end(), setup.finding),
                report.lines.end())
          << testing::PrintToString(report.lines);
    }
  }
}

// Without the board's folder nothing below it is looked at: one stop, and config.cfg's
// findings before it.
TEST(CheckSetup, AMissingBoardFolderIsOneStop) {
  MemoryDisk disk = working_board();
  // This removes the text folder along with the board's folder, while the files stay in the map.
  // The whole list of lines is compared below, so a second finding about the text folder, or a
  // count of users.dat, would fail the test.
  disk.folders.clear();
  const SetupReport report = check_setup(TestEnv(disk).get(), kSettings, false);
  EXPECT_TRUE(report.stops);
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{"the board's folder board" + kSep +
                                      " (PATH) is missing: " + kNoUsers + kToBoard}));
}

// Where PATH leads to no users.dat, the folder above quorvane's own is named when it
// holds one: quorvane unpacked into a folder of the board.
TEST(CheckSetup, NamesTheBoardAboveQuorvanesFolder) {
  // The folder above is worked out from the real current folder of the test process, since that is
  // where the check looks; only the files in it are held in memory.
  const std::filesystem::path here = std::filesystem::current_path();
  const std::string above = here.parent_path().string() + kSep;
  Settings parent;
  parent.path = above;
  // The hint is added after the usual advice, and it gives the folder with its closing separator,
  // so that the Set PATH line can be copied as it stands.
  const std::string advice =
      kToBoard + ": " + above + " holds one (write: Set PATH \"" + above + "\")";
  MemoryDisk disk = working_board();
  disk.files.erase(kUsers);
  disk.files[users_file_name(parent)] = users_file_bytes({{.name = "Ann", .calls = 1}});
  EXPECT_EQ(check_setup(TestEnv(disk).get(), kSettings, false).lines[0],
            kUsers + " is missing: " + kNoUsers + advice);
  // With the board's folder gone the finding changes but the hint stays: the users.dat above is
  // still on the disk, and that file is what brings it.
  disk.folders.clear();
  EXPECT_EQ(
      check_setup(TestEnv(disk).get(), kSettings, false).lines[0],
      "the board's folder board" + kSep + " (PATH) is missing: " + kNoUsers + advice);
  // A folder there of that name is none.
  disk.files.erase(users_file_name(parent));
  disk.folders.insert(users_file_name(parent));
  EXPECT_EQ(
      check_setup(TestEnv(disk).get(), kSettings, false).lines[0],
      "the board's folder board" + kSep + " (PATH) is missing: " + kNoUsers + kToBoard);
}

// Without config.cfg: the sample settings beside the programs are the ones to start
// from, before the first run writes the default ones.
TEST(CheckSetup, WithoutConfigTheSampleSettingsAreNamed) {
  MemoryDisk disk = working_board();
  disk.files.erase(config_file_name());
  Settings defaults;
  // The defaults are read out of the default text itself, as a run that has just written it would
  // have them, so the PATH in the expected finding follows that text when it changes.
  parse_config_text(default_config_text(), defaults);
  const std::string missing =
      "there is no config.cfg: quorvane writes the default one and runs with it, with "
      "PATH \"" +
      defaults.path + "\"; ";
  EXPECT_EQ(check_setup(TestEnv(disk).get(), defaults, true).lines[0],
            missing +
                "run quorvane once, then set PATH in config.cfg to the board's "
                "folder");
  // Only now does the sample file exist, and its presence alone changes the advice: copy it before
  // the first run, instead of running once and editing the file which that run writes.
  disk.files[sample_config_file_name()] = "Set FIELDS \"fixed\"\r\n";
  EXPECT_EQ(check_setup(TestEnv(disk).get(), defaults, true).lines[0],
            missing +
                "before its first run, copy sample.cfg to config.cfg and set PATH "
                "in it to the board's folder");
}

// The verdict names each thing by which the callers see otherwise than the files
// promise, and its exit status goes with it.
TEST(SetupVerdict, NamesWhatTheCallersSee) {
  // The row with everything set shows that a stop outranks the rest: the sentence drops the other
  // findings and the status is 3, not 1. Otherwise the findings are joined in a fixed order,
  // config.cfg, then tokens, then fields, with "and" before the last and commas between the
  // earlier ones.
  const struct {
    bool stops, config, tokens, fields;
    std::string verdict;
    int status;
  } cases[] = {
      {false, false, false, false,
       "Nothing here stops quorvane, and every token is replaced.", 0},
      {true, true, true, true, "quorvane would stop on this setup.", 3},
      {false, true, false, false,
       "Nothing here stops quorvane, but config.cfg is read otherwise than it looks.", 1},
      {false, false, true, false,
       "Nothing here stops quorvane, but not every token is replaced.", 1},
      {false, false, false, true,
       "Nothing here stops quorvane, but a value overflows its field.", 1},
      {false, false, true, true,
       "Nothing here stops quorvane, but not every token is replaced and a value "
       "overflows its field.",
       1},
      {false, true, true, true,
       "Nothing here stops quorvane, but config.cfg is read otherwise than it looks, not "
       "every token is replaced and a value overflows its field.",
       1},
  };
  for (const auto& c : cases) {
    SetupReport report;
    report.stops = c.stops;
    report.config_misread = c.config;
    // The values go to the members in the order they are declared, so a reordering of
    // TemplateOutcome would swap their meaning here. The member left out keeps its default of
    // false.
    const TemplateOutcome outcome{c.tokens, c.fields};
    EXPECT_EQ(setup_verdict(report, outcome), c.verdict);
    EXPECT_EQ(setup_status(report, outcome), c.status) << c.verdict;
  }
}

// What the templates' tokens tell the verdict: a look-alike of any kind stays as text,
// and a value wider than its field overflows it.
TEST(TemplateOutcome, TakesEachTokensFate) {
  // The fills show the edge of an overflow: FieldFill{8, 5, 8} has a value of 5 in a field of 8
  // and fits, while FieldFill{4, 5, 5} has the same value in a field of 4 and overflows. A
  // replaced token can therefore still spoil a line, which is why the two flags are kept apart.
  const struct {
    Verdict verdict;
    std::optional<FieldFill> fill;
    bool tokens_left, fields_overflow;
  } cases[] = {
      {Verdict::replaced, std::nullopt, false, false},
      {Verdict::replaced, FieldFill{8, 5, 8}, false, false},
      {Verdict::replaced, FieldFill{4, 5, 5}, false, true},
      {Verdict::cut, std::nullopt, true, false},
      {Verdict::lower_case, std::nullopt, true, false},
      {Verdict::bad_place, std::nullopt, true, false},
      {Verdict::other_report, std::nullopt, true, false},
      {Verdict::not_a_token, std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    TemplateOutcome outcome;
    // The token under test comes second, after one that is replaced without trouble, so `add` has
    // to look past the first token to set the flags.
    outcome.add({{"$CN1", 0, {}, Verdict::replaced},
                 {"$CN2", 5, {}, c.verdict, {}, {}, 0, c.fill}});
    EXPECT_EQ(outcome.tokens_left, c.tokens_left) << static_cast<int>(c.verdict);
    EXPECT_EQ(outcome.fields_overflow, c.fields_overflow) << static_cast<int>(c.verdict);
  }
}

// Started from another folder than quorvane's own, which holds its files: that is the
// one finding, and quorvane stops.
TEST(CheckSetup, StartedOutsideItsOwnFolder) {
  const std::filesystem::path own = std::filesystem::current_path();
  MemoryDisk disk;
  // This file in the program's folder is what tells the check that quorvane's files are there and
  // not in the folder it was started from.
  disk.files[*program_folder() + kSep + "config.cfg"] = "";
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  // Asked for after the move, and not taken from the temp path: the system may give the same
  // folder another spelling, and the finding quotes the current one.
  const std::string here = *current_folder();
  const SetupReport report = check_setup(TestEnv(disk).get(), kSettings, true);
  // Moves back before the first assertion, because a failed ASSERT leaves the test at once and the
  // tests after it would then run in the temp folder.
  std::filesystem::current_path(own);
  ASSERT_NE(here, *program_folder()) << "the tests run from their own folder";
  EXPECT_TRUE(report.stops);
  EXPECT_TRUE(report.started_elsewhere);
  // The whole list is compared: config_missing was given as true, yet no line about a missing
  // config.cfg may follow, since the check ends at this finding. The CD command takes /D on
  // Windows so that it also changes the drive.
  EXPECT_EQ(report.lines,
            (std::vector<std::string>{
                "Quorvane's files are in " + *program_folder() + ", not in " + here +
                ": start it from its own folder (" +
                (separator() == '\\' ? "CD /D " : "cd ") + *program_folder() + ")."}));
}

}  // namespace
}  // namespace quorvane
