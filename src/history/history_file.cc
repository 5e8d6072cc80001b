// Reading and writing history.dat.
#include "history/history_file.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "base/ascii.h"
#include "base/check_value.h"
#include "history/following.h"

namespace quorvane {
namespace {

constexpr char kMagic[] = {'Q', 'V', 'H', 'I', 'S', 'T', 0x1A, 0x00};
// The array is a list of chars with no added terminator, so sizeof is exactly the 8 bytes that
// stand in the file, the closing 0x00 among them.
constexpr std::size_t kMagicSize = sizeof kMagic;
// Magic, version, size, check, periods, users.
constexpr std::size_t kHeaderSize = kMagicSize + 2 + 4 + 4 + 1 + 4;
// kCheckAt is fixed in the header file as 14; this ties it to the layout here, 8 + 2 + 4, so that
// moving a header field without moving it does not build.
static_assert(kCheckAt == kMagicSize + 2 + 4);
constexpr std::size_t kDateSize = 4;
// A user at the least: a length byte, one byte of name and four of position, 6 in all. read_users
// divides by it to bound a count before it reserves memory.
constexpr std::size_t kLeastUserSize = 1 + 1 + 4;
constexpr std::size_t kBaselineSize = kCounterCount * 4;
// Bounds the count of periods as well as the kind byte, so it is also the size of read_history's
// `seen`. A new kind has to raise it.
constexpr std::size_t kPeriodKinds = 3;

// Reads numbers from the bytes in order; once anything is missing it reads only zeros
// and stays failed.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t left() const { return bytes_.size() - at_; }
  bool at_end() const { return at_ == bytes_.size(); }
  void fail() { ok_ = false; }

