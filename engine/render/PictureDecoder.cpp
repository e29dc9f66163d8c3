/*
 * Turns PNG or JPEG bytes into an RGBA Sprite in stages, cheapest first, so a bad file is refused
 * before more work or memory goes into it. DecodePicture checks the byte count, reads the size
 * from the header, compares it with the limits, walks the chunks or segments, and then hands the
 * bytes to libpng or libjpeg. The header's size also fixes the pixel buffer, so each decoder must
 * agree with it before writing rows. Both libraries report errors by jumping back to a setjmp in
 * the decode function, which frees the library's state on success and failure alike.
 */
#include "engine/render/PictureDecoder.h"

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // before the JPEG library's headers, which use FILE
#include <cstring>
#include <vector>

namespace cs {

namespace {

// Reads big-endian, as both formats store numbers: bytes 01 02 give 258. Callers check that the
// bytes are there.
std::uint32_t Big16(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 8) | p[1];
}
std::uint32_t Big32(const std::uint8_t* p) {
  return (Big16(p) << 16) | Big16(p + 2);
}

std::optional<PictureHeader> ReadPng(std::span<const std::uint8_t> b, std::string& error) {
  // Signature, then the first chunk, which must be IHDR: length, type, width, height.
  if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
    // 24 bytes cover the signature (8), the chunk length (4), its type (4), the width (4) and the
    // height (4).
    error = "PNG header is cut short or lacks IHDR";
    return std::nullopt;
  }
  std::uint32_t w = Big32(b.data() + 16), h = Big32(b.data() + 20);
  // PNG caps each side at 2^31 - 1, which is also the largest int, so the casts below keep the
  // value.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) {
    error = "PNG header states an impossible size";
    return std::nullopt;
  }
  return PictureHeader{PictureHeader::Format::Png, int(w), int(h)};
}

bool IsStartOfFrame(std::uint8_t marker) {
  // Every SOFn except DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsStandalone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);  // TEM, RSTn: no length field
}

std::optional<PictureHeader> ReadJpeg(std::span<const std::uint8_t> b, std::string& error) {
  // Starts after the two SOI bytes, on the first marker's 0xFF. Segments are hopped over by their
  // lengths until a frame header turns up.
  std::size_t i = 2;
  while (i + 1 < b.size()) {
    if (b[i] != 0xFF) break;
    std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // From here i is at the segment's length field, if the marker has one.
    i += 2;
    if (IsStandalone(marker)) continue;
    if (marker == 0xD9 || marker == 0xDA) break;  // image data before any frame
    if (i + 2 > b.size()) break;
    std::size_t length = Big16(&b[i]);
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) break;
    if (IsStartOfFrame(marker)) {
      // The frame header holds length (2 bytes), precision (1), height (2) and width (2), hence
      // seven bytes, with the height ahead of the width.
      if (i + 7 > b.size()) break;
      int h = int(Big16(&b[i + 3])), w = int(Big16(&b[i + 5]));
      if (w == 0 || h == 0) {
        error = "JPEG frame header states no size";
        return std::nullopt;
      }
      return PictureHeader{PictureHeader::Format::Jpeg, w, h};
    }
    // With the first marker at 2, i is 4 here; a length of 16 moves it to 20, the next marker.
    i += length;
  }
  error = "JPEG has no readable frame header";
  return std::nullopt;
}

// --- whole-file checks, so that the decoders only ever see a file that ends where it says

constexpr const char* kBroken = "picture does not decode: ";

// Every chunk lies within the file and has the right checksum, IHDR comes first, image data
// follows, and IEND closes it.
bool CheckPngChunks(std::span<const std::uint8_t> b, std::string& error) {
  // Skips the signature. ReadPng has already required 24 bytes and each chunk is measured before
  // it is passed, so `at` stays within the file and the subtractions below cannot wrap.
  std::size_t at = 8;
  bool sawData = false;
  for (int index = 0;; ++index) {
    // A chunk takes at least 12 bytes: length, type and checksum, 4 each.
    if (b.size() - at < 12) {
      error = std::string(kBroken) + "PNG ends inside chunk " + std::to_string(index) + " before IEND";
      return false;
    }
    std::uint32_t length = Big32(&b[at]);
    const std::uint8_t* type = &b[at + 4];
    // Compares with what is left rather than adding to `at`, so a huge length cannot overflow the
    // sum.
    if (length > 0x7fffffffu || length > b.size() - at - 12) {
      error = std::string(kBroken) + "PNG chunk " + std::to_string(index) + " claims " +
              std::to_string(length) + " bytes, more than the file holds";
      return false;
    }
    std::uint32_t stated = Big32(type + 4 + length);
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // starting at the type.
    if (std::uint32_t(crc32(crc32(0, nullptr, 0), type, length + 4)) != stated) {
      error = std::string(kBroken) + "PNG chunk " + std::to_string(index) + " fails its checksum";
      return false;
    }
    bool isHeader = std::memcmp(type, "IHDR", 4) == 0;
    // The first test fails both when chunk 0 is something else and when a later chunk is a second
    // IHDR.
    if ((index == 0) != isHeader || (isHeader && length != 13)) {
      error = std::string(kBroken) + "PNG does not start with one IHDR chunk";
      return false;
    }
    sawData = sawData || std::memcmp(type, "IDAT", 4) == 0;
    at += 12 + std::size_t(length);
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (sawData) return true;
      error = std::string(kBroken) + "PNG has no image data";
      return false;
    }
  }
}

