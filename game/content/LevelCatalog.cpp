/*
 * Turns the JSON levels file into LevelData values. Load parses the document, checks its outer
 * shape and hands each list element to ReadLevel, which reads the rules and the route and passes
 * the same entry on to ReadStreets for the scenery. A missing required field or a value out of
 * range ends the whole load with a ContentError, so a caller gets either the full list or none of
 * it.
 */
#include "game/content/LevelCatalog.h"

#include "game/art/ModelKit.h"
#include "game/content/JsonFields.h"

namespace game {
// The heading may be left out and is then 0, facing +Z; "at" has no fallback.
GroundPose ReadPose(const JsonFields& f) {
  return {f.GroundPoint("at"), f.Number("heading", -360.0f, 360.0f, 0.0f)};
}

namespace {

// Matching is exact, so "Cone" is refused. Fail never returns, which is why no value follows it.
HurdleData::Kind ReadKind(const JsonFields& f) {
  std::string kind = f.String("kind");
  if (kind == "cone") return HurdleData::Kind::Cone;
  if (kind == "barrel") return HurdleData::Kind::Barrel;
  if (kind == "barrier") return HurdleData::Kind::Barrier;
  if (kind == "car") return HurdleData::Kind::ParkedCar;
  f.Fail("kind", "expected cone, barrel, barrier or car, got \"" + kind + "\"");
}

// The message at the end repeats the words of the table, so a new kind needs a row here and a word
// there.
PropData::Kind ReadPropKind(const JsonFields& f) {
  static const std::pair<const char*, PropData::Kind> kinds[] = {{"container", PropData::Kind::Container},
                                                                 {"crate", PropData::Kind::Crate},
                                                                 {"bollard", PropData::Kind::Bollard},
                                                                 {"bench", PropData::Kind::Bench},
                                                                 {"bin", PropData::Kind::Bin},
                                                                 {"planter", PropData::Kind::Planter}};
  std::string kind = f.String("kind");
  for (const auto& [name, value] : kinds)
    if (kind == name) return value;
  f.Fail("kind", "expected container, crate, bollard, bench, bin or planter, got \"" + kind + "\"");
}

// The defaults of a fresh LookData serve as the fallbacks, so a look that names only "night"
// leaves the rest of the light as it was.
LookData ReadLook(const JsonFields& f) {
  LookData l;
  l.skyTop = f.Color("skyTop", l.skyTop);
  l.skyHorizon = f.Color("skyHorizon", l.skyHorizon);
  l.ambientSky = f.Color("ambientSky", l.ambientSky);
  l.ambientGround = f.Color("ambientGround", l.ambientGround);
  l.fogColor = f.Color("fogColor", l.fogColor);
  l.fogDensity = f.Number("fogDensity", 0.0f, 0.1f, l.fogDensity);
  l.sunColor = f.Color("sunColor", l.sunColor);
  l.sunIntensity = f.Number("sunIntensity", 0.0f, 2.0f, l.sunIntensity);
  l.sunPitch = f.Number("sunPitch", 5.0f, 90.0f, l.sunPitch);
  l.sunYaw = f.Number("sunYaw", -360.0f, 360.0f, l.sunYaw);
  l.shadows = f.Bool("shadows", l.shadows);
  l.night = f.Bool("night", false);
  l.snow = f.Bool("snow", false);
  return l;
}

}  // namespace

// The braces fill the structs by position, so values must stay in member order: a road takes
// length then width, a patch width then length, and two swapped floats would still compile. Object
// lists are appended to `out`, while trees and pines replace what it held.
void ReadStreets(const JsonFields& f, StreetsData& out) {
  using namespace ModelKit::Palette;
  out.trees = f.GroundPoints("trees", 0);
  for (const JsonFields& h : f.Objects("hurdles"))
    out.hurdles.push_back({ReadKind(h), ReadPose(h), h.Color("color", kOrange)});
  for (const JsonFields& r : f.Objects("roads"))
    out.roads.push_back(
        {ReadPose(r), r.Number("length", 1.0f, 2000.0f), r.Number("width", 2.0f, 40.0f, 10.0f)});
  for (const JsonFields& b : f.Objects("buildings"))
    out.buildings.push_back({ReadPose(b), b.Number("width", 2.0f, 200.0f), b.Number("depth", 2.0f, 200.0f),
                             b.Integer("floors", 1, 40), b.Color("wall", kCream), b.Color("roof", kRed)});
  for (const JsonFields& p : f.Objects("lamps")) out.lamps.push_back(ReadPose(p));
  out.pines = f.GroundPoints("pines", 0);
  for (const JsonFields& p : f.Objects("patches"))
    out.patches.push_back({ReadPose(p), p.Number("width", 0.05f, 400.0f), p.Number("length", 0.05f, 400.0f),
                           p.Color("color", kGrey), p.Bool("water", false)});
  for (const JsonFields& w : f.Objects("walls"))
    out.walls.push_back({ReadPose(w), w.Number("length", 0.2f, 400.0f), w.Number("height", 0.1f, 10.0f, 1.2f),
                         w.Number("thickness", 0.05f, 5.0f, 0.3f), w.Color("color", kGrey)});
  for (const JsonFields& p : f.Objects("props"))
    out.props.push_back({ReadPropKind(p), ReadPose(p), p.Color("color", kBlue)});
}

namespace {

LevelData ReadLevel(const JsonFields& f) {
  using namespace ModelKit::Palette;
  LevelData l;
  l.name = f.String("name");
  l.time = f.Number("time", 10.0f, 3600.0f);
  l.coinReward = f.Integer("coinReward", 0, 1000000);
  l.start = ReadPose(f.Object("start"));

  JsonFields bay = f.Object("bay");
  l.bay.pose = ReadPose(bay);
  l.bay.width = bay.Number("width", 2.0f, 20.0f);
  l.bay.length = bay.Number("length", 4.2f, 30.0f);
  l.bay.reverse = bay.Bool("reverse", false);
  // Without the field the optional stays empty, which is distinct from a destination at the
  // origin.
  if (f.Has("destination")) l.destination = ReadPose(f.Object("destination"));

  l.waypoints = f.GroundPoints("waypoints", 1);
  l.checkpoints = f.GroundPoints("checkpoints", 0);
  l.fuelCans = f.GroundPoints("fuelCans", 0);
  ReadStreets(f, l);
  for (const JsonFields& g : f.Objects("gates"))
    l.gates.push_back({ReadPose(g), g.Number("width", 3.0f, 30.0f)});
  for (const JsonFields& t : f.Objects("traffic"))
    l.traffic.push_back(
        {t.GroundPoints("route", 2), t.Number("speed", 1.0f, 120.0f), t.Color("color", kBlue)});
  // Once "ground" is present its size is required and a missing color becomes the palette's
  // kGreen; without the object both struct defaults stay.
  if (f.Has("ground")) {
    JsonFields g = f.Object("ground");
    l.groundSize = g.Number("size", 20.0f, 4000.0f);
    l.groundColor = g.Color("color", kGreen);
  }
  if (f.Has("look")) l.look = ReadLook(f.Object("look"));
  return l;
}

}  // namespace

std::vector<LevelData> LevelCatalog::Load(const std::string& path) {
  nlohmann::json doc = ReadContentFile(path);
  // The order of the tests matters: contains comes before the lookups because operator[] on this
  // non-const document would add a null "levels" for an absent key.
  if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array() || doc["levels"].empty())
    throw ContentError(path + ": expected an object with a non-empty list \"levels\"");
  std::vector<LevelData> levels;
  // JsonFields points into `doc`, which therefore has to outlive the reads. Entry names count from
  // 1, so index 0 is reported as "level 1".
  for (std::size_t i = 0; i < doc["levels"].size(); ++i)
    levels.push_back(ReadLevel(JsonFields(path, "level " + std::to_string(i + 1), doc["levels"][i])));
  return levels;
}

}  // namespace game
