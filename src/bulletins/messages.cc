// The texts of the messages about the screens and the bulletins that config.cfg adds.
#include "bulletins/messages.h"

#include "base/ascii.h"
#include "base/joined.h"
#include "board/write_stops.h"
#include "bulletins/bulletins.h"
#include "platform/text_file.h"
#include "settings/config.h"

namespace quorvane {

// Turns what a run found into the text it tells: a stop comes back as an Error, whose cause tells
// code what happened and whose message tells the user, and a warning as a plain string, after
// which the run can go on. The functions share no state and write nothing themselves. While a
// screen is made, write_filled in report.cc picks the stop, and for an added bulletin run_bulletin
// passes it through bulletin_failed, which adds the line of config.cfg. The messages about one
// bulletin take their words for that line from bulletin_line_words, so they name it alike.
Error template_unreadable(const ScreenDescriptor& screen) {
  return Error(Cause::template_unreadable,
               "ERROR!!!!! Can't Open " + std::string(screen.art) +
                   " Template For Reading:\n " + template_file_name(screen) + "\n");
}

Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings) {
  return Error(Cause::screen_not_written, "\n\nError creating " +
                                              std::string(screen.art) + " " +
                                              screen_file_name(screen, settings) + "\n");
}

// Used once replace_text has failed. The plain message already ends with a line end, so the blank
// put before the reason indents it on a line of its own.
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings,
                         const Written& written) {
  const std::string why = write_stop_words(written, WrittenFile::screen);
  // With no words for the reason, the plain message stands alone; otherwise a line holding just a
  // blank would follow it.
  if (why.empty()) return screen_not_written(screen, settings);
  return Error(Cause::screen_not_written,
               screen_not_written(screen, settings).message() + " " + why + "\n");
}

// The name is quoted even when it is refused for a control byte, so such bytes are taken out
// before it goes into the message.
std::string bulletin_line_words(const AddedBulletin& bulletin) {
  return joined({"config.cfg's line ", std::to_string(bulletin.line), " (",
                 bulletin_key_text(bulletin.kind), " \"",
                 echo(without_control_bytes(bulletin.name)), "\")"});
}

// Only the middle sentence depends on `at`: a folder can't be given up to quorvane, so that text
// offers just another name, while any other value also offers to delete or rename what stands
// there.
Error screen_not_quorvanes(const AddedBulletin& bulletin, const std::string& screen_name,
                           AtName at) {
  const std::string line = bulletin_line_words(bulletin);
  const std::string what =
      at == AtName::folder
          ? "It is a folder, where the bulletin of " + line +
                " would write its screen: give the bulletin another name."
          : "The bulletin of " + line +
                " would write over it. If it is one of the board's own files, give the "
                "bulletin another name; to let quorvane have it, delete or rename it.";
  return Error(Cause::screen_not_quorvanes,
               joined({"Not quorvane's: ", without_control_bytes(screen_name),
                       " stands in the board's text folder, and quorvane has no record "
                       "of writing it.\n ",
                       what, " Nothing was written.\n"}));
}

// Both cases carry the same cause; `unreadable` changes one sentence of the text and nothing that
// a caller could branch on.
Error screen_record_unusable(bool unreadable) {
  return Error(
      Cause::screen_record_unusable,
      joined({"Can't use quorvane's record of its screens:\n ", screen_record_file_name(),
              "\n ", unreadable ? "It cannot be read." : "It is no record of quorvane's.",
              " Without it quorvane writes no bulletin's screen: move it away, "
              "and the next run starts a new one. Nothing was written.\n"}));
}

// The text says that no bulletin's screen was written, so it fits only a run that writes the
// record ahead of those screens.
Error screen_record_not_written(const Written& written) {
  return Error(Cause::screen_record_not_written,
               joined({"\n\nError creating ", screen_record_file_name(), "\n ",
                       write_stop_words(written, WrittenFile::record),
                       " Quorvane keeps there the names of the screens it writes, and "
                       "wrote no bulletin's screen without it; the next run tries "
                       "again.\n"}));
}

// The text speaks of the copy as already there, so it is true only once `copy` has been made.
std::string kept_aside_warning(const AddedBulletin& bulletin,
                               const std::string& screen_name, const std::string& copy) {
  return joined({"Warning: ", without_control_bytes(screen_name),
                 " stood in the text folder before quorvane kept a record of its "
                 "screens; it is kept as ",
                 without_control_bytes(copy), ", and the bulletin of ",
                 bulletin_line_words(bulletin), " writes its screen in its place\n"});
}

