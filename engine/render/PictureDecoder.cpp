#include "engine/render/PictureDecoder.h"

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before the JPEG library's headers, which use FILE
#include <cstring>
#include <vector>

namespace cs {

namespace {

constexpr const char* kBroken = "picture does not decode: ";

// --- decoders that stop at the end of the bytes instead of inventing more

struct PngReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
  std::string error;
  std::string firstWarning;  // libpng says why it refuses a header in a warning, then fails in general terms
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy runs only when all n bytes are there.
  if (n > r->bytes.size() - r->at) png_error(png, "unexpected end of data");
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
}

void PngError(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  r->error = message;
  if (!r->firstWarning.empty()) r->error += " (" + r->firstWarning + ")";
  png_longjmp(png, 1);
}

// libpng would print these; a hostile file can raise any number of them, so only the first is kept.
void PngWarning(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  if (r->firstWarning.empty()) r->firstWarning = message;
}

// The whole file is read through IEND with every checksum checked, and running out of bytes is
// an error; libpng refuses a stated size over the limits before it allocates for it.
bool DecodePng(std::span<const std::uint8_t> bytes, const PictureLimits& limits, int& width, int& height,
               std::vector<std::uint8_t>& px, std::string& error) {
  PngReader reader;
  reader.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, &PngError, &PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = std::string(kBroken) + "out of memory";
    return false;
  }
  std::vector<png_bytep> rows;
  volatile bool ok = false;  // written after the jump point, so it must be read from memory after a jump
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, &PngRead);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_user_limits(png, std::uint32_t(limits.maxSide), std::uint32_t(limits.maxSide));
    png_set_chunk_malloc_max(png, limits.maxBytes);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    if (std::int64_t(width) * height > limits.maxPixels) {
      error = "picture of " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels is over the limit";
      png_destroy_read_struct(&png, &info, nullptr);
      return false;
    }
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected row layout");
    px.assign(std::size_t(width) * height * 4, 0);
    rows.resize(std::size_t(height));
    for (int y = 0; y < height; ++y) rows[std::size_t(y)] = px.data() + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    ok = true;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) error = std::string(kBroken) + reader.error;
  return ok;
}

struct JpegErrors {
  // Must stay the first member: libjpeg knows just this part, and JpegFail casts its address back
  // to the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  std::string message;
};

// libjpeg requires that error_exit does not return. The text is formatted while cinfo is still
// intact, then control jumps to DecodeJpeg.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
  char text[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, text);
  errors->message = text;
  std::longjmp(errors->jump, 1);
}

// Level -1 is damaged data that the library would patch over; a damaged picture is refused instead.
void JpegMessage(j_common_ptr cinfo, int level) {
  // Levels from 0 up are trace messages and are dropped.
  if (level < 0) JpegFail(cinfo);
}

// Replaces the default handler, which prints to stderr.
void JpegQuiet(j_common_ptr) {}

// Serves as both init_source and term_source: the whole file is in the buffer from the start, so
// there is nothing to open or close.
void JpegSourceNoop(j_decompress_ptr) {}
// libjpeg asks for more when the buffer is used up; as it held the whole file, that means the data
// ended early. ERREXIT jumps away, so the return just satisfies the signature.
boolean JpegNoMoreData(j_decompress_ptr cinfo) {
  ERREXIT(cinfo, JERR_INPUT_EOF);
  return FALSE;
}
void JpegSkip(j_decompress_ptr cinfo, long n) {
  jpeg_source_mgr* src = cinfo->src;
  if (n <= 0) return;
  // Without this test bytes_in_buffer would wrap round to a huge count.
  if (std::size_t(n) > src->bytes_in_buffer) ERREXIT(cinfo, JERR_INPUT_EOF);
  src->next_input_byte += n;
  src->bytes_in_buffer -= std::size_t(n);
}

