/*
 * Turns a recorded run into one checksummed byte string and back, and tests whether a decoded run
 * fits its level. Encode and Decode share the layout constants and the little-endian helpers, so a
 * change to one side needs the same change in the other. Decode checks sizes before it reads, the
 * checksum before it uses the fields, and the step count before it allocates. Impossible needs the
 * level's limit and the number of cars, so it is a separate call after decoding.
 */
#include "game/replay/Replay.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/BitCast.h"
#include "engine/core/Clock.h"

namespace game {

namespace {

// Layout, little-endian: "CSRP", format, content hash, level, car, race start step, time left,
// final x, y, z, heading, step count, packed size, the packed steps, then a CRC-32 of all before.
// A step packs as throttle, brake, steer (float bits) and the handbrake (one byte).
constexpr char kMagic[4] = {'C', 'S', 'R', 'P'};
// Decode accepts this number only, so a changed layout needs a new one.
constexpr std::uint32_t kFormat = 1;
// The four magic bytes and twelve 4-byte fields, 52 bytes in all; the packed size is the last
// field, at offset 48.
constexpr std::size_t kHeader = 4 + 4 * 12;
constexpr std::size_t kStepBytes = 13;

void PutU32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void PutF32(std::string& out, float v) {
  PutU32(out, cs::BitCast<std::uint32_t>(v));
}
// Does no bounds check: the caller makes sure that four bytes exist at `at`.
std::uint32_t GetU32(std::string_view in, std::size_t at) {
  std::uint32_t v = 0;
  // The step through unsigned char matters where char is signed: a byte of 0x80 or more would
  // otherwise extend its sign over the higher bits.
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}
float GetF32(std::string_view in, std::size_t at) {
  return cs::BitCast<float>(GetU32(in, at));
}

std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                                          static_cast<uInt>(bytes.size())));
}

}  // namespace

float Replay::TimeLeft(float limit, std::uint32_t raceStart, std::size_t parkStep) {
  // Both counts are unsigned, so the comparison also keeps the subtraction from wrapping. With
  // 0.02 s steps, a 60 s limit, a start at step 150 and a park at step 1150 give 20 s raced and 40
  // s left. A race past its limit gives a negative result.
  double raced =
      parkStep > raceStart ? static_cast<double>(parkStep - raceStart) * cs::Clock::kFixedDelta : 0.0;
  return static_cast<float>(limit - raced);
}

std::string Replay::Encode() const {
  std::string raw;
  raw.reserve(steps.size() * kStepBytes);
  for (const cs::DrivingAxes& a : steps) {
    PutF32(raw, a.throttle);
    PutF32(raw, a.brake);
    PutF32(raw, a.steer);
    raw.push_back(a.handbrake ? 1 : 0);
  }
  // compressBound is the worst case, so the buffer has room. packedSize goes in as the capacity
  // and comes back as the length used, to which the string is then cut.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION);
  packed.resize(packedSize);

  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kFormat);
  PutU32(out, contentHash);
  PutU32(out, static_cast<std::uint32_t>(level));
  PutU32(out, static_cast<std::uint32_t>(car));
  PutU32(out, raceStartStep);
  PutF32(out, timeLeft);
  PutF32(out, finalPosition.x);
  PutF32(out, finalPosition.y);
  PutF32(out, finalPosition.z);
  PutF32(out, finalHeading);
  PutU32(out, static_cast<std::uint32_t>(steps.size()));
  PutU32(out, static_cast<std::uint32_t>(packed.size()));
  out += packed;
  // The checksum is computed before PutU32 appends it, so it covers everything but itself.
  PutU32(out, Crc(out));
  return out;
}

