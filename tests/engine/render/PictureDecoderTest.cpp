/*
 * Feeds real, cut, altered and hand-built PNG and JPEG bytes to the picture decoder and checks
 * which it accepts. The helpers build the input: some encode a true picture, others write only a
 * header that claims a size, or insert a chunk into an existing PNG. A refusal has to give no
 * sprite and a fitting error text; an accepted picture has to have the expected size and four
 * bytes per pixel. Damaged files are decoded in child processes, so a hang or stray output fails a
 * check without stopping the run.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "engine/render/PictureDecoder.h"

using namespace cs;

namespace {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators copy the bytes as they are, whereas formatted reading would skip
  // whitespace. A file that cannot be opened gives an empty vector, which the callers test for.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A real JPEG of the given size, written by the encoder.
std::vector<std::uint8_t> Jpeg(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  // A fixed buffer that the encoder cannot outgrow, so the picture has to compress to under 64 KB;
  // a single flat colour does so easily at the sizes used here.
  std::vector<std::uint8_t> out(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
  // The 0 leaves the stream open, as its position is needed next to learn how many bytes were
  // written.
  IMG_SaveJPG_RW(s, rw, 0, 90);
  out.resize(std::size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// The PNG signature and an IHDR that claims the size; no pixel data follows.
std::vector<std::uint8_t> PngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  // Both numbers are stored with the highest byte first, as PNG requires.
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(v >> shift));
  // Five bytes complete the 13 of the header data after width and height; the last four fill the
  // checksum's place with zeros.
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

// A JPEG start, then a frame header claiming the size.
std::vector<std::uint8_t> JpegHeader(std::uint16_t w, std::uint16_t h) {
  // Height comes before width in a JPEG frame header, each with the high byte first: a width of
  // 640 is written as 2, 128.
  return {0xFF,
          0xD8,
          0xFF,
          0xE0,
          0,
          4,
          'J',
          'F',
          0xFF,
          0xC0,
          0,
          11,
          8,
          std::uint8_t(h >> 8),
          std::uint8_t(h),
          std::uint8_t(w >> 8),
          std::uint8_t(w),
          1,
          1,
          0x11,
          0};
}

// One PNG chunk: length, type, data and its checksum.
void AddChunk(std::vector<std::uint8_t>& b, const char* type, const std::vector<std::uint8_t>& data,
              std::uint32_t statedLength) {
  // The length is passed separately from the data so that a chunk can claim more than it holds.
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(statedLength >> shift));
  std::size_t start = b.size();
  b.insert(b.end(), type, type + 4);
  b.insert(b.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, which is why start is taken
  // after the length has been written.
  std::uint32_t crc = std::uint32_t(crc32(0, b.data() + start, uInt(b.size() - start)));
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(std::uint8_t(crc >> shift));
}

// The real PNG with a text chunk after its header: its first 33 bytes, the chunk, the rest.
std::vector<std::uint8_t> WithTextChunk(const std::vector<std::uint8_t>& png, std::size_t textBytes) {
  // 8 bytes of signature and 25 of header chunk: 4 for length, 4 for type, 13 of data and 4 of
  // checksum.
  std::vector<std::uint8_t> b(png.begin(), png.begin() + 33);
  AddChunk(b, "tEXt", std::vector<std::uint8_t>(textBytes, 'a'), std::uint32_t(textBytes));
  b.insert(b.end(), png.begin() + 33, png.end());
  return b;
}

TEST(PictureDecoderTest, PicturesDecodeOnlyWithinTheirLimits) {
  auto png = ReadBytes(CURBSIDE_SOURCE_DIR "/content/LocalData/Harbor Hauler.png");
  ASSERT_FALSE(png.empty());
  // Keeps the 33 bytes that state the size and little more, so the limits are passed and the
  // failure comes from decoding.
  std::vector<std::uint8_t> cutPng(png.begin(), png.begin() + 60);
  PictureLimits small;
  small.maxBytes = 1000;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    PictureLimits limits;
    int width;  // 0: refused
    const char* error;
  };
  Case cases[] = {
      {"png", png, {}, 512, ""},
      {"jpeg", Jpeg(40, 30), {}, 40, ""},
      {"png claiming 100000 x 100000",
       PngHeader(100000, 100000),
       {},
       0,
       "100000 x 100000 pixels is over the limit"},
      {"jpeg claiming 60000 x 60000", JpegHeader(60000, 60000), {}, 0, "over the limit"},
      {"jpeg claiming no size", JpegHeader(0, 10), {}, 0, "states no size"},
      {"png within the size but cut short", cutPng, {}, 0, "does not decode"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, {}, 0, "not a PNG or JPEG"},
      {"nothing", {}, {}, 0, "not a PNG or JPEG"},
      {"png over the byte limit", png, small, 0, "bytes is over the limit"},
  };
  for (auto& c : cases) {
    std::string error;
    auto sprite = DecodePicture(c.bytes, c.limits, error);
    // A refusal must fit on one line, whatever the decoder library reported.
    if (!c.width) EXPECT_EQ(error.find("\n"), std::string::npos) << c.what;
    if (c.width) {
      ASSERT_NE(sprite, nullptr) << c.what << ": " << error;
      EXPECT_EQ(sprite->width, c.width) << c.what;
      EXPECT_EQ(sprite->pixels.size(), std::size_t(sprite->width) * sprite->height * 4) << c.what;
    } else {
      EXPECT_EQ(sprite, nullptr) << c.what;
      EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
  }
}

// Files that hold together only in their first bytes. Each used to keep the decoder reading
// forever (or inventing data) while libpng wrote a warning per chunk to standard error; each is
// decoded in a child process that has ten seconds and must print nothing.
TEST(PictureDecoderTest, BrokenFilesAreRefusedQuicklyAndQuietly) {
  auto png = ReadBytes(CURBSIDE_SOURCE_DIR "/content/LocalData/Harbor Hauler.png");
  ASSERT_GT(png.size(), 100u);
  // 51 bytes: signature, header, then a text chunk claiming 1,000 bytes where the file ends.
  std::vector<std::uint8_t> claim(png.begin(), png.begin() + 33);
  // Adds 4 + 4 + 6 + 4 = 18 bytes to the 33, which makes 51, while the length field states 1000.
  AddChunk(claim, "tEXt", std::vector<std::uint8_t>(6, 'a'), 1000);
  claim.resize(51);
  auto withText = WithTextChunk(png, 200);
  // Ends after 100 of the 200 text bytes; the 8 are the chunk's length and type.
  std::vector<std::uint8_t> cutInText(withText.begin(), withText.begin() + 33 + 8 + 100);
  auto badChecksum = withText;
  // Flips one bit in the sixth text byte and leaves the stored checksum alone, so the two no
  // longer agree.
  badChecksum[33 + 8 + 5] ^= 1;
  // The closing IEND chunk has no data, so its length, type and checksum make up exactly 12 bytes.
  std::vector<std::uint8_t> noEnd(png.begin(), png.end() - 12);
  auto jpeg = Jpeg(64, 48);
  std::vector<std::uint8_t> jpegCut(jpeg.begin(), jpeg.end() - 40);
  auto jpegNoEnd = jpeg;
  // The end marker of a JPEG is its last two bytes.
  jpegNoEnd.resize(jpegNoEnd.size() - 2);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"51-byte png with a chunk longer than the file", claim},
      {"png cut inside an ancillary chunk", cutInText},
      {"png with an ancillary chunk failing its checksum", badChecksum},
      {"png without IEND", noEnd},
      {"jpeg cut inside its scan", jpegCut},
      {"jpeg without EOI", jpegNoEnd},
  };
  ASSERT_EQ(claim.size(), 51u);
  for (auto& c : cases) {
    // The child exits with 0 only for a refusal with the expected message. If decoding hangs, the
    // alarm ends it by signal, which is not an exit with code 0, and the pattern demands that
    // standard error stays empty.
    EXPECT_EXIT(
        {
          ::alarm(10);
          std::string error;
          bool refused =
              !DecodePicture(c.bytes, {}, error) && error.find("does not decode") != std::string::npos;
          std::_Exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "^$")
        << c.what;
  }
  // The same chunk, whole and with its checksum right, is an ordinary picture.
  std::string error;
  // Shows that the damage, not the added text chunk, is what got the other files refused.
  auto sprite = DecodePicture(withText, {}, error);
  ASSERT_NE(sprite, nullptr) << error;
  EXPECT_EQ(sprite->width, 512);
}

TEST(PictureDecoderTest, LargePicturesAreScaledDownToTheirShownSize) {
  auto png = ReadBytes(CURBSIDE_SOURCE_DIR "/content/LocalData/Harbor Hauler.png");
  PictureLimits shown;
  shown.shownSide = 128;
  std::string error;
  auto full = DecodePicture(png, {}, error);
  auto small = DecodePicture(png, shown, error);
  ASSERT_NE(full, nullptr) << error;
  ASSERT_NE(small, nullptr) << error;
  EXPECT_EQ(std::max(small->width, small->height), 128);
  // The shorter side follows from the longer one by integer division, so it is rounded down.
  EXPECT_EQ(small->width * full->height / full->width, small->height);
  EXPECT_EQ(small->pixels.size(), std::size_t(small->width) * small->height * 4);
  // A box filter keeps the average colour.
  auto mean = [](const Sprite& s) {
    double sum = 0;
    // Steps over whole pixels and sums one channel of each, which is enough to notice a shift in
    // colour.
    for (std::size_t i = 0; i < s.pixels.size(); i += 4) sum += s.pixels[i];
    return sum / (s.pixels.size() / 4);
  };
  EXPECT_NEAR(mean(*small), mean(*full), 2.0);
  auto jpeg = DecodePicture(Jpeg(300, 100), shown, error);
  ASSERT_NE(jpeg, nullptr) << error;
  EXPECT_EQ(jpeg->width, 128);
  // 100 * 128 / 300 is 42.67, cut to 42.
  EXPECT_EQ(jpeg->height, 42);
}

TEST(PictureDecoderTest, HeaderSizeIsReadWithoutDecoding) {
  std::string error;
  // The bytes end with the frame header, so the size can only come from there.
  auto header = ReadPictureHeader(JpegHeader(640, 360), error);
  ASSERT_TRUE(header) << error;
  EXPECT_EQ(header->format, PictureHeader::Format::Jpeg);
  EXPECT_EQ(header->width, 640);
  EXPECT_EQ(header->height, 360);
  header = ReadPictureHeader(PngHeader(3, 7), error);
  ASSERT_TRUE(header) << error;
  // Checks both sides in one number: 3 * 10 + 7 = 37, while swapped sides would give 73.
  EXPECT_EQ(header->width * 10 + header->height, 37);
}

}  // namespace