// Held to the bytes there are: the file must run through its end marker, and damaged data that
// the library would patch over is an error.
bool DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureLimits& limits, int& width, int& height,
                std::vector<std::uint8_t>& px, std::string& error) {
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  cinfo.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = &JpegFail;
  errors.base.emit_message = &JpegMessage;
  errors.base.output_message = &JpegQuiet;
  jpeg_source_mgr source{};
  source.next_input_byte = bytes.data();
  source.bytes_in_buffer = bytes.size();
  source.init_source = &JpegSourceNoop;
  source.fill_input_buffer = &JpegNoMoreData;
  source.skip_input_data = &JpegSkip;
  source.resync_to_restart = &jpeg_resync_to_restart;
  source.term_source = &JpegSourceNoop;
  volatile bool ok = false;  // written after the jump point, so it must be read from memory after a jump
  volatile bool tooLarge = false;
  if (setjmp(errors.jump) == 0) {
    jpeg_create_decompress(&cinfo);
    cinfo.src = &source;
    jpeg_read_header(&cinfo, TRUE);
    width = int(cinfo.image_width);
    height = int(cinfo.image_height);
    // The header alone is read so far: nothing is allocated for the stated size yet.
    if (width > limits.maxSide || height > limits.maxSide ||
        std::int64_t(width) * height > limits.maxPixels) {
      tooLarge = true;
    } else {
      cinfo.out_color_space = JCS_EXT_RGBA;
      jpeg_start_decompress(&cinfo);
      if (int(cinfo.output_width) != width || int(cinfo.output_height) != height ||
          cinfo.output_components != 4)
        ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
      px.assign(std::size_t(width) * height * 4, 0);
      while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = px.data() + std::size_t(cinfo.output_scanline) * width * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
      }
      jpeg_finish_decompress(&cinfo);
      ok = true;
    }
  }
  jpeg_destroy_decompress(&cinfo);
  if (tooLarge)
    error =
        "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is over the limit";
  else if (!ok)
    error = std::string(kBroken) + errors.message;
  return ok;
}

// Box-filters the picture down to fit within `side` pixels on its longer side.
std::vector<std::uint8_t> Shrink(const std::vector<std::uint8_t>& px, int w, int h, int& outW, int& outH,
                                 int side) {
  // For 4000 x 1000 and a side of 1000 the scale is 0.25, giving 1000 x 250. A very thin picture
  // would round to 0 on its short side, so that is held at 1.
  double scale = double(side) / std::max(w, h);
  outW = std::max(1, int(w * scale));
  outH = std::max(1, int(h * scale));
  std::vector<std::uint8_t> out(std::size_t(outW) * outH * 4);
  for (int y = 0; y < outH; ++y) {
    // Output row y averages source rows y0 up to but not including y1. With h = 5 and outH = 2
    // these are 0-1 and 2-4: neighbours meet without a gap or overlap. The products are taken in
    // 64 bits, and each box keeps at least one row.
    int y0 = int(std::int64_t(y) * h / outH), y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * h / outH));
    for (int x = 0; x < outW; ++x) {
      int x0 = int(std::int64_t(x) * w / outW), x1 = std::max(x0 + 1, int(std::int64_t(x + 1) * w / outW));
      // Under the default limit of 9,437,184 pixels, even one box over the whole picture sums to
      // about 2.4 billion, which fits in 32 bits.
      std::uint32_t sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += px[(std::size_t(sy) * w + sx) * 4 + c];
      std::uint32_t n = std::uint32_t((y1 - y0) * (x1 - x0));
      // Integer division rounds down: 255 and 0 average to 127.
      for (int c = 0; c < 4; ++c) out[(std::size_t(y) * outW + x) * 4 + c] = std::uint8_t(sum[c] / n);
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<const Sprite> DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                            std::string& error) {
  if (bytes.size() > limits.maxBytes) {
    error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
            std::to_string(limits.maxBytes);
    return nullptr;
  }
  static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const bool isPng = bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0;
  const bool isJpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
  if (!isPng && !isJpeg) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  if (!(isPng ? DecodePng(bytes, limits, w, h, px, error) : DecodeJpeg(bytes, limits, w, h, px, error)))
    return nullptr;
  if (limits.shownSide > 0 && std::max(w, h) > limits.shownSide)
    px = Shrink(px, w, h, w, h, limits.shownSide);
  return Sprite::Create(w, h, std::move(px));
}

}  // namespace cs
