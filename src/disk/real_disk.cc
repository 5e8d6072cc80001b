// The file work on the platform's own files.
#include "disk/disk.h"
#include "platform/binary_file.h"
#include "platform/file_kind.h"
#include "platform/text_file.h"

namespace quorvane {

// Passes RealDisk's calls on to the platform layer's free functions and hands back what they
// return, keeping nothing between calls. Reading text by pieces is the exception: open_text
// returns an object that holds the file open from one call of next to another. Where a method and
// a function share a name, the quorvane:: prefix is needed, because inside the member the plain
// name finds the method itself: at_name(name) would call itself without end.
FileKind RealDisk::kind(const std::string& name) {
  return file_kind(name);
}

AtName RealDisk::at_name(const std::string& name) {
  return quorvane::at_name(name);
}

bool RealDisk::move_aside(const std::string& from, const std::string& to) {
  return quorvane::move_aside(from, to);
}

std::optional<int64_t> RealDisk::write_time(const std::string& name) {
  return file_write_time(name);
}

std::optional<std::string> RealDisk::same_file_among(
    const std::string& name, const std::vector<std::string>& names) {
  return quorvane::same_file_among(name, names);
}

Probe RealDisk::probe_text(const std::string& name) {
  return probe_text_file(name);
}

std::optional<std::string> RealDisk::read_text(const std::string& name) {
  return read_text_file(name);
}

namespace {

class RealTextReader : public TextReader {
 public:
  explicit RealTextReader(std::unique_ptr<TextFilePieces> file)
      : file_(std::move(file)) {}
  bool next(std::string& piece) override { return file_->next(piece); }

 private:
  // Owned by this reader and not null: open_text tests the pointer before it builds one, so next
  // calls through it unchecked.
  std::unique_ptr<TextFilePieces> file_;
};

}  // namespace

std::unique_ptr<TextReader> RealDisk::open_text(const std::string& name) {
  std::unique_ptr<TextFilePieces> file = TextFilePieces::open(name);
  // A file that does not open becomes a null reader, which the caller must test before calling
  // next.
  if (!file) return nullptr;
  return std::make_unique<RealTextReader>(std::move(file));
}

Created RealDisk::create_text(const std::string& name, std::string_view text) {
  return create_text_file(name, text);
}

Written RealDisk::replace_text(const std::string& name, std::string_view text,
                               const std::vector<std::string>& board_files) {
  return replace_text_file(name, text, board_files);
}

Written RealDisk::replace_bytes(const std::string& name, std::string_view bytes) {
  return replace_file_bytes(name, bytes);
}

ReplaceOutlook RealDisk::replace_outlook(const std::string& name,
                                         const std::vector<std::string>& board_files) {
  return quorvane::replace_outlook(name, board_files);
}

std::optional<std::string> RealDisk::read_bytes(const std::string& name, ReadStop* stop) {
  // `stop` may be null here: Disk's one-argument read_bytes passes nullptr.
  return read_file_bytes(name, stop);
}

bool RealDisk::open_for_update(const std::string& name) {
  return quorvane::open_for_update(name);
}

std::optional<std::size_t> RealDisk::read_block(const std::string& name, uint64_t offset,
                                                std::span<uint8_t> block) {
  return quorvane::read_block(name, offset, block);
}

}  // namespace quorvane
