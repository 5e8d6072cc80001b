// The program's settings, read from config.cfg.
#ifndef QUORVANE_SETTINGS_SETTINGS_H_
#define QUORVANE_SETTINGS_SETTINGS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// What an added bulletin shows: the board's all-time standings, or those of the week,
// month or year so far, or of the last one that has ended.
enum class BulletinKind : uint8_t {
  alltime,
  week,
  month,
  year,
  last_week,
  last_month,
  last_year
};

// A bulletin that the sysop adds to the two stock ones with a line of config.cfg: its
// template in quorvane's folder, its screen of the same name in the board's text folder.
struct AddedBulletin {
  BulletinKind kind = BulletinKind::alltime;
  std::string name;      // the template's file name, as written: "topall.ans"
  std::string twin;      // its ASCII twin's: "topall.asc"; empty without one
  std::size_t line = 0;  // the line of config.cfg that adds it, from 1
};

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
  // The date format of "$DAT" (DATES), the writing of kilobytes (SIZES) and of numbers
  // (NUMBERS), as written; empty: as the stock screens have them.
  std::string dates = {};
  std::string sizes = {};
  std::string numbers = {};
  // The day the week begins on (FIRSTDAY), as written: "sunday" in any case, else
  // Monday.
  std::string first_day = {};
  // The bulletins the sysop adds, in the order of their lines.
  std::vector<AddedBulletin> bulletins = {};
};

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_SETTINGS_H_