  // The lowest byte comes first: 0xEB 0x07 gives 0x07EB, the year 2027. Too few bytes left fail
  // the reader without moving it, so at_ never passes the end and left() cannot wrap. A size
  // beyond 8 would shift past the 64 bits.
  uint64_t unsigned_le(std::size_t size) {
    if (!ok_ || left() < size) {
      ok_ = false;
      return 0;
    }
    uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
      value |= uint64_t{static_cast<uint8_t>(bytes_[at_ + i])} << (8 * i);
    at_ += size;
    return value;
  }
  uint8_t u8() { return static_cast<uint8_t>(unsigned_le(1)); }
  uint16_t u16() { return static_cast<uint16_t>(unsigned_le(2)); }
  uint32_t u32() { return static_cast<uint32_t>(unsigned_le(4)); }
  // The signed numbers are two's complement: 0xFFFFFFFF comes back as -1, as Writer's i32 wrote
  // it.
  int32_t i32() { return static_cast<int32_t>(u32()); }
  int64_t i64() { return static_cast<int64_t>(unsigned_le(8)); }
  std::string_view text(std::size_t size) {
    if (!ok_ || left() < size) {
      ok_ = false;
      return {};
    }
    const std::string_view text = bytes_.substr(at_, size);
    at_ += size;
    return text;
  }
  Date date() {
    const int32_t year = u16();
    const int32_t month = u8();
    return {year, month, u8()};
  }
  // A day of the calendar; a failure otherwise.
  Date valid_date() {
    // A bad day only marks the reader, so read_period can read several dates in a row and ask ok()
    // once before it uses them.
    const Date day = date();
    if (!is_valid_date(day)) ok_ = false;
    return day;
  }
  // A name of at most 30 bytes without NUL; empty only where allowed.
  std::string_view name(bool may_be_empty) {
    const std::size_t size = u8();
    // A length over the limit fails the reader before text() runs, which then returns an empty
    // name and takes no bytes.
    if (size > kLongestName || (size == 0 && !may_be_empty)) ok_ = false;
    const std::string_view name = text(size);
    if (name.find('\0') != std::string_view::npos) ok_ = false;
    return name;
  }
  // A name as the screens print it: one with a control byte or "|" is marked strange.
  std::string_view printed_name() {
    // The local `name` hides the method, hence `this->`. A strange name does not fail the reader:
    // read_history asks strange() after everything else has held.
    const std::string_view name = this->name(true);
    for (const char c : name)
      if (is_control_byte(c) || c == '|') strange_ = true;
    return name;
  }
  bool strange() const { return strange_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
  bool strange_ = false;
};

bool starts_as_magic(std::string_view bytes) {
  // Bytes shorter than the magic are compared as far as they go, so an empty file or a bare
  // "QVHIS" passes here and is then told as cut short, not as another program's file.
  const std::size_t size = bytes.size() < kMagicSize ? bytes.size() : kMagicSize;
  return bytes.substr(0, size) == std::string_view(kMagic, size);
}

// The board's folder: a flag, and where it is 1, the folder's length and bytes.
bool read_board(Reader& in, std::optional<std::string>& board) {
  const uint8_t known = in.u8();
  if (!in.ok() || known > 1) return false;
  if (known == 0) return true;
  // The length can claim up to 65535 bytes, but text() only gives a view of bytes that are there;
  // nothing is copied until the folder has passed its check.
  const std::string_view folder = in.text(in.u16());
  if (!in.ok() || !keeps_as_board_folder(folder)) return false;
  board.emplace(folder);
  return true;
}

bool read_users(Reader& in, uint32_t count, FollowedUsers& users) {
  // Tested before anything is reserved: a count of 0xFFFFFFFF in a small file ends here. Dividing
  // what is left, rather than multiplying the count, cannot overflow.
  if (count > in.left() / kLeastUserSize) return false;
  // A first look for the names' bytes, so that they are held without spare room.
  Reader look = in;
  // `look` is a copy with its own place in the bytes, so `in` still stands at the first user
  // afterwards. This pass only adds up lengths and skips each name with its 4 bytes of position;
  // the loop after it checks them.
  std::size_t name_bytes = 0;
  for (uint32_t user = 0; user < count && look.ok(); ++user) {
    const std::size_t size = look.u8();
    name_bytes += size;
    look.text(size + 4);
  }
  if (!look.ok()) return false;
  users.reserve(count, name_bytes);
  for (uint32_t user = 0; user < count; ++user) {
    const std::string_view name = in.name(false);
    const uint32_t position = in.u32();
    // ok() comes first, as a failed read gives position 0. Equal positions are refused as well as
    // falling ones, which keeps the users in the file order that follow_users expects.
    if (!in.ok() || (user > 0 && position <= users.position(user - 1))) return false;
    users.add(name, position);
  }
  // Sorting puts names that differ only in the case of A-Z side by side, so comparing neighbours
  // finds any pair, "Ann" and "aNN" say, without comparing every name with every other.
  const std::vector<uint32_t> order = users_by_name(users);
  for (std::size_t i = 1; i < order.size(); ++i)
    if (compare_ignoring_case(users.name(order[i - 1]), users.name(order[i])) == 0)
      return false;
  return true;
}

bool read_standings(Reader& in, Standings& standings) {
  const std::size_t rankings = in.u8();
  // A read past the end gives 0 rankings and passes here; the reader stays failed, and the check
  // after the totals' count refuses it.
  if (rankings > kMostRankings) return false;
  standings.rankings.resize(rankings);
  for (KeptRanking& ranking : standings.rankings) {
    // Both counts are tested against the bytes left before any place is made. A place takes at
    // least its length byte and 8 bytes a number, so 99 places of 8 numbers need 99 * 65 = 6435
    // bytes.
    const std::size_t places = in.u8();
    const std::size_t numbers = in.u8();
    // A ranking without places has no numbers a place either: one way to write each.
    if (!in.ok() || places > kMostPlaces || numbers > kMostNumbers ||
        (places == 0 && numbers > 0) || places * (1 + 8 * numbers) > in.left())
      return false;
    ranking.places.resize(places);
    for (KeptPlace& place : ranking.places) {
      place.name = std::string(in.printed_name());
      place.numbers.resize(numbers);
      for (int64_t& number : place.numbers) number = in.i64();
      if (!in.ok()) return false;
    }
  }
  const std::size_t totals = in.u8();
  if (!in.ok() || totals > kMostTotals) return false;
  standings.totals.resize(totals);
  for (int64_t& total : standings.totals) total = in.i64();
  return in.ok();
}

bool read_period(Reader& in, uint16_t version, uint32_t users, PeriodHistory& period) {
  const uint8_t kind = in.u8();
  // Must stand before the cast and before read_history uses the kind as an index into `seen`.
  if (kind >= kPeriodKinds) return false;
  period.kind = static_cast<PeriodKind>(kind);
  period.period.first = in.valid_date();
  period.period.last = in.valid_date();
  period.baseline_day = in.valid_date();
  // Version 1's last runs are set once every period is read.
  period.last_run = version >= 2 ? in.valid_date() : period.baseline_day;
  // The days must run first <= baseline <= last run <= last: in a March period, a baseline of the
  // 10th and a last run of the 12th hold. In version 1 the last run is still the baseline's day
  // here, so its own test comes later, in read_history.
  if (!in.ok() || !is_whole_period(period.period, period.kind) ||
      period.baseline_day < period.period.first ||
      period.baseline_day > period.period.last || period.last_run < period.baseline_day ||
      period.last_run > period.period.last)
    return false;
  // The period does not state how many baselines it has: there is one for each user of the
  // header's count, 24 bytes each, and that many must be left before the vector grows.
  if (users > in.left() / kBaselineSize) return false;
  period.baseline.resize(users);
  for (Counters& counters : period.baseline) {
    for (int32_t& counter : counters) counter = in.i32();
    // Downloads take 32 bits in the file but must fit in 16: -32768 is kept, 32768 is refused.
    const int32_t downloads = counters[counter_index(Counter::downloads)];
    if (downloads < std::numeric_limits<int16_t>::min() ||
        downloads > std::numeric_limits<int16_t>::max())
      return false;
  }
  const uint8_t finished = in.u8();
  if (!in.ok() || finished > 1) return false;
  if (finished == 0) return true;
  FinishedPeriod& done = period.finished.emplace();
  done.first_day = in.valid_date();
  done.last_day = in.valid_date();
  // The finished period must end before the day the new baseline was taken: with a baseline of
  // March 10th its last day is the 9th at the latest.
  if (!in.ok() || done.first_day > done.last_day || done.last_day >= period.baseline_day)
    return false;
  return read_standings(in, done.standings);
}

// Appends to a string that the caller owns and must keep alive. It checks no limits but a name's
// length, so history_bytes asserts the counts before it writes them.
class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  void unsigned_le(uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
      out_.push_back(static_cast<char>(value >> (8 * i)));
  }
  // Keeps only the low 8 bits: 256 would be written as 0.
  void u8(std::size_t value) { unsigned_le(value, 1); }
  void u32(uint32_t value) { unsigned_le(value, 4); }
  void i32(int32_t value) { unsigned_le(static_cast<uint32_t>(value), 4); }
  void i64(int64_t value) { unsigned_le(static_cast<uint64_t>(value), 8); }
  void date(const Date& day) {
    unsigned_le(static_cast<uint16_t>(day.year), 2);
    u8(static_cast<uint8_t>(day.month));
    u8(static_cast<uint8_t>(day.day));
  }
  void name(std::string_view name) {
    assert(name.size() <= kLongestName);
    u8(name.size());
    out_.append(name);
  }
  void text(std::string_view text) { out_.append(text); }

