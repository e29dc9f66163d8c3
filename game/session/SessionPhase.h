#pragma once

namespace game {

// Where a play session stands; the session alone moves it on.
enum class SessionPhase { Countdown, Racing, Completed, Failed };

// Why a run failed, so the failure panel can say it.
enum class FailReason { HurdleHit, TimeOut, OutOfFuel };

}  // namespace game
