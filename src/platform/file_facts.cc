// What replacing a file does, told from what it meets.
#include "platform/file_facts.h"

namespace quorvane {

ReplaceWay replace_way(const ReplaceOutlook& outlook) {
  if (outlook.read_only || outlook.read_only_disk || outlook.long_name)
    return ReplaceWay::none;
  // No new file beside it, or none that may take its place: written where it stands.
  if (outlook.no_new_file || !outlook.replaceable || outlook.move_refused ||
      outlook.group_lost || outlook.held_open)
    return outlook.in_place ? ReplaceWay::in_place : ReplaceWay::none;
  return ReplaceWay::moved;
}

}  // namespace quorvane