// Segments lie within the file, a frame header comes before the first scan, and EOI ends it.
bool CheckJpegSegments(std::span<const std::uint8_t> b, std::string& error) {
  std::size_t i = 2;
  bool sawFrame = false;
  for (;;) {
    // Also catches a scan whose data ran to the end of the file, because the loop below then
    // leaves i on the last byte or past it.
    if (i + 1 >= b.size() || b[i] != 0xFF) {
      error = std::string(kBroken) + "JPEG ends or loses its markers before EOI";
      return false;
    }
    std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0xD9) {
      if (sawFrame) return true;
      error = std::string(kBroken) + "JPEG has no image";
      return false;
    }
    if (IsStandalone(marker)) continue;
    // The order matters: the length field must lie within the file before Big16 reads it.
    if (i + 2 > b.size() || Big16(&b[i]) < 2 || Big16(&b[i]) > b.size() - i) {
      error = std::string(kBroken) + "JPEG segment runs past the end of the file";
      return false;
    }
    sawFrame = sawFrame || IsStartOfFrame(marker);
    // For a scan this passes just its header; the coded data after it has no length and is
    // searched byte by byte.
    i += Big16(&b[i]);
    if (marker != 0xDA) continue;
    if (!sawFrame) {
      error = std::string(kBroken) + "JPEG scan comes before its frame header";
      return false;
    }
    // Entropy-coded data: runs until a marker that is neither a stuffed zero nor a restart.
    while (i + 1 < b.size() && !(b[i] == 0xFF && b[i + 1] != 0 && !(b[i + 1] >= 0xD0 && b[i + 1] <= 0xD7)))
      ++i;
  }
}

// --- decoders that stop at the end of the bytes instead of inventing more

struct PngReader {
  // A view of the caller's bytes, which must outlive the decode.
  std::span<const std::uint8_t> bytes;
  // Stays at or below bytes.size(), which PngRead relies on when it subtracts.
  std::size_t at = 0;
  std::string error;
  int warnings = 0;
};

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
  // png_error does not return, so the copy runs only when all n bytes are there.
  if (n > r->bytes.size() - r->at) png_error(png, "unexpected end of data");
  std::memcpy(out, r->bytes.data() + r->at, n);
  r->at += n;
}

// libpng requires that its error handler does not return. The message is kept first, then control
// jumps to the setjmp in DecodePng.
void PngError(png_structp png, png_const_charp message) {
  auto* r = static_cast<PngReader*>(png_get_error_ptr(png));
  r->error = message;
  png_longjmp(png, 1);
}

// libpng would print these; a hostile file can raise any number of them, so they are only counted.
void PngWarning(png_structp png, png_const_charp) {
  ++static_cast<PngReader*>(png_get_error_ptr(png))->warnings;
}

bool DecodePng(std::span<const std::uint8_t> bytes, const PictureHeader& header,
               std::vector<std::uint8_t>& px, std::string& error) {
  PngReader reader;
  reader.bytes = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, &PngError, &PngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info stands for either allocation failing; the destroy call accepts a null png.
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    error = std::string(kBroken) + "out of memory";
    return false;
  }
  // Set up before the jump point: what changes after it is not to be trusted once libpng jumps back.
  px.assign(std::size_t(header.width) * header.height * 4, 0);
  std::vector<png_bytep> rows(std::size_t(header.height));
  // The rows point into px, so px must not be resized until libpng is done.
  for (int y = 0; y < header.height; ++y)
    rows[std::size_t(y)] = px.data() + std::size_t(y) * header.width * 4;
  volatile bool ok = false;  // written after the jump point, so it must be read from memory after a jump
  // setjmp gives 0 on the first pass and 1 when PngError jumps back; both paths then go on to the
  // cleanup below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_set_read_fn(png, &reader, &PngRead);
    // By default libpng merely warns about a bad checksum in an ancillary chunk; here it ends the
    // decode.
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    // Holds libpng to the size that px was allocated for.
    png_set_user_limits(png, std::uint32_t(header.width), std::uint32_t(header.height));
    png_read_info(png, info);
    // These settings bring every PNG colour type to 8-bit RGBA: palettes and low-bit greys are
    // expanded, transparency becomes alpha, 16-bit samples are cut to 8, grey becomes RGB, and
    // pictures without alpha get an opaque one. They must come before png_read_update_info, which
    // works out the resulting row layout.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Each row has room for four bytes per pixel; a longer one would be written past its end.
    if (png_get_rowbytes(png, info) != std::size_t(header.width) * 4) png_error(png, "unexpected row layout");
    png_read_image(png, rows.data());
    // Reads on through IEND, so an error after the last row still fails the decode.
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