 private:
  std::string& out_;
};

std::size_t standings_size(const Standings& standings) {
  // The 2 are the count bytes of the rankings and of the totals; the 2 for each ranking are its
  // counts of places and of numbers a place.
  std::size_t size = 2 + 8 * standings.totals.size();
  for (const KeptRanking& ranking : standings.rankings) {
    size += 2;
    for (const KeptPlace& place : ranking.places)
      size += 1 + place.name.size() + 8 * place.numbers.size();
  }
  return size;
}

// Has to follow history_bytes field by field, as its result goes into the header before the
// contents are written. For two users with three-letter names, a 7-byte board folder, a year
// without a finished period and a month with 63 bytes of standings: 33 + 16 + 66 + 137 = 252.
std::size_t file_size(const History& history) {
  std::size_t size = kHeaderSize + 1 + (history.board ? 2 + history.board->size() : 0);
  for (std::size_t user = 0; user < history.users.size(); ++user)
    size += 1 + history.users.name(user).size() + 4;
  for (const PeriodHistory& period : history.periods) {
    size += 1 + 4 * kDateSize + kBaselineSize * period.baseline.size() + 1;
    if (period.finished)
      size += 2 * kDateSize + standings_size(period.finished->standings);
  }
  return size;
}

}  // namespace

bool keeps_as_board_folder(std::string_view folder) {
  // The view is given its length of 2 because the set begins with a NUL, at which a plain C string
  // would end and leave nothing to look for.
  return folder.size() <= kLongestBoardFolder &&
         folder.find_first_of(std::string_view("\0\n", 2)) == folder.npos;
}

