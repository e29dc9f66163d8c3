/*
 * Reads typed fields out of one parsed JSON object and turns anything missing, mistyped or out of
 * range into a ContentError that names the file, the entry and the field. The typed readers fetch
 * through Get and report through Fail, so a value they return has passed its checks. Nested
 * objects become readers of their own with a longer entry name, which lets an error deep in a
 * document say where it is. ReadContentFile supplies the document and reports its failures as the
 * same exception type.
 */
#include "game/content/JsonFields.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "game/art/ModelKit.h"

namespace game {

using nlohmann::json;

// Only the address of the object is kept, so the parsed document must outlive this reader and the
// readers made from it.
JsonFields::JsonFields(std::string file, std::string entry, const json& object)
    : file_(std::move(file)), entry_(std::move(entry)), object_(&object) {
  if (!object.is_object()) throw ContentError(file_ + ": " + entry_ + ": expected an object");
}

// Always throws. Callers depend on that: they go on to dereference or convert the value with no
// return after a failed check.
void JsonFields::Fail(const char* field, const std::string& why) const {
  throw ContentError(file_ + ": " + entry_ + ": field '" + field + "': " + why);
}

bool JsonFields::Has(const char* field) const {
  return object_->contains(field);
}

const json& JsonFields::Get(const char* field) const {
  auto it = object_->find(field);
  if (it == object_->end()) Fail(field, "missing");
  return *it;
}

const json& JsonFields::Raw(const char* field) const {
  return Get(field);
}

std::optional<float> FloatOf(const json& value) {
  if (!value.is_number()) return std::nullopt;
  double d = value.get<double>();
  // The limit is tested as a double, before narrowing: 1e39 is a valid double but too large for a
  // float. Writing the test as a negated <= also rejects NaN, which fails every comparison.
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max()))) return std::nullopt;
  return float(d);
}

std::optional<long long> IntegerOf(const json& value) {
  // Unsigned values come first because is_number_integer is true for them too, and one above the
  // long long maximum would change value in the conversion below. A number written as 3.0 is a
  // floating-point value and gives nothing.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<long long>::max()))
      return std::nullopt;
    return static_cast<long long>(value.get<std::uint64_t>());
  }
  if (value.is_number_integer()) return value.get<long long>();
  return std::nullopt;
}

float JsonFields::Number(const char* field, float min, float max) const {
  const json& v = Get(field);
  if (!v.is_number()) Fail(field, "expected a number");
  std::optional<float> number = FloatOf(v);
  // The zero only fills in for a value too large for a float; the next test rejects that case even
  // when zero lies within the range.
  float f = number.value_or(0.0f);
  if (!number || f < min || f > max) {
    std::ostringstream why;
    why << "must be between " << min << " and " << max << ", got " << v.dump();
    Fail(field, why.str());
  }
  return f;
}

// The fallback is returned as it is, without a range check; a field that is present gets no such
// leniency and must pass.
float JsonFields::Number(const char* field, float min, float max, float fallback) const {
  return Has(field) ? Number(field, min, max) : fallback;
}

int JsonFields::Integer(const char* field, int min, int max) const {
  const json& v = Get(field);
  if (!v.is_number_integer()) Fail(field, "expected a whole number");
  std::optional<long long> i = IntegerOf(v);
  // Both bounds are ints and are compared as long long, so the narrowing below cannot lose
  // anything.
  if (!i || *i < min || *i > max)
    Fail(field,
         "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " + v.dump());
  return static_cast<int>(*i);
}

std::string JsonFields::String(const char* field) const {
  const json& v = Get(field);
  if (!v.is_string() || v.get<std::string>().empty()) Fail(field, "expected a non-empty text");
  return v.get<std::string>();
}

bool JsonFields::Bool(const char* field, bool fallback) const {
  if (!Has(field)) return fallback;
  const json& v = Get(field);
  if (!v.is_boolean()) Fail(field, "expected true or false");
  return v.get<bool>();
}

