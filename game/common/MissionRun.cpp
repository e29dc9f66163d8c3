/*
 * Holds the one current run, empty until something sets it.
 */
#include "game/common/MissionRun.h"

namespace game {

std::optional<MissionRun> MissionRun::current;

}  // namespace game
