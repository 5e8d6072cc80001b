// The preview through ansilove, run without a command interpreter.
#include "check/preview.h"

#include <cstdio>

#include "check/printout.h"
#include "check/process.h"
#include "platform/text_file.h"

namespace quorvane {

namespace {

bool file_exists(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

int write_preview(const std::string& png, std::string_view screen) {
  // The screen goes into a folder of the checker's own, never to a name another user
  // could have prepared.
  const std::optional<std::string> folder = make_private_folder();
  if (!folder) {
    std::printf("Cannot make a temporary folder for the preview.\n");
    return kBadUse;
  }
  const std::string ans_name = "preview.ans";
  const std::string ans = *folder + folder_separator() + ans_name;
  if (!create_text_file(ans, screen)) {
    std::printf("Cannot write the preview's screen to %s\n", ans.c_str());
    remove_private_folder(*folder, ans_name);
    return kBadUse;
  }
  // The picture's name goes to ansilove as one argument; a leading '-' is no option.
  const std::string target = (!png.empty() && png[0] == '-') ? "./" + png : png;
  const int status = run_program({"ansilove", "-q", "-o", target, ans});
  remove_private_folder(*folder, ans_name);
  if (status == kProgramNotFound) {
    std::printf(
        "--preview needs ansilove, which is not installed"
        " (on Debian: apt-get install ansilove).\n");
    return kBadUse;
  }
  if (status != 0 || !file_exists(png)) {
    std::printf("ansilove could not draw the preview %s (status %d).\n", png.c_str(),
                status);
    return kBadUse;
  }
  std::printf("Preview written to %s\n", png.c_str());
  return kAllReplaced;
}

}  // namespace quorvane
