// Reading this run's users for the period lists.
#include "history/board_records.h"

#include "board/files.h"
#include "board/messages.h"
#include "users/eligibility.h"
#include "users/user_file.h"

namespace quorvane {

// Reads the users file once into a BoardRecords. The records are counted first, then read one by
// one into the same buffer. Each one that has a name is added with its index in the file as its
// position, so positions grow but skip nameless records. Users the rankings leave out are added
// too, only marked as not ranked.
Counters history_counters(const UserCounters& user) {
  return {user.uploads,    user.upload_k, user.downloads,
          user.download_k, user.calls,    user.posts};
}

Result<BoardRecords> read_board_records(Disk& disk, const Settings& settings,
                                        std::size_t name_bytes) {
  const std::string file_name = users_file_name(settings);
  const std::optional<RecordCount> count = count_user_records(disk, file_name);
  if (!count) return users_unreadable(file_name);
  BoardRecords board;
  board.reserve(static_cast<std::size_t>(count->records), name_bytes);
  const ExcludedNames excluded(settings.excluded_names);
  UserRecord record;
  for (int i = 0; i < count->records; ++i) {
    const RecordRead read = read_user_record(disk, file_name, i, record);
    if (read == RecordRead::cannot_read) return users_unreadable(file_name);
    // Fewer records than were counted is no error: the users read so far are the result.
    if (read == RecordRead::past_end) break;
    convert_name(record);
    const UserCounters user = user_counters(record);
    // A record without a name is nobody's: no one is followed there.
    if (user.name.empty()) continue;
    board.add(static_cast<uint32_t>(i), user.name, history_counters(user),
              left_out_because(record, excluded) == LeftOut::no);
  }
  return board;
}

}  // namespace quorvane