// Each text is a fragment, with a small first letter and no full stop, because bad_bulletin_name
// sets it after a colon and adds the stop itself. `other_line` matters to other_bulletin alone.
std::string bulletin_problem_words(BulletinNameProblem problem, std::size_t other_line) {
  // There is no default, so a compiler that checks switches over enums can point out a new problem
  // that has no words yet.
  switch (problem) {
    case BulletinNameProblem::empty:
      return "its name is empty; write the file name of its template between the "
             "quotes";
    case BulletinNameProblem::unquoted:
      return "it gives no name in double quotes; write the file name of its template "
             "between double quotes";
    case BulletinNameProblem::control_byte:
      return "its name holds a control byte, which no file name on Windows may hold; "
             "name it without one";
    case BulletinNameProblem::folder:
      return "its name holds a folder; a bulletin's template is a file of quorvane's "
             "own folder, named without one";
    case BulletinNameProblem::drive:
      return "its name holds a \":\"; a bulletin's template is a file of quorvane's "
             "own folder, named without a drive";
    case BulletinNameProblem::forbidden:
      return "its name holds one of < > \" | ? *, which no file name on Windows may "
             "hold; name it without them";
    case BulletinNameProblem::dots:
      return "its name is a folder's (\".\" or \"..\"), not a file's; give it a "
             "file's name";
    case BulletinNameProblem::trailing:
      // With the ending dropped, "top.ans." and "top.ans" would be one file under two names.
      return "its name ends with a dot or a blank, which Windows drops from a file's "
             "name; name it without them at its end";
    case BulletinNameProblem::device:
      // The extension doesn't help: NUL.ans is still the device.
      return "its name is a device's on Windows, not a file's (CON, PRN, AUX, NUL, "
             "CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9, with any extension); give "
             "it another name";
    case BulletinNameProblem::long_name:
      // The name may fit by itself and still be refused, since the new file's name is longer by
      // the suffix and the number. The limit is printed from its constant, so the text follows a
      // change to it.
      return joined(
          {"its name is longer than a file's name may be with the ending of "
           "the new file that quorvane writes first (",
           kNewFileSuffix, " and a number); give it a name of at most ",
           std::to_string(kLongestBulletinName), " characters"});
    case BulletinNameProblem::long_path:
      return "its name is longer than the system takes with the board's folder before "
             "its screen, or with quorvane's before its template; give it a shorter "
             "name, or move the board or quorvane to a folder with a shorter name";
    case BulletinNameProblem::own_file:
      return "it is one of quorvane's own files (config.cfg, the stock templates and "
             "their twins), or its twin is; give it a name of its own";
    case BulletinNameProblem::new_file_name:
      return "its name ends as quorvane's new files do (.quorvane-new), which a later "
             "run removes as a killed run's leftover; give it a name of its own";
    case BulletinNameProblem::stock_screen:
      return "its screen would be one of the stock screens (topstat1.ans, topstat2.ans "
             "and their twins in the text folder); give it a name of its own";
    case BulletinNameProblem::other_bulletin:
      return joined({"its screen, or its twin's, is also the bulletin's of line ",
                     std::to_string(other_line), "; give each a name of its own"});
  }
  // Reached only by a value that is none of the enumerators; without it the function would run off
  // its end, which is undefined.
  return "";
}

Error bad_bulletin_name(const AddedBulletin& bulletin, BulletinNameProblem problem,
                        std::size_t other_line) {
  return Error(
      Cause::bad_bulletin_name,
      joined({"Bad bulletin in ", bulletin_line_words(bulletin), ":\n ",
              bulletin_problem_words(problem, other_line), ". Nothing was written.\n"}));
}

Error folder_is_text_folder(const std::string& folder) {
  return Error(
      Cause::folder_is_text_folder,
      joined({"Bad setup: quorvane's folder is the board's text folder, ", folder,
              ":\n each bulletin that config.cfg adds would write its screen "
              "over its own template there. Move quorvane's files to a folder of "
              "their own, start it from there, and set PATH to the board's "
              "folder. Nothing was written.\n"}));
}

// The cause is passed on unchanged, so a caller still sees, say, screen_not_written. As the inner
// message ends with its line end, the added sentence starts a new line, indented by one blank.
Error bulletin_failed(const Error& error, const AddedBulletin& bulletin) {
  return Error(error.cause(), joined({error.message(), " This is the bulletin of ",
                                      bulletin_line_words(bulletin), ".\n"}));
}

// Made in write_filled's handler for bad_alloc, when unwinding has already freed the partly filled
// screen.
Error no_memory_for_screen() {
  return Error(Cause::no_memory_for_screen, "Malloc Failed For Holding Parsed ANSI\n");
}

// Belongs to ScreenWritten's left_standing, which write_filled sets when a twin's template is
// missing but a file stands at its screen's name.
std::string left_standing_warning(const ScreenDescriptor& screen) {
  const std::string old = screen_in_text_folder(screen);
  return joined({"Warning: ", old, " is left from an earlier run, as ",
                 screen.template_name, " is gone; delete ", old, ", or put ",
                 screen.template_name, " back\n"});
}

}  // namespace quorvane
