// Reading, setting aside and writing history.dat.
#include "history/history_store.h"

#include "board/files.h"
#include "history/history_file.h"
#include "history/messages.h"

namespace quorvane {

namespace {

BadHistory bad_for(HistoryVerdict verdict) {
  switch (verdict) {
    case HistoryVerdict::cut_short:
      return BadHistory::cut_short;
    case HistoryVerdict::not_a_history:
      return BadHistory::not_a_history;
    case HistoryVerdict::from_the_future:
      return BadHistory::from_the_future;
    case HistoryVerdict::fine:
    case HistoryVerdict::makes_no_sense:
      break;
  }
  return BadHistory::makes_no_sense;
}

}  // namespace

StoredHistory read_stored_history(Disk& disk) {
  const std::string name = history_file_name();
  switch (disk.at_name(name)) {
    case AtName::nothing:
      return {};
    case AtName::link:
      return {std::nullopt, BadHistory::link};
    case AtName::folder:
      return {std::nullopt, BadHistory::folder};
    case AtName::other:
      return {std::nullopt, BadHistory::not_plain};
    case AtName::file:
      break;
  }
  std::optional<std::string> bytes = disk.read_bytes(name);
  if (!bytes) return {std::nullopt, BadHistory::unreadable};
  HistoryRead read = read_history(*bytes);
  // The file's bytes go before the history is handed on: the run's memory peaks later.
  bytes.reset();
  if (read.verdict != HistoryVerdict::fine) return {std::nullopt, bad_for(read.verdict)};
  return {std::move(read.history), std::nullopt};
}

bool set_bad_history_aside(Disk& disk) {
  return disk.move_aside(history_file_name(), bad_history_file_name());
}

RunHistory start_run_history(Disk& disk) {
  StoredHistory stored = read_stored_history(disk);
  if (!stored.bad) return {std::move(stored.history), {}};
  return {std::nullopt, bad_history_warning(*stored.bad, set_bad_history_aside(disk))};
}

Status write_stored_history(Disk& disk, const History& history) {
  const Written written = disk.replace_bytes(history_file_name(), history_bytes(history));
  if (!written.ok()) return history_not_written(written);
  return {};
}

}  // namespace quorvane
