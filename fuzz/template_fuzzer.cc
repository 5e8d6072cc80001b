// Fuzzes a template with any chunk size: the first four bytes are the chunk size (with
// bit 30 set, the template is an added bulletin's, which has no chunks: the sizes it
// takes from the stock templates all read them whole, as 0 does; bits 24 to 29 choose
// the numbers, the date and the board, and are no part of the size), the fifth chooses
// the report (bit 0), fixed fields (bit 1), a filler for empty places (bit 2), whether
// the run is told of the template's findings (bit 3 clear) and the pieces in which the
// template is read (bits 4 to 7, k: 64 KB for 0, else 5 + 16k bytes, so that the seams
// between pieces fall at every place of a token or a cursor move), the rest is its
// template, through the template's part of a report run, from reading it to writing
// the screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "base/date.h"
#include "fuzz/text_mode_model.h"
#include "platform/platform.h"
#include "templates/chunks.h"
#include "templates/dates.h"
#include "templates/expand.h"
#include "bulletins/report.h"
#include "templates/token_values.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace {

using namespace quorvane;

const Settings kBoard{std::string("board") + separator(), 0, 0, {}};

void check(bool holds) {
  if (!holds) std::abort();
}

// Bits 24 to 29 of the chunk size: SIZES "auto" (bit 24), NUMBERS "grouped" (bit 25),
// the format of DATES (bits 26 and 27, kDates), the small board (bit 28); bit 29 is
// spare.
constexpr int32_t kChoiceBits = int32_t{0x3f} << 24;
constexpr int32_t kAddedBit = int32_t{1} << 30;

// DATES for each choice of bits 26 and 27: none (the default), then the three others,
// in cases a sysop may write them.
constexpr std::array<std::string_view, 4> kDates = {"", "dd/mm/YY", "YY/mm/dd",
                                                    "yyyy-MM-dd"};

// The harness's fixed clock: the day of the run, and the first and last day that a
// period's numbers cover; the run's month and day are below 10, so that their leading
// zeros show.
constexpr Date kRunDay{2009, 3, 7}, kFirstDay{2008, 12, 1}, kLastDay{2009, 3, 6};

// A board whose names hold tokens, blanks, pipes, control bytes and the start of a
// board code, and whose numbers reach the ends of their ranges: twelve ranked users,
// so that every place of every ranking is filled, with ties, counts of 0 and below, and
// kilobytes at the edges of KB, MB, GB and TB and their roundings; totals pass 32 bits.
const std::vector<UserFields>& full_board_users() {
  static const std::vector<UserFields> users = {
      {.name = "Alice|12", .calls = 5, .uploads = 12, .upload_k = 3400, .posts = 1},
      {.name = "$UF1 $UN2 $CA1", .calls = 2147483647, .downloads = -1, .uploads = 2},
      {.name = "Thirty characters of name here", .downloads = 32767, .download_k = 9},
      {.name = "Esc\x1b[2J", .calls = 7, .downloads = 5, .posts = 9},
      {.name = "07 Lucky",
       .calls = 7,
       .downloads = 5,
       .download_k = 1024,
       .uploads = 12,
       .upload_k = 1023,
       .posts = 2147483647},
      {.name = "CL Smith",
       .downloads = 1000,
       .download_k = 102400,
       .uploads = 3,
       .upload_k = 102399,
       .posts = -3},
      {.name = "Bob",
       .calls = 1,
       .downloads = 1,
       .download_k = 104857600,
       .uploads = 1000,
       .upload_k = 1048575,
       .posts = 1000},
      {.name = "Carol",
       .calls = 1234567,
       .downloads = 999,
       .download_k = 102912,
       .uploads = 999,
       .upload_k = 2147483647,
       .posts = 12345},
      {.name = "Dave",
       .calls = -7,
       .downloads = 1,
       .download_k = 1073741823,
       .uploads = 1,
       .upload_k = 51200},
      {.name = "Eve",
       .calls = 100,
       .downloads = 2,
       .download_k = 1048064,
       .uploads = -2,
       .upload_k = -100,
       .posts = 100},
      {.name = "Frank",
       .calls = 100,
       .downloads = 3,
       .download_k = 1022976,
       .uploads = 5,
       .upload_k = 1536,
       .posts = 99},
      {.name = "Grace",
       .calls = 2,
       .downloads = 4,
       .download_k = 500,
       .uploads = 7,
       .upload_k = 10239,
       .posts = 5},
  };
  return users;
}

