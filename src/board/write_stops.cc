// The words of the write stops.
#include "board/write_stops.h"

#include <string_view>

#include "base/ascii.h"

namespace quorvane {

namespace {

// The words that more than one file's message shares.
constexpr std::string_view kLongName =
    "the name of its new file is longer than the system takes";
// Begins in lower case and has no full stop, so that put() can either leave it as a clause or make
// a sentence of it.
constexpr std::string_view kReadOnly = "it is read-only";
constexpr std::string_view kNotPlain =
    "it is no plain file (a folder, a pipe or a device)";
// Already a whole sentence, so it is returned as it is and must not go through put(), which would
// add a second full stop.
constexpr std::string_view kHeldOrRefused =
    "Another program holds it, or the folder lets no one replace it.";

// The words as a sentence of their own, for a screen and history.dat; as they are for
// config.cfg.
std::string put(std::string_view words, WrittenFile file, std::string_view end = ".") {
  // The words must not be empty, as the first letter is changed in place. "it is read-only" stays
  // so for config.cfg and becomes "It is read-only." for the others; `end` is dropped for
  // config.cfg.
  std::string text(words);
  if (file == WrittenFile::config) return text;
  text[0] = ascii_upper(text[0]);
  return text += end;
}

}  // namespace

// Each case returns only for the files it has words of its own for; the others break out of the
// switch to the general words at the end. A new stop without words for some file therefore still
// gets an answer.
std::string write_stop_words(const Written& written, WrittenFile file) {
  const bool screen = file == WrittenFile::screen;
  // The two data files share their words, which is why these name neither of them.
  const bool history = file == WrittenFile::history || file == WrittenFile::record;
  const bool config = file == WrittenFile::config;
  switch (written.stop) {
    case WriteStop::none:
    case WriteStop::failed:
      break;
    case WriteStop::no_room:
      if (history) return "The disk is full.";
      if (config) return "there is no room on the disk for the new config.cfg";
      break;
    case WriteStop::size_limit:
      if (history)
        return "It is larger than the file size limit of the account that runs quorvane "
               "(ulimit -f).";
      if (config)
        return "the new config.cfg is larger than the file size limit of the account "
               "that runs quorvane-check (ulimit -f)";
      break;
    case WriteStop::read_only:
      // A screen falls through to the empty text here.
      if (!screen) return put(kReadOnly, file);
      break;
    case WriteStop::no_new_file:
      if (history) return "Quorvane's folder takes no new files.";
      if (config)
        return "its folder takes no new files, and --fix writes config.cfg only as a new "
               "file moved into its place";
      break;
    case WriteStop::long_name:
      // Here `end` carries the advice in place of the full stop: "The name of its new file is
      // longer than the system takes: move the board to a folder with a shorter name."
      if (screen)
        return put(kLongName, file, ": move the board to a folder with a shorter name.");
      return put(kLongName, file);
    case WriteStop::move_refused:
      if (history) return std::string(kHeldOrRefused);
      if (config)
        return "it may not be replaced (another program holds it open, or its folder "
               "lets only its owner replace it)";
      break;
    case WriteStop::group_lost:
      if (history) return "Its new file could not keep the old one's group.";
      if (config)
        return "the account that runs quorvane-check is not in its group, which a new "
               "file of that account's would not keep";
      break;
    case WriteStop::nothing_there:
      if (screen)
        return "There is no old screen to write over, and the text folder takes no new "
               "files.";
      break;
    case WriteStop::link:
      if (screen)
        return "It is a link, and a screen written where it stands is never written "
               "through a link.";
      break;
    case WriteStop::second_name:
      if (screen)
        return "It has a second name (a hard link), and a screen written where it "
               "stands is never written over one.";
      break;
    case WriteStop::not_plain:
      // For config.cfg this ends as "it cannot be written".
      if (!config) return put(kNotPlain, file);
      break;
    case WriteStop::own_file:
      // The one case that reads written.own_file, which has to be filled in with this stop.
      if (screen)
        return "It is " + written.own_file +
               " under another name, and no screen is ever written over that file.";
      break;
    case WriteStop::held_open:
      if (screen)
        return "Another program (the board, for a caller viewing it) holds it open and "
               "lets no one write it.";
      if (history) return std::string(kHeldOrRefused);
      break;
  }
  // A stop that tells nothing more of the file.
  if (history) return "The system refused the new file.";
  if (config) return "it cannot be written";
  // Left for a screen alone: empty means that there is nothing to add.
  return "";
}

}  // namespace quorvane
