#pragma once

namespace game {

// Where a play session stands; the session alone moves it on. A scene with a cut-scene starts in
// Intro and counts down when it ends; one without starts counting down at once.
enum class SessionPhase { Intro, Countdown, Racing, Completed, Failed };

// Why a run failed, so the failure panel can say it.
enum class FailReason { HurdleHit, TimeOut, OutOfFuel };

}  // namespace game
