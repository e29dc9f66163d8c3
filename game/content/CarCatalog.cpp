/*
 * Turns the cars file into CarData entries, checking each field as it is read. Load checks the
 * outer shape and then calls ReadCar for each entry in file order, with a label such as "car 0" so
 * that an error can say which car is at fault. One bad car fails the whole load, so no partial
 * list is returned.
 */
#include "game/content/CarCatalog.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "game/art/ModelKit.h"
#include "game/content/JsonFields.h"

namespace game {
namespace {

CarData ReadCar(const JsonFields& f) {
  CarData c;
  c.name = f.String("name");
  c.rank = f.Integer("rank", 1, 100);
  c.acceleration = f.Integer("acceleration", 0, 100);
  c.handling = f.Integer("handling", 0, 100);
  c.brakes = f.Integer("brakes", 0, 100);
  c.fuelCapacity = f.Number("fuelCapacity", 1.0f, 1.0e6f);
  c.price = f.Integer("price", 0, 100000000);
  const nlohmann::json& levels = f.Raw("recommendedLevels");
  if (!levels.is_array()) f.Fail("recommendedLevels", "expected a list of level numbers");
  for (const nlohmann::json& l : levels) {
    // IntegerOf gives an empty result for a value it does not accept, so that is tested before the
    // range. Fail must not return, since the value is dereferenced right after. An empty list
    // passes, and duplicates and order are kept.
    std::optional<long long> level = IntegerOf(l);
    if (!level || *level < 1 || *level > 1000)
      f.Fail("recommendedLevels", "expected level numbers from 1 to 1000, got " + l.dump());
    c.recommendedLevels.push_back(int(*level));
  }
  // The body and wheels match the drawn model; a car's own tuning may still change them.
  nlohmann::json tuning = {{"length", 4.2},           {"width", 1.8},      {"height", 1.15},
                           {"groundClearance", 0.32}, {"wheelBase", 2.68}, {"track", 1.68},
                           {"wheelRadius", 0.36}};
  if (f.Has("tuning")) {
    if (!f.Raw("tuning").is_object()) f.Fail("tuning", "expected an object");
    // Keys in the file replace the defaults one by one: {"width": 2.0} changes the width and
    // leaves the length at 4.2.
    tuning.update(f.Raw("tuning"));
  }
  try {
    // Errors from the tuning parser are reported again through Fail, so they carry the file, car
    // and field like the others.
    c.tuning = cs::CarTuning::FromJson(tuning);
  } catch (const std::exception& e) {
    f.Fail("tuning", e.what());
  }
  JsonFields look = f.Object("look");
  static const std::pair<const char*, CarData::Model> kModels[] = {
      {"car", CarData::Model::Sedan},    {"taxi", CarData::Model::Taxi},
      {"racer", CarData::Model::Racer},  {"hatchback", CarData::Model::Hatchback},
      {"suv", CarData::Model::Suv},      {"van", CarData::Model::Van},
      {"sports", CarData::Model::Sports}};
  std::string model = look.String("model");
  // Names match exactly, case included; a new model needs an entry in kModels and a mention in the
  // message below.
  auto known =
      std::find_if(std::begin(kModels), std::end(kModels), [&](auto& m) { return model == m.first; });
  if (known == std::end(kModels))
    look.Fail("model", "expected car, taxi, racer, hatchback, suv, van or sports, got \"" + model + "\"");
  c.model = known->second;
  c.color = look.Color("color", ModelKit::Palette::kRed);
  return c;
}

}  // namespace

std::vector<CarData> CarCatalog::Load(const std::string& path) {
  nlohmann::json doc = ReadContentFile(path);
  // The order matters: the key is looked up only in an object, and the size is read only from a
  // list.
  if (!doc.is_object() || !doc.contains("cars") || !doc["cars"].is_array() || doc["cars"].size() < 2)
    throw ContentError(path + ": expected an object with a list \"cars\" of at least two cars");
  std::vector<CarData> cars;
  for (std::size_t i = 0; i < doc["cars"].size(); ++i)
    cars.push_back(ReadCar(JsonFields(path, "car " + std::to_string(i), doc["cars"][i])));
  return cars;
}

}  // namespace game
