// A text that comes piece by piece, handed to a scan as whole views: what the scan of
// one piece leaves undecided at its end comes again with the next piece's start.
#ifndef QUORVANE_TEMPLATES_PIECE_JOINER_H_
#define QUORVANE_TEMPLATES_PIECE_JOINER_H_

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvane {

// A scan is called as scan(text, offset, last): `text` begins at `offset` of the whole,
// `last` is true when nothing follows it. It gives how many characters it has dealt
// with; those it leaves, fewer than `longest_undecided`, it is handed again in front of
// what follows. With `last` it must deal with all.
class PieceJoiner {
 public:
  explicit PieceJoiner(std::size_t longest_undecided) : longest_(longest_undecided) {}

  template <typename Scan>
  void add(std::string_view piece, Scan&& scan) {
    std::size_t used = 0;
    if (!pending_.empty()) {
      // Enough of the piece to decide what was left undecided.
      const std::size_t take = std::min(piece.size(), longest_);
      joined_.assign(pending_);
      joined_.append(piece.substr(0, take));
      const std::size_t done = scan(std::string_view(joined_), offset_, false);
      offset_ += done;
      if (done < pending_.size()) {
        // Only a piece too short to decide it leaves part of it undecided.
        assert(take == piece.size());
        pending_.assign(joined_, done);
        return;
      }
      used = done - pending_.size();
      pending_.clear();
    }
    const std::size_t done = scan(piece.substr(used), offset_, false);
    offset_ += done;
    pending_.assign(piece.substr(used + done));
  }

  template <typename Scan>
  void finish(Scan&& scan) {
    if (pending_.empty()) return;
    offset_ += scan(std::string_view(pending_), offset_, true);
    pending_.clear();
  }

 private:
  std::size_t longest_;
  std::size_t offset_ = 0;  // of the whole, where the pending characters begin
  std::string pending_;
  std::string joined_;  // the pending characters and the next piece's first ones
};

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_PIECE_JOINER_H_
