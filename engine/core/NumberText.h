#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cs {

// Numbers as text, the same on every standard library and in every locale (floating-point
// std::to_chars/from_chars are missing from some of the libraries the game is built with).
namespace NumberText {

// The shortest text that reads back as exactly `value`, laid out as std::to_chars(value) would:
// plain digits or an exponent ("1e+10", "1.5e-07"), whichever is shorter, plain on a tie;
// "inf", "-inf", "nan" and "-nan" for the values that are not numbers.
std::string Format(float value);

// The whole text as a number, or nullopt: an optional '-', digits with an optional '.' and
// exponent, or inf/infinity/nan in any case. No spaces, no '+' in front, no hexadecimal. A finite
// text too large for the type, or a non-zero one that would read as zero, is refused.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace NumberText

}  // namespace cs
