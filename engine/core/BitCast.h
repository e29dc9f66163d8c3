#pragma once
#include <cstring>
#include <type_traits>

namespace cs {

// The bits of one trivially copyable value read as another of the same size (std::bit_cast is
// missing from some of the standard libraries the game is built with).
template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

}  // namespace cs
