/*
 * Keeps typed settings, each an int, a float or a string under a text key, in memory and mirrors
 * them to one JSON file. The constructor loads the file and publishes the store as the current
 * instance, which the static PlayerPrefs calls look up on each use. Changes touch memory and raise
 * dirty_; Save writes the whole map out and lowers the flag after success. A file that cannot be
 * used is renamed aside, and if even that fails, writable_ goes off and the run's changes stay in
 * memory.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/BitCast.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/prefs/DurableFile.h"

namespace cs {

PrefsStore* PrefsStore::instance_ = nullptr;

namespace {

using nlohmann::json;

// File layout: {"format": 1, "entries": [{"key": K, "int"|"float"|"string": V}, ...]}.
// Floats are written as text in their shortest exact form (JSON numbers cannot hold inf or nan).
// Keys and strings that are not valid UTF-8 are written as hex under "keyHex"/"stringHex", so any
// bytes come back as they went in.
constexpr int kFormat = 1;

// dump() throws type_error on bytes that are not valid UTF-8, so a trial dump is the test, made
// before the text enters the document that Serialize dumps.
bool IsJsonText(const std::string& s) {
  try {
    (void)json(s).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

std::string ToHex(const std::string& s) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  // Unsigned, so that a byte above 127 does not index digits with a negative number: 0xE9 gives 14
  // and 9, written "e9".
  for (unsigned char c : s) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
    // from_chars stops at the first bad digit without an error: "4g" yields 4 with end one short,
    // so end is checked too.
    if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
    out.push_back(static_cast<char>(value));
  }
  return out;
}

void PutText(json& entry, const char* field, const std::string& text) {
  if (IsJsonText(text))
    entry[field] = text;
  else
    entry[std::string(field) + "Hex"] = ToHex(text);
}

// Reads one text field of an entry, plain or hex; nullopt when it is missing, doubled or malformed.
std::optional<std::string> GetText(const json& entry, const char* field) {
  auto plain = entry.find(field);
  auto hex = entry.find(std::string(field) + "Hex");
  // Equal answers mean both fields are absent or both are present; either way there is no single
  // text to take.
  if ((plain == entry.end()) == (hex == entry.end())) return std::nullopt;
  if (plain != entry.end()) {
    if (!plain->is_string()) return std::nullopt;
    return plain->get<std::string>();
  }
  if (!hex->is_string()) return std::nullopt;
  return FromHex(hex->get<std::string>());
}

// One entry's key and value; nullopt with the reason in `why` when it cannot be read.
std::optional<std::pair<std::string, PrefValue>> ParseEntry(const json& entry, std::string& why) {
  // Exactly two fields leave room for one value, so an entry with both an int and a float stops
  // here and the order of the tests below picks no winner.
  if (!entry.is_object() || entry.size() != 2) {
    why = "it is not a key with one value";
    return std::nullopt;
  }
  auto key = GetText(entry, "key");
  if (!key) {
    why = "its key is missing or malformed";
    return std::nullopt;
  }
  auto fail = [&](const char* reason) {
    why = "key '" + *key + "': " + reason;
    return std::nullopt;
  };
  PrefValue value;
  if (auto i = entry.find("int"); i != entry.end()) {
    // Positive numbers parse as unsigned, negative ones as signed.
    if (!i->is_number_integer()) return fail("the int is not a whole number");
    // Compared in the type it was parsed as: 2147483648 fails the unsigned bound and -2147483649
    // the signed one, so the cast below loses nothing.
    bool inRange = i->is_number_unsigned()
                       ? i->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                       : i->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min();
    if (!inRange) return fail("the int is out of range");
    value = static_cast<std::int32_t>(i->get<std::int64_t>());
  } else if (auto f = entry.find("float"); f != entry.end()) {
    auto parsed = f->is_string() ? NumberText::ParseFloat(f->get<std::string>()) : std::nullopt;
    if (!parsed) return fail("the float is not a number written as text");
    value = *parsed;
  } else if (auto s = GetText(entry, "string")) {
    value = std::move(*s);
  } else {
    return fail("no int, float or string value");
  }
  return std::pair{std::move(*key), std::move(value)};
}

// Parses the file. Only a file that is not a store at all fails (nullopt, with `error` filled);
// an entry that cannot be read is left out with one log line, so it costs no other entry.
std::optional<std::map<std::string, PrefValue>> Parse(const std::string& text,
                                                      const std::filesystem::path& file, std::string& error) {
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  // is_object comes first because value() throws on other types; a missing format reads as null,
  // which differs from kFormat.
  if (!doc.is_object() || doc.value("format", json()) != kFormat || !doc.contains("entries") ||
      !doc["entries"].is_array()) {
    error = "not a preferences file of format " + std::to_string(kFormat);
    return std::nullopt;
  }
  constexpr std::size_t kLinesNamingEntries = 10;  // a file of nothing but bad entries logs a few
  std::map<std::string, PrefValue> values;
  std::size_t index = 0, dropped = 0;
  for (const json& entry : doc["entries"]) {
    std::string why;
    auto parsed = ParseEntry(entry, why);
    // The first entry of a key wins. try_emplace does not move from its arguments when the key is
    // taken, so parsed->first is still whole for the message.
    if (parsed && !values.try_emplace(std::move(parsed->first), std::move(parsed->second)).second) {
      why = "key '" + parsed->first + "' comes earlier in the file";
      parsed.reset();
    }
    // With 13 bad entries, ten are named and the closing line counts the other 3.
    if (!parsed && ++dropped <= kLinesNamingEntries)
      Log::Error("preferences file '" + file.string() + "': entry " + std::to_string(index) +
                 " cannot be read (" + why + "); it is left out and the other entries are kept");
    ++index;
  }
  if (dropped > kLinesNamingEntries)
    Log::Error("preferences file '" + file.string() + "': " + std::to_string(dropped - kLinesNamingEntries) +
               " more entries cannot be read and are left out");
  return values;
}

// Same type and same bits, so that -0.0 replaces 0.0 and a nan equals itself.
bool SameValue(const PrefValue& a, const PrefValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* fa = std::get_if<float>(&a))
    return BitCast<std::uint32_t>(*fa) == BitCast<std::uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {
  Load();
  instance_ = this;
}

PrefsStore::~PrefsStore() {
  Save();  // changes made after the last frame, e.g. in OnDestroy while the engine shuts down
  // A newer store may have taken over instance_; it must stay reachable when this one goes.
  if (instance_ == this) instance_ = nullptr;
}

// Fills values_ without raising dirty_, so a run that changes nothing does not rewrite the file.
void PrefsStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // a first run
  std::string readError;
  auto text = ReadWholeFile(file_, readError);
  if (!text) {
    MoveAside(readError);
    return;
  }
  std::string error;
  if (auto parsed = Parse(*text, file_, error))
    values_ = std::move(*parsed);
  else
    MoveAside(error);
}

// After a successful move the name is free, so writable_ is left alone and the next save that has
// changes creates a fresh file.
void PrefsStore::MoveAside(const std::string& reason) {
  std::string error;
  auto aside = MoveFileAside(file_, error);
  if (!aside) {
    // Saving would overwrite the only copy, so this run keeps its changes in memory.
    writable_ = false;
    Log::Error("preferences file '" + file_.string() + "' could not be loaded (" + reason + ") and " + error +
               "; starting from defaults, and changes will not be saved over it");
    return;
  }
  Log::Error("preferences file '" + file_.string() + "' could not be loaded (" + reason + "); moved it to '" +
             aside->string() + "' and starting from defaults");
}

// The pointer leads into the map: adding other keys leaves it valid, while deleting this key or
// clearing ends it.
const PrefValue* PrefsStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// An equal value leaves dirty_ as it is, so setting the same thing over and over causes no disk
// write. A value of another type replaces the old one under the same key.
void PrefsStore::Set(const std::string& key, PrefValue value) {
  auto it = values_.find(key);
  if (it != values_.end() && SameValue(it->second, value)) return;
  values_.insert_or_assign(key, std::move(value));
  dirty_ = true;
}

void PrefsStore::Delete(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void PrefsStore::Clear() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::string PrefsStore::Serialize() const {
  json entries = json::array();
  for (auto& [key, value] : values_) {
    json entry = json::object();
    PutText(entry, "key", key);
    if (auto* i = std::get_if<std::int32_t>(&value))
      entry["int"] = *i;
    else if (auto* f = std::get_if<float>(&value))
      entry["float"] = PlayerPrefs::Format(*f);
    else
      PutText(entry, "string", std::get<std::string>(value));
    entries.push_back(std::move(entry));
  }
  json doc = {{"format", kFormat}, {"entries", std::move(entries)}};
  return doc.dump(1) + "\n";
}

// No pending change counts as success, even when writable_ is off. On failure dirty_ stays up, so
// the next call tries again with everything changed so far; lastSaveFailed_ limits the log to one
// error per streak of failures and one notice when saving works again.
bool PrefsStore::Save() {
  if (!dirty_) return true;
  if (!writable_) return false;
  std::string why;
  if (!WriteFileDurably(file_, Serialize(), why)) {
    if (!lastSaveFailed_)
      Log::Error("could not save preferences to '" + file_.string() + "' (" + why +
                 "); the previous file is kept and saving is retried");
    lastSaveFailed_ = true;
    return false;
  }
  if (lastSaveFailed_) Log::Info("preferences saved to '" + file_.string() + "' again");
  lastSaveFailed_ = false;
  dirty_ = false;
  return true;
}

// --- the facade

namespace {
// T must match the stored type exactly, with no conversion: a key set as int 5 and read as a float
// gives the default. The result is a copy, so later changes to the store do not reach it.
template <class T>
T Read(const std::string& key, const T& defaultValue) {
  if (auto* store = PrefsStore::Instance())
    if (auto* value = store->Find(key))
      if (auto* typed = std::get_if<T>(value)) return *typed;
  return defaultValue;
}

void Write(const std::string& key, PrefValue value) {
  if (auto* store = PrefsStore::Instance())
    store->Set(key, std::move(value));
  else
    Log::Warning("PlayerPrefs: no preferences store, the write of '" + key + "' is dropped");
}
}  // namespace

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t defaultValue) {
  return Read(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) {
  Write(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Read(key, defaultValue);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Write(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read(key, defaultValue);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

// True for a value of any type, so GetInt can still return its default for a key that exists.
bool PlayerPrefs::HasKey(const std::string& key) {
  auto* store = PrefsStore::Instance();
  return store && store->Find(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (auto* store = PrefsStore::Instance())
    store->Delete(key);
  else
    Log::Warning("PlayerPrefs: no preferences store, the deletion of '" + key + "' is dropped");
}

// Works on memory only: the file keeps its entries until the next successful save, which writes
// what the map holds by then.
void PlayerPrefs::DeleteAll() {
  if (auto* store = PrefsStore::Instance())
    store->Clear();
  else
    Log::Warning("PlayerPrefs: no preferences store, DeleteAll is dropped");
}

// The result is dropped; after a failed write the store keeps its changes for a retry.
void PlayerPrefs::Save() {
  if (auto* store = PrefsStore::Instance()) store->Save();
}

std::optional<PrefValue> PlayerPrefs::Get(const std::string& key) {
  if (auto* store = PrefsStore::Instance())
    if (auto* value = store->Find(key)) return *value;
  return std::nullopt;
}

// Serialize stores floats through this and ParseEntry reads them back, so the float form must stay
// readable by NumberText::ParseFloat. Strings come back unchanged.
std::string PlayerPrefs::Format(const PrefValue& value) {
  if (auto* i = std::get_if<std::int32_t>(&value)) return std::to_string(*i);
  if (auto* f = std::get_if<float>(&value)) return NumberText::Format(*f);
  return std::get<std::string>(value);
}

}  // namespace cs
