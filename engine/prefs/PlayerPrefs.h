#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/EngineSystem.h"

namespace cs {

using PrefValue = std::variant<std::int32_t, float, std::string>;

// The file-backed key/value store behind PlayerPrefs. Changes are written at the end of the frame
// in which they happened, atomically (WriteFileDurably), so a killed process leaves either the old
// file or the new one, and a store that closes with unsaved changes writes them. An entry that
// cannot be read is left out with one log line naming it; a file that is not a store at all is
// moved aside (`<file>.corrupt-<n>`), never overwritten.
class PrefsStore : public EngineSystem {
 public:
  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore() override;
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The store the PlayerPrefs facade reaches: the one constructed most recently.
  static PrefsStore* Instance() { return instance_; }

  const PrefValue* Find(const std::string& key) const;
  void Set(const std::string& key, PrefValue value);
  void Delete(const std::string& key);
  void Clear();

  // Writes the file now if anything changed since the last successful save; false when that failed.
  bool Save();
  bool dirty() const { return dirty_; }
  const std::filesystem::path& file() const { return file_; }

  void EndFrame() override { Save(); }

 private:
  void Load();
  void MoveAside(const std::string& reason);
  std::string Serialize() const;

  static PrefsStore* instance_;

  std::filesystem::path file_;
  std::map<std::string, PrefValue> values_;
  bool dirty_ = false;
  bool writable_ = true;  // false when an unreadable file could not be moved out of the way
  bool lastSaveFailed_ = false;
};

// Static access to the current store, as game code expects it. Absent keys, and keys holding
// another type, read as the caller's default. Without a store, reads give defaults and writes are
// dropped with a log line.
class PlayerPrefs {
 public:
  PlayerPrefs() = delete;

  static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
  static void SetInt(const std::string& key, std::int32_t value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // The stored value whatever its type, for automation that prints KEY=VALUE.
  static std::optional<PrefValue> Get(const std::string& key);
  // The printed form: integers in decimal, floats in their shortest exact form with a '.'
  // whatever the locale, strings as they are.
  static std::string Format(const PrefValue& value);
};

}  // namespace cs
