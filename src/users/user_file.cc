// users.dat is read record by record, opened anew for every record, and never written.
#include "users/user_file.h"

#include <limits>

#include "users/eligibility.h"
#include "users/messages.h"

namespace quorvane {

// Everything here rests on the one-record read. The count calls it with rising indexes until a
// record is not whole, the pass calls it again for each index counted, and the report picks its
// leaders from the standings the pass returns. No open file or position is kept between calls, so
// the file can change between count and pass; that is why the pass checks each outcome again. A
// failed read gives up the whole result, never a partial one.
RecordRead read_user_record(Disk& disk, const std::string& file_name, int index,
                            UserRecord& record, std::size_t* got) {
  if (got != nullptr) *got = 0;
  if (!disk.open_for_update(file_name)) return RecordRead::cannot_read;
  if (index < 0) return RecordRead::past_end;
  // The index is widened before it is multiplied: record 8,000,000 starts at byte 4,680,000,000,
  // which 32 bits cannot hold.
  const std::optional<std::size_t> read = disk.read_block(
      file_name, static_cast<uint64_t>(index) * kUserRecordSize, record.bytes);
  if (!read) return RecordRead::cannot_read;
  if (got != nullptr) *got = *read;
  return *read == kUserRecordSize ? RecordRead::whole : RecordRead::past_end;
}

std::optional<RecordCount> count_user_records(Disk& disk, const std::string& file_name) {
  UserRecord scratch;
  for (int i = 0;; ++i) {
    std::size_t got = 0;
    switch (read_user_record(disk, file_name, i, scratch, &got)) {
      case RecordRead::whole:
        // A record that no count can reach would be passed over: the run stops.
        if (i == std::numeric_limits<int>::max()) return std::nullopt;
        break;
      case RecordRead::past_end:
        // Indexes start at 0, so the first one that is not whole equals the number of whole
        // records. With 1000 bytes, record 0 is whole and record 1 gets 415 bytes: the result is
        // {1, 415}.
        return RecordCount{i, got};
      case RecordRead::cannot_read:
        return std::nullopt;
    }
  }
}

Result<BoardUsers> read_board_users(Disk& disk, const Settings& settings,
                                    const RecordVisitor& visit) {
  const std::string file_name = users_file_name(settings);
  const std::optional<RecordCount> count = count_user_records(disk, file_name);
  if (!count) return users_unreadable(file_name);
  StandingsTally tally;
  UserCounts counts;
  counts.part_bytes = count->part_bytes;
  counts.by_excluded_name.assign(settings.excluded_names.size(), 0);
  const ExcludedNames excluded(settings.excluded_names);
  UserRecord record;
  for (int i = 0; i < count->records; ++i) {
    const RecordRead read = read_user_record(disk, file_name, i, record);
    if (read == RecordRead::cannot_read) return users_unreadable(file_name);
    // A file that has become shorter since it was counted ends the pass.
    if (read == RecordRead::past_end) break;
    ++counts.records;
    // This must come before the checks, the visitor and user_name(): until then offset 1 holds the
    // length byte, not the first letter.
    convert_name(record);
    const LeftOut left_out = left_out_because(record, excluded);
    if (visit) visit(i, record, left_out);
    switch (left_out) {
      case LeftOut::no:
        ++counts.eligible;
        tally.offer(user_counters(record));
        break;
      case LeftOut::level:
        ++counts.level;
        break;
      case LeftOut::deleted:
        ++counts.deleted;
        break;
      case LeftOut::no_name:
        ++counts.no_name;
        break;
      case LeftOut::excluded:
        ++counts.excluded;
        ++counts.by_excluded_name[excluded.index_of(user_name(record))];
        break;
    }
  }
  return BoardUsers{std::move(tally).standings(), std::move(counts)};
}

Result<RankedUsers> rank_users(Disk& disk, const Settings& settings, RankingKey first_key,
                               RankingKey second_key, const RecordVisitor& visit) {
  Result<BoardUsers> users = read_board_users(disk, settings, visit);
  if (!users.ok()) return users.error();
  // The leaders are taken first, because the return below moves the standings away.
  Leaders leaders = report_leaders(users->standings, first_key, second_key);
  return RankedUsers{std::move(leaders), std::move(users->counts),
                     std::move(users->standings)};
}

}  // namespace quorvane
