// quorvane-check's lines on its environment's console, formed as printf forms them.
#ifndef QUORVANE_CHECK_OUTPUT_H_
#define QUORVANE_CHECK_OUTPUT_H_

#include "disk/env.h"

namespace quorvane {

// On the output proper (standard output).
[[gnu::format(printf, 2, 3)]] void print(Console& console, const char* format, ...);
// On the notes beside it (standard error).
[[gnu::format(printf, 2, 3)]] void print_note(Console& console, const char* format, ...);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_OUTPUT_H_