// The first four of them: each ranking has four users, its places 5 to 10 are empty.
std::vector<UserFields> small_board_users() {
  return {full_board_users().begin(), full_board_users().begin() + 4};
}

MemoryDisk sample_board(const std::vector<UserFields>& users) {
  MemoryDisk disk;
  disk.files[users_file_name(kBoard)] = users_file_bytes(users);
  return disk;
}

// The leaders of both reports on a board, as a run gets them.
std::array<Leaders, 2> sample_leaders(const std::vector<UserFields>& users) {
  MemoryDisk disk = sample_board(users);
  std::array<Leaders, 2> leaders;
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    const Result<RankedUsers> ranked = report_users(disk, *kReports[i], kBoard);
    check(ranked.ok());
    leaders[i] = ranked->leaders;
  }
  return leaders;
}

// A board's standings, with the dates as a run writes them in the format of `dates`.
BulletinContent sample_content(const std::vector<UserFields>& users,
                               std::string_view dates) {
  MemoryDisk disk = sample_board(users);
  const Result<BoardUsers> read = read_board_users(disk, kBoard);
  check(read.ok());
  return {read->standings, run_date_text(kRunDay, dates), run_date_text(kFirstDay, dates),
          run_date_text(kLastDay, dates)};
}

// The harness's own writing of numbers and dates, apart from the program's: what a
// screen should show.

// The digits of a number above 0, grouped by three with "," from the right when asked.
std::string own_digits(int64_t number, bool grouped) {
  std::string text;
  for (int digits = 0; number > 0 || digits == 0; number /= 10, ++digits) {
    if (grouped && digits > 0 && digits % 3 == 0) text += ',';
    text += static_cast<char>('0' + number % 10);
  }
  std::reverse(text.begin(), text.end());
  return text;
}

// A count: nothing for 0 and below.
std::string own_count(int64_t number, bool grouped) {
  return number > 0 ? own_digits(number, grouped) : std::string();
}

// Kilobytes: nothing for 0 and below; sized, "N KB" below 1,024, otherwise in the
// largest unit of which it is at least 1, rounded half up, with one decimal below 100;
// 1,024 of a unit is 1.0 of the next. The sample board's values stay far below 2^58 KB,
// so twenty times a value fits in 64 bits.
std::string own_size(int64_t kilobytes, bool sized, bool grouped) {
  if (kilobytes <= 0) return {};
  if (!sized) return own_digits(kilobytes, grouped);
  constexpr std::array<std::string_view, 4> kUnits = {"KB", "MB", "GB", "TB"};
  std::size_t unit = 0;
  int64_t scale = 1;
  while (unit + 1 < kUnits.size() && kilobytes >= scale * 1024) {
    scale *= 1024;
    ++unit;
  }
  std::string text;
  if (unit == 0) {
    text = own_digits(kilobytes, grouped);
  } else if (const int64_t tenths = (kilobytes * 20 / scale + 1) / 2; tenths < 1000) {
    text = own_digits(tenths / 10, false) + '.' + static_cast<char>('0' + tenths % 10);
  } else if (const int64_t whole = (kilobytes * 2 / scale + 1) / 2;
             whole == 1024 && unit + 1 < kUnits.size()) {
    text = "1.0";
    ++unit;
  } else {
    text = own_digits(whole, grouped);
  }
  text += ' ';
  text += kUnits[unit];
  return text;
}

