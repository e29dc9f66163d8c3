#include "engine/core/NumberText.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cs::NumberText {

namespace {

// A decimal candidate: value = mantissa * 10^(exponent - digits + 1), mantissa of `digits` digits.
struct Decimal {
  std::uint32_t mantissa;
  int digits;
  int exponent;
};

float ReadBack(const Decimal& d) {
  char text[32];
  std::snprintf(text, sizeof text, "%ue%d", d.mantissa, d.exponent - d.digits + 1);
  return std::strtof(text, nullptr);
}

std::uint32_t Pow10(int n) {
  std::uint32_t p = 1;
  while (n-- > 0) p *= 10;
  return p;
}

// The shortest decimal that reads back as `value` (finite, non-zero, positive). At each length the
// two decimals either side of the value are the only candidates; the nearer wins when both read
// back, which happens where the gap below a power of two is half the gap above it.
Decimal Shortest(float value) {
  for (int digits = 1;; ++digits) {
    char text[32];  // the decimal mark is the locale's; only the digits and the exponent are read
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    Decimal nearest{0, digits, std::atoi(std::strchr(text, 'e') + 1)};
    for (const char* c = text; *c != 'e'; ++c)
      if (std::isdigit(static_cast<unsigned char>(*c)))
        nearest.mantissa = nearest.mantissa * 10 + static_cast<std::uint32_t>(*c - '0');
    if (ReadBack(nearest) == value) return nearest;
    // The other neighbour, above or below the nearest.
    const double scale = std::pow(10.0, nearest.exponent - digits + 1);
    Decimal other = nearest;
    if (nearest.mantissa * scale < static_cast<double>(value)) {
      if (++other.mantissa == Pow10(digits)) other = {Pow10(digits - 1), digits, nearest.exponent + 1};
    } else if (--other.mantissa < Pow10(digits - 1)) {
      other = {Pow10(digits) - 1, digits, nearest.exponent - 1};
    }
    if (ReadBack(other) == value) return other;
  }
}

template <class T, T (*convert)(const char*, char**)>
std::optional<T> Parse(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  std::string word = lower(rest);
  if (word == "inf" || word == "infinity" || word == "nan")
    return convert(std::string(text).c_str(), nullptr);

  std::size_t i = 0, mantissaDigits = 0;
  bool nonZero = false;
  auto digitsRun = [&](bool mantissa) {
    std::size_t n = 0;
    for (; i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i, ++n)
      if (mantissa && rest[i] != '0') nonZero = true;
    return n;
  };
  mantissaDigits += digitsRun(true);
  if (i < rest.size() && rest[i] == '.') {
    ++i;
    mantissaDigits += digitsRun(true);
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
    ++i;
    if (i < rest.size() && (rest[i] == '+' || rest[i] == '-')) ++i;
    if (digitsRun(false) == 0) return std::nullopt;
  }
  if (i != rest.size()) return std::nullopt;

  // The C library reads the locale's decimal mark.
  std::string copy(text);
  if (const char mark = *std::localeconv()->decimal_point; mark != '.')
    for (char& c : copy)
      if (c == '.') c = mark;
  T value = convert(copy.c_str(), nullptr);
  if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
  return value;
}

float ToFloat(const char* s, char** end) {
  return std::strtof(s, end);
}
double ToDouble(const char* s, char** end) {
  return std::strtod(s, end);
}

}  // namespace

std::string Format(float value) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return sign + "nan";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";
  Decimal d = Shortest(std::fabs(value));
  for (; d.digits > 1 && d.mantissa % 10 == 0; --d.digits) d.mantissa /= 10;
  const std::string digits = std::to_string(d.mantissa);
  const int e = d.exponent;
  const int n = static_cast<int>(digits.size());

  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
  std::string scientific = digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + exponent;

  std::string fixed;
  if (e >= n - 1) {
    // A whole number is written with all its digits, the exact value rather than zeros.
    char whole[64];
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    fixed = whole;
  } else if (e >= 0) {
    fixed = digits.substr(0, e + 1) + "." + digits.substr(e + 1);
  } else {
    fixed = "0." + std::string(-e - 1, '0') + digits;
  }
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::optional<float> ParseFloat(std::string_view text) {
  return Parse<float, ToFloat>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
  return Parse<double, ToDouble>(text);
}

}  // namespace cs::NumberText
