// Fuzzes a template with any chunk size: the first four bytes are the chunk size (with
// bit 30 set, the template is an added bulletin's, which has no chunks: the sizes it
// takes from the stock templates all read them whole, as 0 does), the fifth chooses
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

#include "fuzz/text_mode_model.h"
#include "platform/platform.h"
#include "reports/chunks.h"
#include "reports/expand.h"
#include "reports/report.h"
#include "reports/token_values.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"

namespace {

using namespace quorvane;

const Settings kBoard{std::string("board") + separator(), 0, 0, {}};

void check(bool holds) {
  if (!holds) std::abort();
}

// A board whose names hold tokens, blanks, pipes and control bytes and whose numbers
// reach the ends of their ranges. Each ranking has four users: its fifth place is
// empty.
MemoryDisk sample_board() {
  MemoryDisk disk;
  disk.files[users_file_name(kBoard)] = users_file_bytes({
      {.name = "Alice|12", .calls = 5, .uploads = 12, .upload_k = 3400, .posts = 1},
      {.name = "$UF1 $UN2 $CA1", .calls = 2147483647, .downloads = -1, .uploads = 2},
      {.name = "Thirty characters of name here", .downloads = 32767, .download_k = 9},
      {.name = "Esc\x1b[2J", .calls = 7, .downloads = 5, .posts = 9},
  });
  return disk;
}

// The leaders of both reports on the sample board, as a run gets them.
std::array<Leaders, 2> sample_leaders() {
  MemoryDisk disk = sample_board();
  std::array<Leaders, 2> leaders;
  for (std::size_t i = 0; i < kReports.size(); ++i) {
    const Result<RankedUsers> users = report_users(disk, *kReports[i], kBoard);
    check(users.ok());
    leaders[i] = users->leaders;
  }
  return leaders;
}

// The sample board's standings, as a run fills the full set with them.
BulletinContent sample_content() {
  MemoryDisk disk = sample_board();
  const Result<BoardUsers> users = read_board_users(disk, kBoard);
  check(users.ok());
  return {users->standings, "12/31/26", "12/01/26", "12/30/26"};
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

// The value that a token of the full set takes, found apart from the program's lookup,
// into `value`: a name (or the filler of an empty place), a date, or a number above 0;
// `before` is the screen's character in front of it; `to_left` for a name or a date.
void full_value_of(const TokenName& token, const BulletinContent& content,
                   const FieldRules& rules, char before, std::string& value,
                   bool& to_left) {
  const auto number = [&](int64_t n) { value = n > 0 ? std::to_string(n) : ""; };
  to_left = false;
  const BoardTotals& totals = content.standings.totals;
  if (token.kind == TokenKind::users) return number(totals.users);
  if (token.kind == TokenKind::date || token.kind == TokenKind::begin ||
      token.kind == TokenKind::end) {
    to_left = true;
    value = token.kind == TokenKind::date    ? content.date
            : token.kind == TokenKind::begin ? content.begin
                                             : content.end;
    return;
  }
  const std::size_t ranking = letter_at(kRankings, token.text[1]);
  check(ranking != std::string_view::npos &&
        letter_at(kShown[ranking], token.text[2]) != std::string_view::npos);
  const auto key = static_cast<RankingKey>(ranking);
  const char shows = token.text[2];
  if (token.kind == TokenKind::total) {
    const RankingTotals& sums = totals.of(key);
    return number(shows == 'N' ? sums.users : shows == 'K' ? sums.kilobytes : sums.count);
  }
  const TopPlace& place = content.standings.of(key)[token.place - 1];
  if (shows != 'N') return number(shows == 'K' ? place.kilobytes : place.count);
  to_left = true;
  value = place.name.empty() ? rules.vacant : place.name;
  auto two = [&](char low, char high) {
    return value.size() > 1 && value[0] >= low && value[0] <= high && value[1] >= low &&
           value[1] <= high;
  };
  if (!value.empty() &&
      (before == '\x1b' || (before == '|' && (two('0', '9') || two('A', 'Z')))))
    value[0] = '?';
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
void check_one_pass(std::string_view text, const BulletinContent& content,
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
    full_value_of(*token, content, rules, at > 0 ? screen[at - 1] : '\0', value, to_left);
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
  int32_t chunk_size;
  std::memcpy(&chunk_size, data, 4);
  const bool added = (chunk_size & (int32_t{1} << 30)) != 0;
  // The stock reports' templates, then the added bulletin's.
  const std::size_t which = added ? 2 : data[4] & 1;
  const ReportDescriptor& report = *kReports[data[4] & 1];
  const bool fixed = (data[4] & 2) != 0;
  const bool vacant = (data[4] & 4) != 0;
  const bool told = (data[4] & 8) == 0;
  const std::size_t piece = data[4] >> 4;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 5), size - 5);

  static const std::array<Leaders, 2> leaders = sample_leaders();
  static const BulletinContent content = sample_content();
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
  // The settings for each choice of fixed fields and a filler, and their rules: made
  // once, not for every input.
  static const auto choices = [] {
    std::array<std::pair<Settings, FieldRules>, 4> all;
    for (std::size_t k = 0; k < all.size(); ++k) {
      Settings& made = all[k].first;
      made = kBoard;
      if ((k & 1) != 0) made.fields = "Fixed";
      if ((k & 2) != 0) made.vacant = "-- $DN5 | vacant  ";
      all[k].second = field_rules(made);
    }
    return all;
  }();
  static Settings settings;
  settings = choices[(fixed ? 1 : 0) + (vacant ? 2 : 0)].first;
  const FieldRules& rules = choices[(fixed ? 1 : 0) + (vacant ? 2 : 0)].second;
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
            : write_screen(disk, report, report.ansi(), settings, leaders[data[4] & 1],
                           content, kept, told ? on_read : untold, &replaced);
  check(written.ok() && written->written && found == told);
  const std::string& screen = *screen_files[which];

  check_plain_screen(text, chunk_size, fixed || added, screen);
  if (fixed || added) {
    // The full set is live.
    check(told_live.full);
    check_one_pass(text, content, rules, screen);
  } else {
    check_chunks(text, chunk_size, replaced, screen);
  }
  return 0;
}