// A day in the format of kDates[format].
std::string own_date(const Date& day, std::size_t format) {
  const auto two = [](int32_t n) {
    return std::string{static_cast<char>('0' + n / 10 % 10),
                       static_cast<char>('0' + n % 10)};
  };
  const std::string year = two(day.year), month = two(day.month), date = two(day.day);
  switch (format) {
    case 1:
      return date + "/" + month + "/" + year;
    case 2:
      return year + "/" + month + "/" + date;
    case 3:
      return two(day.year / 100) + year + "-" + month + "-" + date;
    default:
      return month + "/" + date + "/" + year;
  }
}

// The lengths of the screen's lines, into `lengths`: each LF was written as CR LF.
void screen_line_lengths(const std::string& screen, std::vector<std::size_t>& lengths) {
  lengths.clear();
  std::size_t start = 0;
  for (std::size_t end = screen.find("\r\n"); end != std::string::npos;
       start = end + 2, end = screen.find("\r\n", start))
    lengths.push_back(end - start);
  lengths.push_back(screen.size() - start);
}

// Appends `text` as text mode writes it, each LF as CR LF.
void append_as_written(std::string_view text, std::string& out) {
  for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
       lf = text.find('\n')) {
    out.append(text.substr(0, lf));
    out.append("\r\n");
    text.remove_prefix(lf + 1);
  }
  out.append(text);
}

