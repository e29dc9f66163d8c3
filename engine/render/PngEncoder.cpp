/*
 * Compresses packed RGB rows into a PNG held in memory, through libpng's simplified API.
 */
#include "engine/render/PngEncoder.h"

#include <png.h>

namespace cs {

std::optional<std::string> EncodePng(int width, int height, const std::uint8_t* rgb, bool bottomUp,
                                     std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The stride and size macros read width, height and format, so those fields are set first.
  const png_int_32 stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // Room for the largest possible result lets one call do; `size` enters as capacity and leaves as
  // the length written.
  std::string bytes(PNG_IMAGE_PNG_SIZE_MAX(image), '\0');
  png_alloc_size_t size = bytes.size();
  // A negative stride walks the rows from the last one up.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb, bottomUp ? -stride : stride, nullptr)) {
    error = std::string("cannot encode the PNG: ") + image.message;
    png_image_free(&image);
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace cs
