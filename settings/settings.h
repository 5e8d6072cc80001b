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
  int32_t topud_chunk_size = 0;
  int32_t toppc_chunk_size = 0;
  // Names of users the sysop leaves out of every ranking, as written.
  std::vector<std::string> excluded_names;
  // How tokens fill the room the art gives them: "fixed" (in any case) makes each token
  // and the blanks behind it a field; anything else, or empty, leaves them as they are.
  std::string fields = {};
  // What the name token of an empty place shows, as written; empty: nothing.
  std::string vacant = {};
};

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_SETTINGS_H_
