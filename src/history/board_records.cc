// This run's users for the period lists, from a pass over users.dat.
#include "history/board_records.h"

namespace quorvane {

Counters history_counters(const UserCounters& user) {
  return {user.uploads,    user.upload_k, user.downloads,
          user.download_k, user.calls,    user.posts};
}

RecordVisitor board_records_visitor(BoardRecords& board) {
  return [&board](int index, const UserRecord& record, LeftOut left_out) {
    const UserCounters user = user_counters(record);
    // A record without a name is nobody's: no one is followed there.
    if (user.name.empty()) return;
    board.add(static_cast<uint32_t>(index), user.name, history_counters(user),
              left_out == LeftOut::no);
  };
}

void reserve_for_history(BoardRecords& board, const History& history) {
  const FollowedUsers& users = history.users;
  if (users.size() == 0) return;
  const std::size_t records = users.size() + users.size() / 50;
  board.reserve(records, (users.name_bytes() / users.size() + 2) * records);
}

Result<BoardRecords> read_board_records(Disk& disk, const Settings& settings,
                                        std::size_t name_bytes) {
  BoardRecords board;
  board.reserve(0, name_bytes);
  const Result<BoardUsers> pass =
      read_board_users(disk, settings, board_records_visitor(board));
  if (!pass.ok()) return pass.error();
  return board;
}

}  // namespace quorvane
