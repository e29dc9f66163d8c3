/*
 * Turns the tracks document into a list of TrackData and checks that each piece is consistent in
 * itself, beyond the ranges of its single fields. Load wraps each element in a JsonFields and
 * passes it to ReadTrack, which uses the pose and street readers of the level catalogue and
 * ReadBoss for the optional boss section. Load then checks the one rule that concerns the whole
 * set, which a single piece cannot show.
 */
#include "game/content/TrackCatalog.h"

#include "game/art/ModelKit.h"
#include "game/content/JsonFields.h"

namespace game {
namespace {

BossData ReadBoss(const JsonFields& f) {
  BossData b;
  std::string mode = f.String("mode");
  if (mode == "bridge")
    b.mode = BossData::Mode::Bridges;
  else if (mode == "rampJump")
    b.mode = BossData::Mode::RampJumps;
  else
    f.Fail("mode", "expected bridge or rampJump, got \"" + mode + "\"");
  b.timeToCross = f.Number("timeToCross", 3.0f, 120.0f);
  return b;
}

TrackData ReadTrack(const JsonFields& f) {
  using namespace ModelKit::Palette;
  TrackData t;
  t.name = f.String("name");
  // The exit is read first because the spawn, the end of the route and the gaps are all checked
  // against it below.
  t.exit = f.GroundPoint("exit");
  if (t.exit.z < 10.0f) f.Fail("exit", "must lie at least 10 m ahead of the entry along +z");
  t.spawn = f.GroundPoint("spawn");
  if (t.spawn.z <= 0.0f || t.spawn.z >= t.exit.z) f.Fail("spawn", "must lie between the entry and the exit");
  t.route = f.GroundPoints("route", 2);
  // The read above guarantees two points, so front() and back() are valid. The small tolerance
  // lets a point differ by rounding without being refused.
  if (glm::length(t.route.front()) > 1e-3f) f.Fail("route", "must start at the entry [0, 0]");
  if (glm::distance(t.route.back(), t.exit) > 1e-3f) f.Fail("route", "must end at the exit");
  if (f.Has("checkpoint")) t.checkpoint = f.GroundPoint("checkpoint");
  t.fuelCans = f.GroundPoints("fuelCans", 0);
  ReadStreets(f, t);
  for (const JsonFields& u : f.Objects("tunnels"))
    t.tunnels.push_back({ReadPose(u), u.Number("length", 2.0f, 500.0f), u.Number("width", 6.0f, 40.0f)});
  for (const JsonFields& d : f.Objects("decks"))
    t.decks.push_back({ReadPose(d), d.Number("length", 1.0f, 500.0f), d.Number("width", 2.0f, 40.0f),
                       d.Number("height", -10.0f, 20.0f, 0.0f), d.Number("thickness", 0.1f, 30.0f, 0.8f)});
  for (const JsonFields& r : f.Objects("ramps")) {
    RampData ramp{ReadPose(r), r.Number("length", 2.0f, 100.0f), r.Number("width", 2.0f, 40.0f),
                  r.Number("base", 0.0f, 20.0f, 0.0f), r.Number("height", 0.2f, 20.0f)};
    // The separate ranges would still allow a base of 5 with a height of 2, a wedge that falls
    // along its heading.
    if (ramp.height <= ramp.base) r.Fail("height", "must be above the base");
    t.ramps.push_back(ramp);
  }
  if (f.Has("ground")) {
    JsonFields g = f.Object("ground");
    // Passing the current value as the fallback keeps the default from TrackData when "width" is
    // left out.
    t.groundWidth = g.Number("width", 12.0f, 400.0f, t.groundWidth);
    t.groundColor = g.Color("color", kGreen);
    if (g.Has("gaps")) {
      // JsonFields has no reader for pairs that are not ground points, so the raw list is taken
      // and each pair is checked by hand.
      const nlohmann::json& gaps = g.Raw("gaps");
      if (!gaps.is_array()) g.Fail("gaps", "expected a list of [from z, to z]");
      for (const nlohmann::json& gap : gaps) {
        if (!gap.is_array() || gap.size() != 2 || !FloatOf(gap[0]) || !FloatOf(gap[1]))
          g.Fail("gaps", "expected [from z, to z], got " + gap.dump());
        glm::vec2 span(*FloatOf(gap[0]), *FloatOf(gap[1]));
        // The comparisons are strict, so ground remains at both ends of a piece. With the exit at
        // z 60, [20, 30] is accepted, while [0, 10] and [50, 60] are refused.
        if (!(span.x > 0.0f && span.x < span.y && span.y < t.exit.z))
          g.Fail("gaps", "a gap must lie inside the piece, from before to, got " + gap.dump());
        t.gaps.push_back(span);
      }
    }
  }
  if (f.Has("boss")) t.boss = ReadBoss(f.Object("boss"));
  // Any ordinary piece may come first, and the first piece gives the run its first target.
  if (!t.boss && !t.checkpoint) f.Fail("checkpoint", "missing; a piece without a boss section needs one");
  return t;
}

}  // namespace

std::vector<TrackData> TrackCatalog::Load(const std::string& path) {
  nlohmann::json doc = ReadContentFile(path);
  if (!doc.is_object() || !doc.contains("tracks") || !doc["tracks"].is_array() || doc["tracks"].empty())
    throw ContentError(path + ": expected an object with a non-empty list \"tracks\"");
  std::vector<TrackData> tracks;
  bool ordinary = false;
  for (std::size_t i = 0; i < doc["tracks"].size(); ++i) {
    tracks.push_back(ReadTrack(JsonFields(path, "track " + std::to_string(i + 1), doc["tracks"][i])));
    // One piece without a boss is enough; once set, the flag stays true.
    ordinary = ordinary || !tracks.back().boss;
  }
  if (!ordinary)
    throw ContentError(path + ": every track is a boss section; the road needs an ordinary first piece");
  return tracks;
}

}  // namespace game
