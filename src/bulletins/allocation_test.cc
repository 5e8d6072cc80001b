// Memory running out at each stage of a report run: each stage that has a message of
// its own tells it, and what runs out elsewhere reaches the program's own handler.
#include <cstdlib>
#include <new>

#include "gtest/gtest.h"
#include "platform/platform.h"
#include "bulletins/report.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"
#include "users/user_file.h"

namespace {

// The number of allocations still to succeed before one fails; below 0, no limit.
// Only that one fails, as when a large request finds no room and smaller ones still do.
long allocations_left = -1;

void* allocate(std::size_t size) {
  if (allocations_left == 0) {
    allocations_left = -1;
    throw std::bad_alloc();
  }
  if (allocations_left > 0) --allocations_left;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
// The nothrow forms too, so that every allocation and its release are the test's own.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
  return operator new(size, nothrow);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
void operator delete[](void* memory) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace quorvane {
namespace {

// One report run: its ANSI screen's bytes, or the error that stopped it.
Result<std::string> screen_of_a_run(MemoryDisk& disk, const Settings& settings) {
  const Result<BoardStandings> done = run_report(disk, kUploadsDownloads, settings, {});
  if (!done.ok()) return done.error();
  return disk.files[screen_file_name(kUploadsDownloads.ansi(), settings)];
}

TEST(MemoryRunningOut, EachStageTellsItsOwnMessage) {
  MemoryDisk board;
  const Settings settings{std::string("board") + separator(), 66, 66, {}};
  // Names too long to be held without memory of their own.
  board.files[users_file_name(settings)] =
      users_file_bytes({{.name = "Ann the very first uploader", .uploads = 2},
                        {.name = "Bob the second of the board", .uploads = 5}});
  board.files[template_file_name(kUploadsDownloads.ansi())] =
      "$UN1 $UF1 and more text\r\n";
  const std::string screen = "Bob the second of the board 5 and more text\r\n";

  // How many allocations a run makes when none fails.
  allocations_left = 1 << 30;
  {
    MemoryDisk disk = board;
    const Result<std::string> written = screen_of_a_run(disk, settings);
    ASSERT_TRUE(written.ok());
    ASSERT_EQ(*written, screen);
  }
  const long allocations = (1 << 30) - allocations_left;
  allocations_left = -1;

  // What each of them failing does, in the order of the run. A run that completes
  // must have written the whole screen.
  std::vector<std::string> stages;
  for (long failing = 0; failing < allocations; ++failing) {
    MemoryDisk disk = board;
    std::string stage;
    allocations_left = failing;
    try {
      const Result<std::string> written = screen_of_a_run(disk, settings);
      stage = !written.ok()        ? written.error().message()
              : *written == screen ? "completed"
                                   : "a wrong screen: " + *written;
    } catch (const std::bad_alloc&) {
      stage = "the program's handler";
    }
    allocations_left = -1;
    if (stage == "completed") continue;
    if (stages.empty() || stages.back() != stage) stages.push_back(stage);
  }
  EXPECT_EQ(stages, (std::vector<std::string>{
                        // Reading users.dat and keeping its leaders.
                        "the program's handler",
                        // Reading and filling the template.
                        "Malloc Failed For Holding Parsed ANSI\n",
                        // Writing the screen.
                        "the program's handler",
                    }));
}

}  // namespace
}  // namespace quorvane
