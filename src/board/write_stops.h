// What kept one of the files that quorvane and quorvane-check write from being written,
// in words: one switch over the stops, for each such file.
#ifndef QUORVANE_BOARD_WRITE_STOPS_H_
#define QUORVANE_BOARD_WRITE_STOPS_H_

#include <cstdint>
#include <string>

#include "platform/file_facts.h"

namespace quorvane {

// The files that a write may stop at.
enum class WrittenFile : uint8_t {
  screen,   // a screen in the board's text folder
  history,  // history.dat
  record,   // screens.dat, quorvane's record of its screens: in the words of history.dat
  config,   // config.cfg, as --fix writes it
};

// Why the write of `file` stopped: for a screen and history.dat a sentence of its own,
// for config.cfg the words that follow "config.cfg: ". Empty for a screen whose stop
// says all there is to say.
std::string write_stop_words(const Written& written, WrittenFile file);

}  // namespace quorvane

#endif  // QUORVANE_BOARD_WRITE_STOPS_H_
