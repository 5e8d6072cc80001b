// The texts of the warnings about what a template holds.
#include "templates/messages.h"

#include "base/joined.h"
#include "board/files.h"

namespace quorvane {

// Builds the sysop's warnings as finished strings: each function only joins its arguments with
// fixed wording and returns the text, so deciding whether a warning is due, and printing it, is
// left to the caller.
std::string utf8_template_warning(const ScreenDescriptor& screen) {
  return "Warning: " + std::string(screen.template_name) +
         " is saved as UTF-8; save it as CP437 (DOS) text\n";
}

// `chunk_size` is read only when `whole_template` is false. A count of 1 takes the singular:
// "leaves 1 token on", but 2 gives "leaves 2 tokens on".
std::string tokens_left_warning(const ScreenDescriptor& screen, int32_t chunk_size,
                                bool whole_template, int tokens_left) {
  return "Warning: " + std::string(screen.template_name) + " leaves " +
         std::to_string(tokens_left) + (tokens_left == 1 ? " token" : " tokens") +
         " on " + screen_in_text_folder(screen) +
         (whole_template ? std::string(" with the whole template as one chunk")
                         : " at chunk size " + std::to_string(chunk_size)) +
         " (quorvane-check " + std::string(screen.template_name) + " shows which)\n";
}

// `words` lands right behind " is " and must carry that sentence on; in code_before_name_warning
// it follows " stands " instead.
std::string look_alike_warning(const ScreenDescriptor& screen, std::string_view place,
                               std::string_view token, std::string_view words) {
  return joined({"Warning: ", screen.template_name, " ", place, ": ", token, " is ",
                 words,
                 " (callers see it as text; write it as a token, or take it out)\n"});
}

// Zero is not held back here: `more` of 0 would read "holds 0 more look-alike tokens".
std::string more_look_alikes_warning(const ScreenDescriptor& screen, std::size_t more) {
  return joined({"Warning: ", screen.template_name, " holds ", std::to_string(more),
                 more == 1 ? " more look-alike token" : " more look-alike tokens",
                 "; quorvane-check ", screen.template_name, " lists them all\n"});
}

std::string code_before_name_warning(const ScreenDescriptor& screen,
                                     std::string_view place, std::string_view token,
                                     std::string_view words, std::size_t more) {
  std::string others;
  // With `more` at 0 `others` stays empty and the line ends after "between them"; otherwise it
  // brings its own leading space and brackets, as in " (2 more name tokens stand so: ...".
  if (more > 0)
    others =
        joined({" (", std::to_string(more),
                more == 1 ? " more name token stands so" : " more name tokens stand so",
                ": quorvane-check ", screen.template_name, " lists them)"});
  return joined({"Warning: ", screen.template_name, " ", place, ": ", token, " stands ",
                 words, "; put another character between them", others, "\n"});
}

}  // namespace quorvane
