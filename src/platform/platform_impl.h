// What each platform's own code gives the shared part of the platform layer
// (platform.cc).
#ifndef QUORVANE_PLATFORM_PLATFORM_IMPL_H_
#define QUORVANE_PLATFORM_PLATFORM_IMPL_H_

#include <string_view>

namespace quorvane {

// True when the whole of `name` is within the system's longest path: on Windows its
// full path within MAX_PATH, elsewhere the name as given within PATH_MAX.
bool path_within_limit(std::string_view name);

}  // namespace quorvane

#endif  // QUORVANE_PLATFORM_PLATFORM_IMPL_H_
