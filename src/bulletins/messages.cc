// The texts of the messages about the screens and the bulletins that config.cfg adds.
#include "bulletins/messages.h"

#include "base/ascii.h"
#include "base/joined.h"
#include "board/write_stops.h"
#include "settings/config.h"

namespace quorvane {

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

Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings,
                         const Written& written) {
  const std::string why = write_stop_words(written, WrittenFile::screen);
  if (why.empty()) return screen_not_written(screen, settings);
  return Error(Cause::screen_not_written,
               screen_not_written(screen, settings).message() + " " + why + "\n");
}

std::string bulletin_line_words(const AddedBulletin& bulletin) {
  return joined({"config.cfg's line ", std::to_string(bulletin.line), " (",
                 bulletin_key_text(bulletin.kind), " \"",
                 echo(without_control_bytes(bulletin.name)), "\")"});
}

std::string older_screen_note(const AddedBulletin& bulletin,
                              std::string_view screen_name) {
  return joined({without_control_bytes(screen_name),
                 " stands already and is older than quorvane's own screens there: the "
                 "bulletin of ",
                 bulletin_line_words(bulletin),
                 " replaces it in the next run; if it is one of the board's own display "
                 "files, keep a copy and give the bulletin another name"});
}

std::string bulletin_problem_words(BulletinNameProblem problem, std::size_t other_line) {
  switch (problem) {
    case BulletinNameProblem::empty:
      return "it gives no name in double quotes";
    case BulletinNameProblem::control_byte:
      return "its name holds a control byte";
    case BulletinNameProblem::folder:
      return "its name holds a folder; a bulletin's template is a file of quorvane's "
             "own folder, named without one";
    case BulletinNameProblem::drive:
      return "its name holds a \":\"; a bulletin's template is a file of quorvane's "
             "own folder, named without a drive";
    case BulletinNameProblem::dots:
      return "its name is a folder's (\".\" or \"..\"), not a file's";
    case BulletinNameProblem::trailing:
      return "its name ends with a dot or a blank, which Windows drops from a file's "
             "name";
    case BulletinNameProblem::device:
      return "its name is a device's on Windows, not a file's";
    case BulletinNameProblem::own_file:
      return "it is one of quorvane's own files (config.cfg, the stock templates and "
             "their twins), or its twin is";
    case BulletinNameProblem::new_file_name:
      return "its name ends as quorvane's new files do (.quorvane-new), which a later "
             "run removes as a killed run's leftover";
    case BulletinNameProblem::stock_screen:
      return "its screen would be one of the stock screens (topstat1.ans, topstat2.ans "
             "and their twins in the text folder)";
    case BulletinNameProblem::other_bulletin:
      return joined({"its screen, or its twin's, is also the bulletin's of line ",
                     std::to_string(other_line)});
  }
  return "";
}

Error bad_bulletin_name(const AddedBulletin& bulletin, BulletinNameProblem problem,
                        std::size_t other_line) {
  return Error(
      Cause::bad_bulletin_name,
      joined({"Bad bulletin in ", bulletin_line_words(bulletin), ":\n ",
              bulletin_problem_words(problem, other_line), ". Nothing was written.\n"}));
}

Error bulletin_failed(const Error& error, const AddedBulletin& bulletin) {
  return Error(error.cause(), joined({error.message(), " This is the bulletin of ",
                                      bulletin_line_words(bulletin), ".\n"}));
}

Error no_memory_for_screen() {
  return Error(Cause::no_memory_for_screen, "Malloc Failed For Holding Parsed ANSI\n");
}

std::string left_standing_warning(const ScreenDescriptor& screen) {
  const std::string old = screen_in_text_folder(screen);
  return joined({"Warning: ", old, " is left from an earlier run, as ",
                 screen.template_name, " is gone; delete ", old, ", or put ",
                 screen.template_name, " back\n"});
}

}  // namespace quorvane