// The second coordinate becomes z and the height is zero: [3, -5] gives (3, 0, -5).
glm::vec3 JsonFields::ToGroundPoint(const char* field, const json& v) const {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    Fail(field, "expected a point [x, z], got " + v.dump());
  std::optional<float> x = FloatOf(v[0]), z = FloatOf(v[1]);
  if (!x || !z) Fail(field, "coordinates must be finite, got " + v.dump());
  return {*x, 0.0f, *z};
}

glm::vec3 JsonFields::GroundPoint(const char* field) const {
  return ToGroundPoint(field, Get(field));
}

std::vector<glm::vec3> JsonFields::GroundPoints(const char* field, std::size_t minCount) const {
  std::vector<glm::vec3> out;
  // A list that may be empty may also be left out; with a minimum of one or more, a missing field
  // fails in Get instead.
  if (!Has(field) && minCount == 0) return out;
  const json& v = Get(field);
  if (!v.is_array()) Fail(field, "expected a list of points [x, z]");
  if (v.size() < minCount) Fail(field, "needs at least " + std::to_string(minCount) + " points");
  for (const json& p : v) out.push_back(ToGroundPoint(field, p));
  return out;
}

glm::vec3 JsonFields::Color(const char* field, glm::vec3 fallback) const {
  using namespace ModelKit::Palette;
  static const std::map<std::string, glm::vec3> named{
      {"red", kRed},     {"orange", kOrange}, {"yellow", kYellow},     {"green", kGreen}, {"leaf", kLeaf},
      {"blue", kBlue},   {"sky", kSky},       {"purple", kPurple},     {"pink", kPink},   {"white", kWhite},
      {"cream", kCream}, {"grey", kGrey},     {"asphalt", kAsphalt},   {"dark", kDark},   {"wood", kWood},
      {"snow", kSnow},   {"water", kWater},   {"concrete", kConcrete}, {"sand", kSand},   {"brick", kBrick}};
  if (!Has(field)) return fallback;
  const json& v = Get(field);
  if (v.is_string()) {
    auto it = named.find(v.get<std::string>());
    if (it == named.end()) Fail(field, "unknown colour " + v.dump());
    return it->second;
  }
  // The size and all three conversions are checked before any is dereferenced. Three numbers with
  // one outside 0 to 1, such as [255, 0, 0], fall through to the failure at the end.
  if (v.is_array() && v.size() == 3 && FloatOf(v[0]) && FloatOf(v[1]) && FloatOf(v[2])) {
    glm::vec3 c(*FloatOf(v[0]), *FloatOf(v[1]), *FloatOf(v[2]));
    if (glm::all(glm::greaterThanEqual(c, glm::vec3(0.0f))) &&
        glm::all(glm::lessThanEqual(c, glm::vec3(1.0f))))
      return c;
  }
  Fail(field, "expected a colour name or [r, g, b] between 0 and 1, got " + v.dump());
}

JsonFields JsonFields::Object(const char* field) const {
  const json& v = Get(field);
  if (!v.is_object()) Fail(field, "expected an object");
  // An entry "car 2" with the field "tuning" is reported as "car 2, tuning".
  return JsonFields(file_, entry_ + ", " + field, v);
}

std::vector<JsonFields> JsonFields::Objects(const char* field) const {
  std::vector<JsonFields> out;
  if (!Has(field)) return out;
  const json& v = Get(field);
  if (!v.is_array()) Fail(field, "expected a list");
  // Items are numbered from 1 in messages, and the constructor throws for an item that is not an
  // object, so one bad item fails the whole list.
  for (std::size_t i = 0; i < v.size(); ++i)
    out.emplace_back(file_, entry_ + ", " + field + " " + std::to_string(i + 1), v[i]);
  return out;
}

json ReadContentFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ContentError(path + ": cannot be opened");
  try {
    return json::parse(in);
  } catch (const json::exception& e) {
    // The parser's own message is kept, since it tells where in the text parsing stopped.
    throw ContentError(path + ": not valid JSON: " + e.what());
  }
}

}  // namespace game
