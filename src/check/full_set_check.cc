// Finding the tokens of the full set that a template leaves as text, and telling the
// sysop how to make them live.
#include "check/full_set_check.h"

#include "check/output.h"

namespace quorvane {

std::vector<TextToken> tokens_kept_as_text(std::string_view text, const LiveSet& live) {
  std::vector<TextToken> kept;
  if (live.full) return kept;
  FilePlaceCounter places;
  for (std::size_t at = text.find('$'); at != std::string_view::npos;
       at = text.find('$', at + 1)) {
    const std::optional<TokenName> token = read_token_name(text.substr(at));
    // The full set is what an added bulletin takes; the days of a period bulletin,
    // which are empty elsewhere, are no advice to give.
    if (!token || !kBulletinLiveSet.contains(*token) || live.contains(*token) ||
        token->kind == TokenKind::begin || token->kind == TokenKind::end)
      continue;
    kept.push_back(
        {std::string(token->view()), at, places.at(text.substr(places.offset()), at)});
  }
  return kept;
}

void print_kept_as_text(Console& console, const std::vector<TextToken>& kept) {
  if (kept.empty()) return;
  print(console,
        "  Tokens of the full set that stay as text here, since the fields are not "
        "fixed:\n");
  for (const TextToken& token : kept)
    print(console, "  %s  %s\n", token.text.c_str(), place_words(token.place).c_str());
  print(console,
        "  To make them live, write Set FIELDS \"fixed\" in config.cfg (every token then "
        "fills the room drawn behind it), or copy this template to a name of its own and "
        "add it as a bulletin: Set ALLTIME \"name.ans\".\n");
}

}  // namespace quorvane
