// Users with random counts, as a busy board has them, for the benchmarks' boards.
#ifndef QUORVANE_TOOLS_RANDOM_USERS_H_
#define QUORVANE_TOOLS_RANDOM_USERS_H_

#include <random>
#include <string>
#include <utility>

#include "testing/user_file_writer.h"

namespace quorvane {

// A user of that name and level with calls, files, kilobytes and posts from `random`.
inline UserFields random_user(std::mt19937& random, std::string name, int16_t level) {
  return {.name = std::move(name),
          .level = level,
          .calls = static_cast<int32_t>(random() % 5000),
          .downloads = static_cast<int16_t>(random() % 2000),
          .download_k = static_cast<int32_t>(random() % 900000),
          .uploads = static_cast<int32_t>(random() % 500),
          .upload_k = static_cast<int32_t>(random() % 400000),
          .posts = static_cast<int32_t>(random() % 3000)};
}

}  // namespace quorvane

#endif  // QUORVANE_TOOLS_RANDOM_USERS_H_
