#pragma once

namespace cs {

enum class Ease { Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseInOutSine, EaseOutBack, EaseOutBounce };

// Maps progress t in 0..1 to the eased progress; every curve starts at 0 and ends at 1 (EaseOutBack
// overshoots past 1 on the way).
float Evaluate(Ease ease, float t);

}  // namespace cs
