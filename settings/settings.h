// The program's settings, read from config.cfg.
#ifndef QUORVANE_SETTINGS_SETTINGS_H_
#define QUORVANE_SETTINGS_SETTINGS_H_

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

struct Settings {
  // The board's folder, ending with its backslash; board file names are appended to it.
  std::string path;
  // Chunk sizes of the uploads/downloads and the calls/posts templates.
  int32_t topud_buffer = 0;
  int32_t toppc_buffer = 0;
  // Names of users the sysop leaves out of every ranking, as written.
  std::vector<std::string> excluded_names;
};

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_SETTINGS_H_
