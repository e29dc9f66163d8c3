#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace cs {

// The PNG file of an RGB picture (3 bytes a pixel, rows packed), its rows stored top-down or,
// as GL reads them, bottom-up. Nullopt with the reason in `error` when it cannot be encoded.
std::optional<std::string> EncodePng(int width, int height, const std::uint8_t* rgb, bool bottomUp,
                                     std::string& error);

}  // namespace cs
