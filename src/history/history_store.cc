// Reading, setting aside and writing history.dat.
#include "history/history_store.h"

#include <new>

#include "base/check_value.h"
#include "board/files.h"
#include "history/history_file.h"
#include "history/messages.h"
#include "platform/platform.h"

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
    case HistoryVerdict::damaged:
      return BadHistory::damaged;
    case HistoryVerdict::strange_names:
      return BadHistory::strange_names;
    case HistoryVerdict::fine:
    case HistoryVerdict::makes_no_sense:
      break;
  }
  return BadHistory::makes_no_sense;
}

// True when the bytes at the start of history.dat are those of a history's magic: a
// file too big to be read that begins otherwise is another program's.
bool begins_as_history(Disk& disk, const std::string& name) {
  const std::string magic = history_bytes({}).substr(0, 8);
  std::string start(magic.size(), '\0');
  const std::optional<std::size_t> got =
      disk.read_block(name, 0, {reinterpret_cast<uint8_t*>(start.data()), start.size()});
  return !got || (*got == start.size() && start == magic);
}

bool on_windows() {
  return separator() == '\\';
}

}  // namespace

StoredHistory read_stored_history(Disk& disk) {
  const std::string name = history_file_name();
  StoredHistory stored;
  stored.at = disk.at_name(name);
  switch (stored.at) {
    case AtName::nothing:
      return stored;
    case AtName::link:
      stored.bad = BadHistory::link;
      return stored;
    case AtName::folder:
      stored.bad = BadHistory::folder;
      return stored;
    case AtName::other:
      stored.bad = BadHistory::not_plain;
      return stored;
    case AtName::file:
      break;
  }
  HistoryRead read;
  try {
    ReadStop stop = ReadStop::none;
    std::optional<std::string> bytes = disk.read_bytes(name, &stop);
    if (!bytes) {
      if (stop == ReadStop::held_open)
        stored.unread = UnreadHistory::held_open;
      else
        stored.bad = BadHistory::unreadable;
      return stored;
    }
    read = read_history(*bytes);
    if (read.verdict != HistoryVerdict::fine) {
      stored.bad = bad_for(read.verdict);
      stored.size = bytes->size();
      stored.check = check_value(*bytes);
      return stored;
    }
  } catch (const std::bad_alloc&) {
    // Memory given back: what is left of the run still has its room.
    if (begins_as_history(disk, name))
      stored.unread = UnreadHistory::too_big;
    else
      stored.bad = BadHistory::not_a_history;
    return stored;
  }
  // The file's bytes have gone before the history is handed on: the run's memory peaks
  // later.
  stored.history = std::move(read.history);
  return stored;
}

namespace {

// True when what stands at history.dat now is what `judged` found there.
bool still_judged(const StoredHistory& now, const StoredHistory& judged) {
  if (now.at != judged.at || now.bad != judged.bad) return false;
  if (judged.history) return now.history == judged.history;
  return now.size == judged.size && now.check == judged.check;
}

// Why history.dat cannot be moved to history.bad, by what stands at both names.
AsideStop aside_stop(Disk& disk) {
  if (on_windows() && disk.at_name(history_file_name()) == AtName::link)
    return AsideStop::link;
  switch (disk.at_name(bad_history_file_name())) {
    case AtName::folder:
      return AsideStop::folder;
    case AtName::other:
      return AsideStop::not_plain;
    case AtName::file:
    case AtName::link:
      return AsideStop::held;
    case AtName::nothing:
      break;
  }
  return AsideStop::refused;
}

}  // namespace

AsideStop set_bad_history_aside(Disk& disk, const StoredHistory& judged) {
  // Another run may have set it aside, and written its new history, since this one
  // read it: only the very file judged is moved.
  if (!still_judged(read_stored_history(disk), judged)) return AsideStop::changed;
  if (disk.move_aside(history_file_name(), bad_history_file_name()))
    return AsideStop::none;
  return aside_stop(disk);
}

AsideStop bad_history_aside_outlook(Disk& disk) {
  const AsideStop stop = aside_stop(disk);
  if (stop == AsideStop::link || stop == AsideStop::folder) return stop;
  // What a move over history.bad meets: on Windows no device or pipe is replaced, and
  // no file that another program holds open.
  const ReplaceOutlook outlook = disk.replace_outlook(bad_history_file_name(), {});
  if (!outlook.replaceable) return AsideStop::not_plain;
  if (outlook.held_open) return AsideStop::held;
  return AsideStop::none;
}

Status write_stored_history(Disk& disk, const History& history, bool old_kept) {
  const Written written = disk.replace_bytes(history_file_name(), history_bytes(history));
  if (!written.ok()) return history_not_written(written, old_kept);
  return {};
}

}  // namespace quorvane
