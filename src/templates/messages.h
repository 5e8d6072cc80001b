// What a run warns of in a template: what it holds that callers would see otherwise than
// the sysop meant. Every warning ends with its line end.
#ifndef QUORVANE_TEMPLATES_MESSAGES_H_
#define QUORVANE_TEMPLATES_MESSAGES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/files.h"

namespace quorvane {

std::string utf8_template_warning(const ScreenDescriptor& screen);
// `whole_template`: the chunk size reads the whole template as one chunk.
std::string tokens_left_warning(const ScreenDescriptor& screen, int32_t chunk_size,
                                bool whole_template, int tokens_left);

// Of a template's findings, each as quorvane-check words it (`words`), at `place` in
// the file: a text that looks like a token but is none, `token`; how many more there
// are; a name token right behind the start of a code, with the count of more such.
std::string look_alike_warning(const ScreenDescriptor& screen, std::string_view place,
                               std::string_view token, std::string_view words);
std::string more_look_alikes_warning(const ScreenDescriptor& screen, std::size_t more);
std::string code_before_name_warning(const ScreenDescriptor& screen,
                                     std::string_view place, std::string_view token,
                                     std::string_view words, std::size_t more);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_MESSAGES_H_