HistoryRead read_history(std::string_view bytes) {
  HistoryRead read;
  // Drops whatever was read so far, so a caller never sees half a history beside a bad verdict.
  // `read` is captured by reference and would be copied without the move; it is spent afterwards,
  // so each call must be returned at once.
  const auto verdict = [&read](HistoryVerdict verdict) {
    read.verdict = verdict;
    read.history = {};
    return std::move(read);
  };
  if (!starts_as_magic(bytes)) return verdict(HistoryVerdict::not_a_history);
  Reader in(bytes);
  in.text(kMagicSize);
  const uint16_t version = in.u16();
  if (!in.ok()) return verdict(HistoryVerdict::cut_short);
  // Decided on the first 10 bytes alone, before the size is read, as a later version may lay out
  // the rest differently.
  if (version > kHistoryVersion) return verdict(HistoryVerdict::from_the_future);
  if (version == 0) return verdict(HistoryVerdict::makes_no_sense);
  const uint32_t size = in.u32();
  // Version 1 has no such field: nothing may be consumed for it, or the counts after it would be
  // read four bytes too late.
  const uint32_t check = version >= 2 ? in.u32() : 0;
  const std::size_t periods = in.u8();
  const uint32_t users = in.u32();
  // Comes before the check value, so that a file that lost its end is told as cut short and not as
  // damaged.
  if (!in.ok() || bytes.size() < size) return verdict(HistoryVerdict::cut_short);
  if (bytes.size() > size) return verdict(HistoryVerdict::makes_no_sense);
  if (version >= 2 && check_value(bytes.substr(kCheckedFrom)) != check)
    return verdict(HistoryVerdict::damaged);
  // The order is that of the bytes: the board stands before the users, and each reader goes on
  // where the one before it stopped.
  if (periods > kPeriodKinds || (version >= 2 && !read_board(in, read.history.board)) ||
      !read_users(in, users, read.history.users))
    return verdict(HistoryVerdict::makes_no_sense);
  bool seen[kPeriodKinds] = {};
  read.history.periods.resize(periods);
  for (PeriodHistory& period : read.history.periods) {
    // read_period comes first, as only its success proves the kind to be within `seen`.
    if (!read_period(in, version, users, period) ||
        seen[static_cast<std::size_t>(period.kind)])
      return verdict(HistoryVerdict::makes_no_sense);
    seen[static_cast<std::size_t>(period.kind)] = true;
  }
  // The size matched the file, but the contents may still end before it; bytes left over mean that
  // the counts are wrong.
  if (!in.ok() || !in.at_end()) return verdict(HistoryVerdict::makes_no_sense);
  if (version == 1) {
    // Its last run showed every kind it kept, on a day of every kind's period.
    Date last_run;
    // The latest day has to be known before any period is given it: baselines of January 5th and
    // March 10th give both periods March 10th. A year that ended the December before cannot hold
    // that day and is refused.
    for (const PeriodHistory& period : read.history.periods)
      last_run = std::max(last_run, period.baseline_day);
    for (PeriodHistory& period : read.history.periods) {
      if (last_run > period.period.last) return verdict(HistoryVerdict::makes_no_sense);
      period.last_run = last_run;
    }
  }
  // Asked last, so this verdict means that everything else about the history held together.
  if (in.strange()) return verdict(HistoryVerdict::strange_names);
  return read;
}

