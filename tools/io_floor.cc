// io_floor: only the reads of users.dat that a whole quorvane run must make, and nothing
// else, as the floor that bench_floor holds the program's time against.
//
//   io_floor USERS.DAT
//
// Two report runs; each counts the records, reading record 0, 1, 2, ... until a read
// does not get a whole one, then reads records 0 to count-1 again. Every read opens the
// file for update and closes it at once, then opens it for reading, positions, reads
// one record and closes it. Prints the count once, at the end.
#include <climits>
#include <cstdio>

namespace {

constexpr long kRecordSize = 585;

enum class Read { whole, none, cannot_open };

Read read_record(const char* name, long index, unsigned char* record) {
  std::FILE* test = std::fopen(name, "rb+");
  if (test == nullptr) return Read::cannot_open;
  std::fclose(test);

  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return Read::cannot_open;
  Read result = Read::none;
  if (index <= LONG_MAX / kRecordSize &&
      std::fseek(file, index * kRecordSize, SEEK_SET) == 0 &&
      std::fread(record, 1, kRecordSize, file) == kRecordSize)
    result = Read::whole;
  std::fclose(file);
  return result;
}

// The count of one report run, then its pass; false when the file cannot be opened.
bool report_run(const char* name, long* count) {
  unsigned char record[kRecordSize];
  for (*count = 0;; ++*count) {
    const Read read = read_record(name, *count, record);
    if (read == Read::cannot_open) return false;
    if (read == Read::none) break;
  }
  for (long i = 0; i < *count; ++i) {
    const Read read = read_record(name, i, record);
    if (read == Read::cannot_open) return false;
    if (read == Read::none) break;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: io_floor USERS.DAT\n", stderr);
    return 2;
  }
  long count = 0;
  for (int run = 0; run < 2; ++run) {
    if (!report_run(argv[1], &count)) {
      std::fprintf(stderr, "io_floor: cannot open %s\n", argv[1]);
      return 1;
    }
  }
  std::printf("%ld\n", count);
  return 0;
}