bool DecodeJpeg(std::span<const std::uint8_t> bytes, const PictureHeader& header,
                std::vector<std::uint8_t>& px, std::string& error) {
  // Zeroed so that jpeg_destroy_decompress below finds no memory to free if creation itself fails.
  jpeg_decompress_struct cinfo{};
  JpegErrors errors{};
  // Comes before jpeg_create_decompress, which can already report errors. The three handlers are
  // set after jpeg_std_error, which fills in the defaults.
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
  px.assign(std::size_t(header.width) * header.height * 4, 0);
  volatile bool ok = false;  // written after the jump point, so it must be read from memory after a jump
  if (setjmp(errors.jump) == 0) {
    jpeg_create_decompress(&cinfo);
    // Set after creation, because jpeg_create_decompress clears the struct apart from err and
    // client_data.
    cinfo.src = &source;
    jpeg_read_header(&cinfo, TRUE);
    // Belongs between these two calls: jpeg_read_header picks a default output format and
    // jpeg_start_decompress fixes it. This libjpeg-turbo format writes the four bytes per pixel
    // that px has room for.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    // px was sized from our own header reading, so the library must agree before any row is
    // written.
    if (int(cinfo.output_width) != header.width || int(cinfo.output_height) != header.height ||
        cinfo.output_components != 4)
      ERREXIT(&cinfo, JERR_CONVERSION_NOTIMPL);
    while (cinfo.output_scanline < cinfo.output_height) {
      JSAMPROW row = px.data() + std::size_t(cinfo.output_scanline) * header.width * 4;
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Reads through the end marker, so trouble after the last row still fails the decode.
    jpeg_finish_decompress(&cinfo);
    ok = true;
  }
  jpeg_destroy_decompress(&cinfo);
  if (!ok) error = std::string(kBroken) + errors.message;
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

std::optional<PictureHeader> ReadPictureHeader(std::span<const std::uint8_t> bytes, std::string& error) {
  static const std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0) return ReadPng(bytes, error);
  // SOI, then the 0xFF of the next marker, which is where ReadJpeg starts.
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
    return ReadJpeg(bytes, error);
  error = "not a PNG or JPEG picture";
  return std::nullopt;
}

std::shared_ptr<const Sprite> DecodePicture(std::span<const std::uint8_t> bytes, const PictureLimits& limits,
                                            std::string& error) {
  if (bytes.size() > limits.maxBytes) {
    error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit of " +
            std::to_string(limits.maxBytes);
    return nullptr;
  }
  auto header = ReadPictureHeader(bytes, error);
  if (!header) return nullptr;
  // Multiplied in 64 bits, since JPEG sides of 65535 each would already overflow an int.
  std::int64_t pixels = std::int64_t(header->width) * header->height;
  // Both bounds are needed: 4096 x 4096 passes the default side limit but has 16,777,216 pixels,
  // over the default total.
  if (header->width > limits.maxSide || header->height > limits.maxSide || pixels > limits.maxPixels) {
    error = "picture of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
            " pixels is over the limit";
    return nullptr;
  }
  bool isPng = header->format == PictureHeader::Format::Png;
  if (!(isPng ? CheckPngChunks(bytes, error) : CheckJpegSegments(bytes, error))) return nullptr;
  std::vector<std::uint8_t> px;
  if (!(isPng ? DecodePng(bytes, *header, px, error) : DecodeJpeg(bytes, *header, px, error))) return nullptr;
  int w = header->width, h = header->height;
  // w and h go in by value and come back by reference as the new size, so Sprite::Create gets the
  // size that matches px.
  if (limits.shownSide > 0 && std::max(w, h) > limits.shownSide)
    px = Shrink(px, w, h, w, h, limits.shownSide);
  return Sprite::Create(w, h, std::move(px));
}

}  // namespace cs
