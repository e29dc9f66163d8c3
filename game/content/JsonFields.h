#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// A content file that cannot be used; the message names the file, the entry and the field.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Typed reads of one entry of a content file, each failure reported as "<file>: <entry>: <field>: why".
class JsonFields {
 public:
  JsonFields(std::string file, std::string entry, const nlohmann::json& object);

  // Whether the entry has the field at all (optional fields).
  bool Has(const char* field) const;

  float Number(const char* field, float min, float max) const;
  float Number(const char* field, float min, float max, float fallback) const;
  int Integer(const char* field, int min, int max) const;
  std::string String(const char* field) const;
  bool Bool(const char* field, bool fallback) const;
  // A point on the ground written [x, z]; y is 0.
  glm::vec3 GroundPoint(const char* field) const;
  std::vector<glm::vec3> GroundPoints(const char* field, std::size_t minCount) const;
  glm::vec3 Color(const char* field, glm::vec3 fallback) const;
  // A sub-object, read with the entry name "<entry>, <field>".
  JsonFields Object(const char* field) const;
  // The sub-objects of an array field, each read with its own entry name "<field> <index>".
  std::vector<JsonFields> Objects(const char* field) const;
  const nlohmann::json& Raw(const char* field) const;

  [[noreturn]] void Fail(const char* field, const std::string& why) const;
  const std::string& entry() const { return entry_; }

 private:
  const nlohmann::json& Get(const char* field) const;
  glm::vec3 ToGroundPoint(const char* field, const nlohmann::json& value) const;

  std::string file_;
  std::string entry_;
  const nlohmann::json* object_;
};

// A JSON number as a float, or nullopt when it is not a number or beyond float's range (the
// library's own conversion would be undefined there).
std::optional<float> FloatOf(const nlohmann::json& value);
// A JSON whole number, or nullopt when it is not one or does not fit in 64 signed bits.
std::optional<long long> IntegerOf(const nlohmann::json& value);

// Parses a whole content file; a missing file or broken JSON (a number too large for a double
// included) is a ContentError naming the file and where in it.
nlohmann::json ReadContentFile(const std::string& path);

}  // namespace game