// A screen line is as long as its template line and what the replacements on it
// added: `grown`, line by line, over `lines`, each line's template length.
void check_line_lengths(const std::vector<std::size_t>& lines,
                        const std::vector<long>& grown, const std::string& screen) {
  // Keeps its room from one input to the next.
  static std::vector<std::size_t> screen_lines;
  screen_line_lengths(screen, screen_lines);
  check(screen_lines.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    check(static_cast<long>(screen_lines[i]) - static_cast<long>(lines[i]) == grown[i]);
}

// A cursor move to the right, as this harness reads one apart from the program: ESC,
// [, up to 8 digits, C; its characters and columns, or 0 characters for none.
std::pair<std::size_t, std::size_t> cursor_move(std::string_view text) {
  if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[') return {0, 0};
  std::size_t digits = 0, columns = 0;
  while (2 + digits < text.size() && text[2 + digits] >= '0' && text[2 + digits] <= '9')
    columns = columns * 10 + static_cast<std::size_t>(text[2 + digits++] - '0');
  if (digits > 8 || 2 + digits >= text.size() || text[2 + digits] != 'C') return {0, 0};
  return {digits + 3, std::max<std::size_t>(columns, 1)};
}

// Without a dollar sign nothing is replaced: the screen is the text, with each chunk
// cut at its first NUL byte, every LF written as CR LF.
void check_plain_screen(const std::string& text, int32_t chunk_size, bool one_pass,
                        const std::string& screen) {
  if (text.find('$') != std::string::npos) return;
  const size_t step =
      one_pass || chunk_size < 1 ? text.size() + 1 : static_cast<size_t>(chunk_size);
  static std::string expected;  // keeps its room from one input to the next
  expected.clear();
  for (size_t start = 0;; start += step) {
    std::string_view piece =
        start < text.size() ? std::string_view(text).substr(start, step) : "";
    if (!one_pass) piece = piece.substr(0, piece.find('\0'));
    append_as_written(piece, expected);
    if (start + step > text.size()) break;
  }
  check(screen == expected);
}

// Chunk by chunk: L div N + 1 chunks; the screen's lines are those of the chunks' texts
// (each cut at its first NUL), and each replacement that the expansion tells of, chunk
// by chunk, has its line found by following the working text's stretches back to the
// chunk or to the value that brought the token in.
void check_chunks(const std::string& text, int32_t chunk_size,
                  const ChunkReplacements& replaced, const std::string& screen) {
  // A stretch of the working text: of the chunk (from `from`) or put in on a line.
  struct Stretch {
    std::size_t length;
    std::size_t from;  // npos: put in
    std::size_t line;
  };
  // The lists keep their room from one input to the next.
  static std::vector<std::size_t> lines, ends;  // the chunk's line ends
  static std::vector<long> grown;
  static std::vector<Stretch> stretches, next;
  lines.assign(1, 0);
  grown.assign(1, 0);
  std::size_t chunks = 0;
  for (ChunkCutter cutter(text, chunk_size);
       const std::optional<ChunkText> chunk = cutter.next();) {
    check(chunks < replaced.ends.size());
    const std::span<const Replacement> replacements(
        replaced.made.begin() +
            static_cast<std::ptrdiff_t>(chunks == 0 ? 0 : replaced.ends[chunks - 1]),
        replaced.made.begin() + static_cast<std::ptrdiff_t>(replaced.ends[chunks]));
    ++chunks;
    const std::size_t first_line = lines.size() - 1;
    ends.clear();
    std::size_t start = 0;
    for (std::size_t end = chunk->text.find('\n'); end != std::string_view::npos;
         start = end + 1, end = chunk->text.find('\n', start)) {
      lines.back() += end - start;
      ends.push_back(end);
      lines.push_back(0);
      grown.push_back(0);
    }
    lines.back() += chunk->text.size() - start;
    // Without a dollar sign a chunk holds no token.
    if (chunk->text.find('$') == std::string_view::npos) check(replacements.empty());
    stretches.assign(1, {chunk->text.size(), 0, 0});
    for (const Replacement& r : replacements) {
      check(r.removed == kTokenWidth && r.length == r.value);
      // The stretch that holds the token's first character tells its line: a token
      // holds no line end.
      std::size_t at = 0, k = 0;
      while (at + stretches[k].length <= r.at) at += stretches[k++].length;
      const Stretch& holding = stretches[k];
      const std::size_t line =
          holding.from != std::string::npos
              ? first_line + static_cast<std::size_t>(
                                 std::lower_bound(ends.begin(), ends.end(),
                                                  holding.from + (r.at - at)) -
                                 ends.begin())
              : holding.line;
      grown[line] += static_cast<long>(r.length) - static_cast<long>(r.removed);
      // The token's characters give way to the value's stretch.
      next.clear();
      at = 0;
      for (const Stretch& s : stretches) {
        const std::size_t end = at + s.length;
        if (end <= r.at || at >= r.at + r.removed) {
          next.push_back(s);
        } else {
          if (at < r.at) next.push_back({r.at - at, s.from, s.line});
          if (at <= r.at) next.push_back({r.length, std::string::npos, line});
          if (end > r.at + r.removed) {
            const std::size_t skip = r.at + r.removed - at;
            next.push_back({end - (r.at + r.removed),
                            s.from == std::string::npos ? s.from : s.from + skip,
                            s.line});
          }
        }
        at = end;
      }
      std::swap(stretches, next);
    }
  }
  check(chunks == (chunk_size < 1 ? 1 : text.size() / chunk_size + 1) &&
        chunks == replaced.ends.size());
  check_line_lengths(lines, grown, screen);
}

// The counters' letters, as this harness reads them apart from the program: each
// ranking's letter, and the letters of what each ranking shows.
constexpr std::string_view kRankings = "UDCP";
constexpr std::array<std::string_view, 4> kShown = {"NFK", "NFK", "NA", "NO"};

// Where `c` stands among `letters`, or npos: a loop of this harness's own, where
// string_view::find would call the sanitizer's memchr for a few letters.
std::size_t letter_at(std::string_view letters, char c) {
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (letters[i] == c) return i;
  return std::string_view::npos;
}

// The token of the full set that the four characters at the start of `text` are, read
// apart from the program: "$USR", "$DAT", "$BEG", "$END", or a counter's letters and a
// place (1 to 9, 0 for the tenth) or T for its total.
std::optional<TokenName> full_set_token(std::string_view text) {
  if (text.size() < kTokenWidth || text[0] != '$') return std::nullopt;
  TokenName token{{text[0], text[1], text[2], text[3]}, TokenKind::place, 0};
  // Letter by letter: a comparison of strings here would go through the sanitizer's
  // memcmp and libFuzzer's hook on it, for every dollar sign of the template.
  const auto is = [&](char a, char b, char c) {
    return text[1] == a && text[2] == b && text[3] == c;
  };
  const bool users = is('U', 'S', 'R'), date = is('D', 'A', 'T'),
             begin = is('B', 'E', 'G');
  if (users || date || begin || is('E', 'N', 'D')) {
    token.kind = users   ? TokenKind::users
                 : date  ? TokenKind::date
                 : begin ? TokenKind::begin
                         : TokenKind::end;
    return token;
  }
  const std::size_t ranking = letter_at(kRankings, text[1]);
  if (ranking == std::string_view::npos ||
      letter_at(kShown[ranking], text[2]) == std::string_view::npos)
    return std::nullopt;
  if (text[3] == 'T')
    token.kind = TokenKind::total;
  else if (text[3] >= '0' && text[3] <= '9')
    token.place = static_cast<uint8_t>(text[3] == '0' ? 10 : text[3] - '0');
  else
    return std::nullopt;
  return token;
}

// What the screen should show for each token of the full set, for one board and one
// choice of SIZES, NUMBERS and DATES, written by the harness's own code: made once for
// every choice, not for every token.
struct Expected {
  // For each ranking (kRankings) and what it shows (kShown): places 1 to 10, then the
  // total. A name is empty for an empty place.
  std::array<std::array<std::array<std::string, kBoardPlaces + 1>, 3>, 4> counters;
  std::string users, date, begin, end;
};

Expected expected_values(const BoardStandings& standings, bool sized, bool grouped,
                         std::size_t dates) {
  Expected expected;
  for (std::size_t r = 0; r < kRankings.size(); ++r) {
    const auto key = static_cast<RankingKey>(r);
    const RankingTotals& sums = standings.totals.of(key);
    for (std::size_t s = 0; s < kShown[r].size(); ++s) {
      const char shows = kShown[r][s];
      auto& texts = expected.counters[r][s];
      for (std::size_t p = 0; p < kBoardPlaces; ++p) {
        const TopPlace& place = standings.of(key)[p];
        texts[p] = shows == 'N'   ? place.name
                   : shows == 'K' ? own_size(place.kilobytes, sized, grouped)
                                  : own_count(place.count, grouped);
      }
      texts[kBoardPlaces] = shows == 'N'   ? own_count(sums.users, grouped)
                            : shows == 'K' ? own_size(sums.kilobytes, sized, grouped)
                                           : own_count(sums.count, grouped);
    }
  }
  expected.users = own_count(standings.totals.users, grouped);
  expected.date = own_date(kRunDay, dates);
  expected.begin = own_date(kFirstDay, dates);
  expected.end = own_date(kLastDay, dates);
  return expected;
}

// The value that a token of the full set takes, found apart from the program's lookup,
// into `value`: a name (or the filler of an empty place), a date, or a number above 0;
// `before` is the screen's character in front of it; `to_left` for a name or a date.
void full_value_of(const TokenName& token, const Expected& expected,
                   const FieldRules& rules, char before, std::string& value,
                   bool& to_left) {
  to_left = false;
  if (token.kind == TokenKind::users) {
    value = expected.users;
    return;
  }
  if (token.kind == TokenKind::date || token.kind == TokenKind::begin ||
      token.kind == TokenKind::end) {
    to_left = true;
    value = token.kind == TokenKind::date    ? expected.date
            : token.kind == TokenKind::begin ? expected.begin
                                             : expected.end;
    return;
  }
  const std::size_t ranking = letter_at(kRankings, token.text[1]);
  check(ranking != std::string_view::npos);
  const std::size_t shown = letter_at(kShown[ranking], token.text[2]);
  check(shown != std::string_view::npos);
  const std::string& text =
      expected.counters[ranking][shown]
                       [token.kind == TokenKind::total ? kBoardPlaces : token.place - 1];
  if (token.text[2] != 'N' || token.kind == TokenKind::total) {
    value = text;
    return;
  }
  to_left = true;
  value = text.empty() ? rules.vacant : text;
  auto two = [&](char low, char high) {
    return value.size() > 1 && value[0] >= low && value[0] <= high && value[1] >= low &&
           value[1] <= high;
  };
  if (!value.empty() &&
      (before == '\x1b' || (before == '|' && (two('0', '9') || two('A', 'Z')))))
    value[0] = '?';
}

// Chunk by chunk, each value that the expansion put in is as long as the harness's own
// writing of it: a name's "?" in front of a code keeps its length.
void check_chunk_values(const ReportDescriptor& report, const ChunkReplacements& replaced,
                        const Expected& expected, const FieldRules& rules) {
  std::string value;
  bool to_left = false;
  for (const Replacement& r : replaced.made) {
    check(r.token < report.tokens.size());
    const std::optional<TokenName> token = full_set_token(report.tokens[r.token].view());
    check(token.has_value());
    full_value_of(*token, expected, rules, '\0', value, to_left);
    check(r.value == value.size());
  }
}

// Takes `columns` columns of room (blanks and cursor moves, none reaching past them)
// from the screen at `at`.
void take_room(std::string_view screen, std::size_t& at, std::size_t columns) {
  while (columns > 0) {
    check(at < screen.size());
    if (screen[at] == ' ') {
      ++at;
      --columns;
      continue;
    }
    const auto [length, moved] = cursor_move(screen.substr(at));
    check(length > 0 && moved <= columns);
    at += length;
    columns -= moved;
  }
}

// True when the screen holds `text` at `at`. Byte by byte in this harness's own code: a
// comparison of strings would go through the sanitizer's memcmp and libFuzzer's hook on
// it, which copies what it compares, for every stretch of the template.
bool holds_at(std::string_view screen, std::size_t at, std::string_view text) {
  if (at > screen.size() || screen.size() - at < text.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (screen[at + i] != text[i]) return false;
  return true;
}

// Takes `text` as text mode writes it from the screen at `at`.
void take_text(std::string_view text, std::string_view screen, std::size_t& at) {
  for (;;) {
    const std::size_t lf = text.find('\n');
    const std::string_view line = text.substr(0, lf);
    check(holds_at(screen, at, line));
    at += line.size();
    if (lf == std::string_view::npos) return;
    check(holds_at(screen, at, "\r\n"));
    at += 2;
    text.remove_prefix(lf + 1);
  }
}

// In one pass, walking the template and the screen side by side (the live tokens the
// full set, read apart from the program): every character that begins no live token is
// copied as it is; each live token, where it stands, gives way
// to its value alone, or with fixed fields it and the whole room behind it (blanks and
// cursor moves) to a field of room around the value: exactly the field's width in
// columns where the value fits, the value and one column of room where it does not.
// So every line of the screen is its template line with each token's stretch given
// way to what took its place, and a line whose values fit keeps its columns.
void check_one_pass(std::string_view text, const Expected& expected,
                    const FieldRules& rules, std::string_view screen) {
  std::string value;
  bool to_left = false;
  std::size_t copied = 0, at = 0;
  for (std::size_t dollar = text.find('$');; dollar = text.find('$', dollar + 1)) {
    std::optional<TokenName> token;
    if (dollar != std::string_view::npos) {
      token = full_set_token(text.substr(dollar));
      if (!token) continue;
    }
    take_text(text.substr(copied, dollar - copied), screen, at);
    if (dollar == std::string_view::npos) break;
    full_value_of(*token, expected, rules, at > 0 ? screen[at - 1] : '\0', value,
                  to_left);
    std::size_t end = dollar + kTokenWidth;
    if (!rules.fixed) {
      check(holds_at(screen, at, value));
      at += value.size();
    } else {
      // The room: blanks and cursor moves, with the columns they take.
      std::size_t room = 0;
      for (;;) {
        if (end < text.size() && text[end] == ' ') {
          ++end;
          ++room;
        } else if (const auto [length, moved] = cursor_move(text.substr(end));
                   length > 0) {
          end += length;
          room += moved;
        } else {
          break;
        }
      }
      const std::size_t width = kTokenWidth + room;
      const std::size_t keep = room > 0 ? 1 : 0;
      const bool fits = value.size() + keep <= width;
      // An empty value leaves the whole field as room.
      to_left = to_left || value.empty();
      if (fits && !to_left) take_room(screen, at, width - keep - value.size());
      check(holds_at(screen, at, value));
      at += value.size();
      take_room(screen, at, !fits ? keep : to_left ? width - value.size() : keep);
    }
    copied = end;
    dollar = end - 1;
  }
  check(at == screen.size());
}

// What the run is told of a template: each look-alike listed where a dollar sign begins
// it, which is no live token, and each name token right behind "|" or ESC where it
// stands; the first ones of each, counted all.
void check_findings(std::string_view text, const LiveSet& live,
                    const TemplateFindings& found) {
  check(found.look_alikes.size() == std::min(found.look_alike_count, kListedFindings));
  check(found.codes_before.size() == std::min(found.code_before_count, kListedFindings));
  if (text.find('$') == std::string_view::npos)
    check(found.look_alike_count == 0 && found.code_before_count == 0);
  std::size_t after = 0;
  for (const LookAlike& look_alike : found.look_alikes) {
    check(look_alike.offset >= after &&
          text.substr(look_alike.offset, 4) == look_alike.text);
    const std::optional<TokenName> token = read_token_name(look_alike.text);
    check(!token || !live.contains(*token));
    after = look_alike.offset + 1;
  }
  for (const CodeBeforeName& code : found.codes_before) {
    check(code.offset > 0 && text[code.offset - 1] == code.code &&
          (code.code == '|' || code.code == '\x1b'));
    const std::optional<TokenName> token = read_token_name(text.substr(code.offset));
    check(token && live.contains(*token) && token->text[2] == 'N');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  int32_t raw_size;
  std::memcpy(&raw_size, data, 4);
  const bool added = (raw_size & kAddedBit) != 0;
  const auto choice = static_cast<std::size_t>((raw_size & kChoiceBits) >> 24);
  const int32_t chunk_size = raw_size & ~kChoiceBits;
  const std::size_t sized = choice & 1, grouped = (choice >> 1) & 1,
                    dates = (choice >> 2) & 3, small = (choice >> 4) & 1;
  // The stock reports' templates, then the added bulletin's.
  const std::size_t which = added ? 2 : data[4] & 1;
  const ReportDescriptor& report = *kReports[data[4] & 1];
  const bool fixed = (data[4] & 2) != 0;
  const bool vacant = (data[4] & 4) != 0;
  const bool told = (data[4] & 8) == 0;
  const std::size_t piece = data[4] >> 4;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);

  // Both boards' leaders, contents for each format of DATES (by bits 2 to 4 of the
  // choice: the format, then the small board), and what the screens should show for
  // each choice: made once, not for every input.
  static const std::array<std::array<Leaders, 2>, 2> leaders = {
      sample_leaders(full_board_users()), sample_leaders(small_board_users())};
  static const auto contents = [] {
    std::array<BulletinContent, 2 * kDates.size()> all;
    for (std::size_t k = 0; k < all.size(); ++k)
      all[k] =
          sample_content(k < kDates.size() ? full_board_users() : small_board_users(),
                         kDates[k % kDates.size()]);
    return all;
  }();
  static const auto expected = [] {
    std::array<Expected, 2 * 2 * 2 * kDates.size()> all;
    for (std::size_t k = 0; k < all.size(); ++k)
      all[k] = expected_values(contents[k >> 2].standings, (k & 1) != 0, (k & 2) != 0,
                               (k >> 2) & 3);
    return all;
  }();
  const BulletinContent& content = contents[(choice >> 2) & 7];
  const Expected& shown = expected[choice & 0x1f];
  static const Settings with_bulletin = [] {
    Settings made = kBoard;
    made.bulletins = {{BulletinKind::alltime, "glance.ans", "glance.asc", 4}};
    return made;
  }();
  static const ScreenDescriptor glance = bulletin_screens(with_bulletin.bulletins[0])[0];
  static const std::vector<std::string> kept = files_kept_from_screens(with_bulletin);
  // One disk for every input: its files keep their buffers from one to the next, and
  // each is looked up once.
  static MemoryDisk disk;
  static std::string* const template_files[] = {
      &disk.files[template_file_name(kReports[0]->ansi())],
      &disk.files[template_file_name(kReports[1]->ansi())],
      &disk.files[template_file_name(glance)]};
  static const std::string* const screen_files[] = {
      &disk.files[screen_file_name(kReports[0]->ansi(), kBoard)],
      &disk.files[screen_file_name(kReports[1]->ansi(), kBoard)],
      &disk.files[screen_file_name(glance, kBoard)]};
  template_files[which]->assign(bytes);
  disk.text_piece = piece == 0 ? 65536 : 5 + 16 * piece;
  // The settings for each choice of fixed fields, a filler, SIZES, NUMBERS and DATES,
  // and their rules: made once, not for every input.
  static const auto choices = [] {
    std::array<std::pair<Settings, FieldRules>, 2 * 2 * 2 * 2 * kDates.size()> all;
    for (std::size_t k = 0; k < all.size(); ++k) {
      Settings& made = all[k].first;
      made = kBoard;
      if ((k & 1) != 0) made.fields = "Fixed";
      if ((k & 2) != 0) made.vacant = "-- $DN5 | vacant  ";
      if ((k & 4) != 0) made.sizes = "Auto";
      if ((k & 8) != 0) made.numbers = "GROUPED";
      made.dates = kDates[k >> 4];
      all[k].second = field_rules(made);
    }
    return all;
  }();
  const std::size_t chosen =
      (fixed ? 1 : 0) + (vacant ? 2 : 0) + 4 * sized + 8 * grouped + 16 * dates;
  static Settings settings;
  settings = choices[chosen].first;
  const FieldRules& rules = choices[chosen].second;
  settings.*report.chunk_size = chunk_size;
  static std::string text;  // keeps its room from one input to the next
  fuzz::text_mode(bytes, text);
  // What the handler checks the findings against, for this input: with fixed fields,
  // and in an added bulletin, the full set is live.
  static LiveSet told_live{nullptr};
  static bool found = false;
  static const TemplateReadHandler on_read = [](const ScreenDescriptor&,
                                                const TemplateFindings& all) {
    check_findings(text, told_live, all);
    found = true;
  };
  static const TemplateReadHandler untold;
  told_live = added ? kBulletinLiveSet : stock_live_set(report, fixed);
  found = false;
  // What the chunks replaced, told by the expansion itself; keeps its room from one
  // input to the next.
  static ChunkReplacements replaced;
  replaced.made.clear();
  replaced.ends.clear();
  const Result<ScreenWritten> written =
      added ? write_bulletin_screen(disk, glance, settings, content, kept,
                                    told ? on_read : untold)
            : write_screen(disk, report, report.ansi(), settings,
                           leaders[small][data[4] & 1], content, kept,
                           told ? on_read : untold, &replaced);
  check(written.ok() && written->written && found == told);
  const std::string& screen = *screen_files[which];

  check_plain_screen(text, chunk_size, fixed || added, screen);
  if (fixed || added) {
    // The full set is live.
    check(told_live.full);
    check_one_pass(text, shown, rules, screen);
  } else {
    check_chunks(text, chunk_size, replaced, screen);
    check_chunk_values(report, replaced, shown, rules);
  }
  return 0;
}
