// The preview through ansilove, run without a command interpreter.
#include "check/preview.h"

#include <cstdio>
#include <vector>

#include "base/ascii.h"
#include "bulletins/bulletins.h"
#include "bulletins/report.h"
#include "check/process.h"
#include "platform/platform.h"

namespace quorvane {

namespace {

Error not_drawn(std::string message) {
  return Error(Cause::preview_not_drawn, std::move(message));
}

// How to look at the screen without ansilove.
std::string without_ansilove(std::string_view template_name) {
  return " To look at the screen without it: quorvane-check --show " +
         std::string(template_name) +
         " > LOOK.ANS, then open LOOK.ANS in an ANSI viewer.";
}

// The files a run with `settings` reads or writes, the board's and quorvane's own.
std::vector<std::string> own_files(const Settings& settings) {
  std::vector<std::string> files = files_kept_from_screens(settings);
  for (const ScreenDescriptor& screen : run_screens(settings))
    files.push_back(screen_file_name(screen, settings));
  return files;
}

}  // namespace

bool is_picture_name(std::string_view name) {
  constexpr std::string_view kPng = ".png";
  return name.size() > kPng.size() &&
         same_ignoring_case(name.substr(name.size() - kPng.size()), kPng);
}

std::optional<std::string> preview_name_problem(Disk& disk, const Settings& settings,
                                                const std::string& png) {
  switch (disk.at_name(png)) {
    case AtName::link:
      return png +
             " is a link: --preview writes its picture only as a file of its own, never "
             "through a link";
    case AtName::folder:
      return png + " is a folder";
    case AtName::other:
      return png + " is no plain file (a device or a pipe)";
    case AtName::nothing:
    case AtName::file:
      break;
  }
  const std::vector<std::string> own = own_files(settings);
  const std::string full = full_path(png);
  for (const std::string& file : own)
    if (same_file_name(full, full_path(file)))
      return png + " is " + file +
             ", one of the board's or quorvane's own files, which --preview never "
             "writes over";
  if (const std::optional<std::string> same = disk.same_file_among(png, own))
    return png + " is " + *same +
           " under another name, one of the board's or quorvane's own files, which "
           "--preview never writes over";
  return std::nullopt;
}

Status write_preview(Disk& disk, const Settings& settings, const std::string& png,
                     std::string_view screen, std::string_view template_name) {
  if (const std::optional<std::string> problem =
          preview_name_problem(disk, settings, png))
    return not_drawn(*problem + "; name a picture of its own.");
  // The screen and the picture go into a folder of the checker's own, never to a name
  // another user could have prepared; the picture counts only when ansilove drew it
  // there.
  const std::optional<std::string> folder = make_private_folder();
  if (!folder) return not_drawn("Cannot make a temporary folder for the preview.");
  const std::vector<std::string> names = {"preview.ans", "preview.png"};
  const std::string ans = *folder + separator() + names[0];
  const std::string drawn = *folder + separator() + names[1];
  if (disk.create_text(ans, screen) != Created::made) {
    remove_private_folder(*folder, names);
    return not_drawn("Cannot write the preview's screen to " + ans);
  }
  const int status = run_program({"ansilove", "-q", "-o", drawn, ans});
  const std::optional<std::string> picture =
      status == 0 ? disk.read_bytes(drawn) : std::nullopt;
  remove_private_folder(*folder, names);
  if (status == kProgramNotFound) {
#ifdef _WIN32
    return not_drawn("--preview needs ansilove on the PATH, and none was found there." +
                     without_ansilove(template_name));
#else
    return not_drawn(
        "--preview needs ansilove, which is not installed (on Debian: apt-get install "
        "ansilove)." +
        without_ansilove(template_name));
#endif
  }
  if (status != 0)
    return not_drawn("ansilove could not draw the preview " + png + " (status " +
                     std::to_string(status) + ").");
  if (!picture || picture->empty())
    return not_drawn("ansilove could not draw the preview " + png +
                     " (it ended without drawing a picture).");
  // Checked again, for what may have come to stand there while ansilove drew.
  if (const std::optional<std::string> problem =
          preview_name_problem(disk, settings, png))
    return not_drawn(*problem + "; name a picture of its own.");
  if (!disk.replace_bytes(png, *picture).ok())
    return not_drawn("Cannot write the preview to " + png +
                     ": a new file cannot be made beside it, or moved into its place.");
  return {};
}

}  // namespace quorvane