std::optional<Replay> Replay::Decode(std::string_view bytes, std::string& error) {
  // The smallest file is 56 bytes, an empty packed part included. The size test comes first so
  // that the magic and header reads stay in bounds.
  if (bytes.size() < kHeader + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = bytes.size() < kHeader + 4 ? "truncated" : "not a replay";
    return std::nullopt;
  }
  std::uint32_t format = GetU32(bytes, 4);
  if (format != kFormat) {
    error = "replay format " + std::to_string(format) + ", this game reads " + std::to_string(kFormat);
    return std::nullopt;
  }
  std::uint32_t packedSize = GetU32(bytes, kHeader - 4);
  // The length must match exactly: 1000 packed bytes make a file of 1056. This also keeps the
  // unpacking below inside the buffer.
  if (bytes.size() != kHeader + packedSize + 4) {
    error = bytes.size() < kHeader + packedSize + 4 ? "truncated" : "trailing bytes";
    return std::nullopt;
  }
  std::string_view body = bytes.substr(0, bytes.size() - 4);
  if (Crc(body) != GetU32(bytes, body.size())) {
    error = "checksum mismatch";
    return std::nullopt;
  }

  // A valid checksum says the bytes are as written, not that a recording wrote them.
  Replay r;
  r.contentHash = GetU32(bytes, 8);
  std::uint32_t level = GetU32(bytes, 12), car = GetU32(bytes, 16);
  if (level > std::uint32_t(std::numeric_limits<int>::max()) ||
      car > std::uint32_t(std::numeric_limits<int>::max())) {
    error = "level or car number out of range";
    return std::nullopt;
  }
  r.level = static_cast<int>(level);
  r.car = static_cast<int>(car);
  r.raceStartStep = GetU32(bytes, 20);
  r.timeLeft = GetF32(bytes, 24);
  r.finalPosition = {GetF32(bytes, 28), GetF32(bytes, 32), GetF32(bytes, 36)};
  r.finalHeading = GetF32(bytes, 40);
  // A NaN has to stop here, because the time comparisons in Impossible are false for it and would
  // let it through.
  if (!std::isfinite(r.timeLeft) || !std::isfinite(r.finalHeading) || !std::isfinite(r.finalPosition.x) ||
      !std::isfinite(r.finalPosition.y) || !std::isfinite(r.finalPosition.z)) {
    error = "time left or final pose not a finite number";
    return std::nullopt;
  }
  std::uint32_t count = GetU32(bytes, 44);
  // Limits the allocation below to 90000 steps of 13 bytes, 1,170,000 bytes.
  if (count > kMaxSteps) {
    error = "too long";
    return std::nullopt;
  }
  if (r.raceStartStep > count) {
    error = "the race starts after the last step";
    return std::nullopt;
  }
  // Sized from the count in the header, so steps that unpack to more than this make uncompress
  // fail, and fewer show up in rawSize.
  std::string raw(static_cast<std::size_t>(count) * kStepBytes, '\0');
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                 reinterpret_cast<const Bytef*>(bytes.data() + kHeader), packedSize) != Z_OK ||
      rawSize != raw.size()) {
    error = "steps do not unpack";
    return std::nullopt;
  }
  r.steps.resize(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t at = i * kStepBytes;
    cs::DrivingAxes& a = r.steps[i];
    a = {GetF32(raw, at), GetF32(raw, at + 4), GetF32(raw, at + 8), raw[at + 12] != 0};
    if (!std::isfinite(a.throttle) || !std::isfinite(a.brake) || !std::isfinite(a.steer) ||
        (raw[at + 12] != 0 && raw[at + 12] != 1)) {
      error = "step " + std::to_string(i) + " holds an input no driver gives";
      return std::nullopt;
    }
  }
  return r;
}

std::optional<std::string> Replay::Impossible(float limit, std::size_t cars) const {
  // A negative car turns into a huge unsigned number here and is refused too.
  if (static_cast<std::size_t>(car) >= cars)
    return "car " + std::to_string(car) + " of " + std::to_string(cars);
  double raced = steps.size() > raceStartStep
                     ? static_cast<double>(steps.size() - raceStartStep) * cs::Clock::kFixedDelta
                     : 0.0;
  if (raced > double(limit) + kClockSlack)
    return "a race of " + std::to_string(raced) + " s on a level of " + std::to_string(limit) + " s";
  // With a 60 s limit and 20 s raced, the steps leave 40 s and up to 41 is accepted. After a race
  // of 0.5 s the slack would allow 60.5, so the limit itself caps it at 60.
  float most = TimeLeft(limit, raceStartStep, steps.size()) + kClockSlack;
  if (timeLeft > std::min(limit, most) || timeLeft < -kClockSlack)
    return "time left " + std::to_string(timeLeft) + " s where the steps leave " +
           std::to_string(TimeLeft(limit, raceStartStep, steps.size())) + " s";
  return std::nullopt;
}

}  // namespace game
