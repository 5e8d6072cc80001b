// A night's judgement of history.dat.
#include "history/night.h"

#include "base/ascii.h"
#include "board/files.h"
#include "history/period_settings.h"
#include "platform/platform.h"

namespace quorvane {

namespace {

// The first screen of tonight's period bulletins that stands in the text folder, as the
// messages name it; none where none does.
std::optional<std::string> period_screen_standing(Disk& disk, const Settings& settings) {
  for (const AddedBulletin& bulletin : settings.bulletins) {
    // The screen of any other bulletin can stand without a history, so it is no sign of a lost
    // one.
    if (!period_kind_of(bulletin.kind)) continue;
    for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
      if (disk.at_name(screen_file_name(screen, settings)) != AtName::nothing)
        return screen_in_text_folder(screen);
  }
  return std::nullopt;
}

// A night whose period lists start today, on no history.
void start_again(NightHistory& night, const BoardRecords& board) {
  night.following = follow_users(FollowedUsers{}, board.users);
}

}  // namespace

bool same_board_folder(std::string_view a, std::string_view b) {
  if (separator() != '\\') return a == b;
  // Folding works byte for byte and never changes a length, so unequal sizes settle it and the
  // loop can index both. On Windows "C:/BBS" equals "c:\bbs", but a closing separator on just one
  // of them makes them differ.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i] == '/' ? '\\' : ascii_lower(a[i]);
    const char y = b[i] == '/' ? '\\' : ascii_lower(b[i]);
    if (x != y) return false;
  }
  return true;
}

NightHistory night_history(Disk& disk, StoredHistory stored, const BoardRecords& board,
                           const Settings& settings, NightLook look) {
  NightHistory night;
  // A history set aside by another run meanwhile is read anew, a few times at most.
  for (int round = 0;; ++round) {
    // Asked before anything else: a file that could not be read is neither bad nor missing, so it
    // must not be set aside or written over.
    if (stored.unread) {
      night.leave = true;
      night.lines.push_back(unread_history_warning(*stored.unread));
      return night;
    }
    HistoryFault fault;
    if (stored.history) {
      const FollowedUsers& users = stored.history->users;
      Following following = follow_users(users, board.users);
      std::optional<std::string> taken_at;
      if (stored.history->board &&
          !same_board_folder(*stored.history->board, settings.path))
        taken_at = stored.history->board;
      // Doubling avoids a rounded half. Of 4 users, 2 gone gives 4 <= 4 and the history goes on; 3
      // gone gives 6 > 4 and it is another board's.
      if (users.size() == 0 || 2 * following.gone <= users.size()) {
        if (taken_at)
          night.lines.push_back(moved_board_warning(*taken_at, settings.path));
        // `users` refers into stored.history, so it must not be used after this move.
        night.history = std::move(stored.history);
        night.following = std::move(following);
        night.old_kept = true;
        return night;
      }
      fault = {BadHistory::another_board, following.gone, users.size(),
               taken_at.value_or("")};
    } else if (stored.bad) {
      fault.bad = *stored.bad;
    } else {
      const std::optional<std::string> screen = period_screen_standing(disk, settings);
      // A standing period screen shows that lists were made before; without one this is the first
      // run. Both start on an empty history.
      night.missing = screen.has_value();
      night.first_run = !night.missing;
      night.lines.push_back(screen ? missing_history_warning(*screen)
                                   : first_history_notice());
      start_again(night, board);
      return night;
    }
    AsideStop aside = look == NightLook::check ? bad_history_aside_outlook(disk)
                                               : set_bad_history_aside(disk, stored);
    if (aside == AsideStop::changed) {
      // Rounds 0 to 2 read and judge the file afresh; a fourth `changed` is told as refused, which
      // ends the loop.
      if (round < 3) {
        stored = read_stored_history(disk);
        continue;
      }
      aside = AsideStop::refused;
    }
    night.fault = fault;
    night.aside = aside;
    night.lines.push_back(bad_history_warning(fault, aside));
    // Once history.bad holds the bad file, a new history.dat may be written. Otherwise `leave`
    // keeps the run from writing over the only copy.
    if (aside == AsideStop::none)
      start_again(night, board);
    else
      night.leave = true;
    return night;
  }
}

PeriodNight period_night(Disk& disk, StoredHistory stored, BoardRecords board,
                         const Settings& settings, const Date& today, NightLook look) {
  // `board` is only lent here; run_periods takes it over below, so this call must come first.
  NightHistory night = night_history(disk, std::move(stored), board, settings, look);
  PeriodNight period{std::move(night.lines), std::nullopt, night.old_kept};
  // With `run` none, the caller has no screens to make and no history to write.
  if (night.leave) return period;
  period.run =
      run_periods(night.history ? std::move(*night.history) : History{}, night.following,
                  std::move(board), period_kinds_in_use(settings),
                  week_start_of(settings), today, settings.path);
  period.lines.insert(period.lines.end(), period.run->warnings.begin(),
                      period.run->warnings.end());
  return period;
}

}  // namespace quorvane
