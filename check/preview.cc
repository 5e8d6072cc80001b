// The preview through ansilove, run without a command interpreter.
#include "check/preview.h"

#include "check/process.h"
#include "platform/platform.h"
#include "platform/text_file.h"

namespace quorvane {

namespace {

Error not_drawn(std::string message) {
  return Error(Cause::preview_not_drawn, std::move(message));
}

}  // namespace

Status write_preview(const std::string& png, std::string_view screen) {
  // The screen goes into a folder of the checker's own, never to a name another user
  // could have prepared.
  const std::optional<std::string> folder = make_private_folder();
  if (!folder) return not_drawn("Cannot make a temporary folder for the preview.");
  const std::string ans_name = "preview.ans";
  const std::string ans = *folder + separator() + ans_name;
  if (!create_text_file(ans, screen)) {
    remove_private_folder(*folder, ans_name);
    return not_drawn("Cannot write the preview's screen to " + ans);
  }
  // The picture's name goes to ansilove as one argument; a leading '-' is no option.
  const std::string target = (!png.empty() && png[0] == '-') ? "./" + png : png;
  const int status = run_program({"ansilove", "-q", "-o", target, ans});
  remove_private_folder(*folder, ans_name);
  if (status == kProgramNotFound)
    return not_drawn(
        "--preview needs ansilove, which is not installed"
        " (on Debian: apt-get install ansilove).");
  if (status != 0 || probe_text_file(png) != Probe::opened)
    return not_drawn("ansilove could not draw the preview " + png + " (status " +
                     std::to_string(status) + ").");
  return {};
}

}  // namespace quorvane
