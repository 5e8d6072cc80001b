// The preview through ansilove, run without a command interpreter.
#include "check/preview.h"

#include <cstdio>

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

}  // namespace

Status write_preview(Disk& disk, const std::string& png, std::string_view screen,
                     std::string_view template_name) {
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
  if (!disk.write_bytes(png, *picture))
    return not_drawn("Cannot write the preview to " + png + ".");
  return {};
}

}  // namespace quorvane