std::string history_bytes(const History& history) {
  std::string bytes;
  const std::size_t size = file_size(history);
  assert(size <= std::numeric_limits<uint32_t>::max());
  bytes.reserve(size);
  Writer out(bytes);
  bytes.append(kMagic, kMagicSize);
  out.unsigned_le(kHistoryVersion, 2);
  out.u32(static_cast<uint32_t>(size));
  out.u32(0);  // the check value, once every byte after it is there
  out.u8(history.periods.size());
  out.u32(static_cast<uint32_t>(history.users.size()));
  out.u8(history.board ? 1 : 0);
  if (history.board) {
    assert(keeps_as_board_folder(*history.board));
    out.unsigned_le(history.board->size(), 2);
    out.text(*history.board);
  }
  for (std::size_t user = 0; user < history.users.size(); ++user) {
    out.name(history.users.name(user));
    out.u32(history.users.position(user));
  }
  for (const PeriodHistory& period : history.periods) {
    // The file holds one count for users and baselines alike; a vector of another length would
    // shift everything after it when read back.
    assert(period.baseline.size() == history.users.size());
    out.u8(static_cast<uint8_t>(period.kind));
    out.date(period.period.first);
    out.date(period.period.last);
    out.date(period.baseline_day);
    assert(period.baseline_day <= period.last_run &&
           period.last_run <= period.period.last);
    out.date(period.last_run);
    for (const Counters& counters : period.baseline)
      for (int32_t counter : counters) out.i32(counter);
    out.u8(period.finished ? 1 : 0);
    if (!period.finished) continue;
    out.date(period.finished->first_day);
    out.date(period.finished->last_day);
    const Standings& standings = period.finished->standings;
    assert(standings.rankings.size() <= kMostRankings);
    out.u8(standings.rankings.size());
    for (const KeptRanking& ranking : standings.rankings) {
      // The count is written once for the ranking and taken from its first place, so all its
      // places must have as many. Without places it must be 0, as read_standings refuses any
      // other.
      const std::size_t numbers =
          ranking.places.empty() ? 0 : ranking.places.front().numbers.size();
      assert(ranking.places.size() <= kMostPlaces && numbers <= kMostNumbers);
      out.u8(ranking.places.size());
      out.u8(numbers);
      for (const KeptPlace& place : ranking.places) {
        assert(place.numbers.size() == numbers);
        out.name(place.name);
        for (int64_t number : place.numbers) out.i64(number);
      }
    }
    assert(standings.totals.size() <= kMostTotals);
    out.u8(standings.totals.size());
    for (int64_t total : standings.totals) out.i64(total);
  }
  assert(bytes.size() == size);
  // Taken once all the contents are there, and last of all: a change to any byte from 18 on would
  // make it wrong. The magic, version and size before it are not covered.
  const uint32_t check = check_value(std::string_view(bytes).substr(kCheckedFrom));
  // Overwrites the four zeros at bytes 14 to 17, lowest byte first, as u32() reads them.
  for (std::size_t i = 0; i < 4; ++i)
    bytes[kCheckAt + i] = static_cast<char>(check >> (8 * i));
  return bytes;
}

}  // namespace quorvane
