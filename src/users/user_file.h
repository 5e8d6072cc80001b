// Reading the board's users.dat by its rules: record by record, the file opened anew
// for every record, the records counted before they are read; and the one pass that
// gives the board's standings and a report its leaders.
#ifndef QUORVANE_USERS_USER_FILE_H_
#define QUORVANE_USERS_USER_FILE_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "board/files.h"
#include "disk/disk.h"
#include "settings/settings.h"
#include "users/eligibility.h"
#include "users/rankings.h"
#include "users/user_record.h"

namespace quorvane {

// What reading one record gives.
enum class RecordRead {
  whole,     // the whole record was read
  past_end,  // the record is behind the end, or only part of it is there
  // The file cannot be opened for update, or then for reading, or the read fails: a
  // read error is never taken for the end of the file.
  cannot_read,
};

// Reads record `index` (from 0) of users.dat into `record`. The board's rule: the file
// is first opened for update, only as a test that the board would let it be changed (a
// file the board holds, or a read-only one, stops the run here; nothing is written),
// and then opened again for reading the record. `got`, when given, is set to the
// number of bytes read.
RecordRead read_user_record(Disk& disk, const std::string& file_name, int index,
                            UserRecord& record, std::size_t* got = nullptr);

// What counting users.dat found.
struct RecordCount {
  int records = 0;             // whole records
  std::size_t part_bytes = 0;  // the bytes behind them, too few for a record
};

// The whole records of the file, found by reading records until one is not whole;
// nothing when it cannot be read, or holds more records than a count can tell.
std::optional<RecordCount> count_user_records(Disk& disk, const std::string& file_name);

// What one pass over users.dat found.
struct UserCounts {
  int records = 0;             // whole records read
  std::size_t part_bytes = 0;  // behind the last whole record when it was counted
  int eligible = 0;            // users offered to the rankings
  int level = 0;               // left out: level 200 or more
  int deleted = 0;             // left out: deleted
  int no_name = 0;             // left out: no name
  int excluded = 0;            // left out: excluded in config.cfg
  // For each of config.cfg's excluded names, how many records it left out.
  std::vector<int> by_excluded_name;
};

// Told of each record that a pass reads, in file order, with its index (from 0), its
// name converted, and why it is left out of the rankings (LeftOut::no: ranked): the
// period lists follow the board's users in the same pass.
using RecordVisitor =
    std::function<void(int index, const UserRecord& record, LeftOut left_out)>;

// What one pass over users.dat gives the screens: the board's standings, and what the
// pass found.
struct BoardUsers {
  BoardStandings standings;
  UserCounts counts;
};

// One pass: counts users.dat, then reads every record, and offers each eligible user to
// the four rankings and the board's totals in file order.
// Each record read goes to `visit`, where given.
Result<BoardUsers> read_board_users(Disk& disk, const Settings& settings,
                                    const RecordVisitor& visit = nullptr);

struct RankedUsers {
  Leaders leaders;
  UserCounts counts;
  BoardStandings standings;  // the whole standings that the leaders are taken from
};

// The pass of a report run: the board's users, with the first five places of the
// report's two rankings.
Result<RankedUsers> rank_users(Disk& disk, const Settings& settings, RankingKey first_key,
                               RankingKey second_key,
                               const RecordVisitor& visit = nullptr);

}  // namespace quorvane

#endif  // QUORVANE_USERS_USER_FILE_H_
