// A text made of pieces, joined in one place rather than by a chain of temporaries,
// which the Windows build would otherwise spell out at every message.
#ifndef QUORVANE_BASE_JOINED_H_
#define QUORVANE_BASE_JOINED_H_

#include <initializer_list>
#include <string>
#include <string_view>

namespace quorvane {

// The pieces one after another.
std::string joined(std::initializer_list<std::string_view> pieces);

}  // namespace quorvane

#endif  // QUORVANE_BASE_JOINED_H_
