#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Bindings.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/PictureDecoder.h"
#include "game/ads/AdsSettings.h"
#include "game/ads/LoadXML.h"
#include "game/content/CarCatalog.h"
#include "game/content/JsonFields.h"
#include "game/content/LevelCatalog.h"
#include "game/content/TrackCatalog.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/MoreGameData.h"
#include "game/crosspromo/PagerLoader.h"
#include "game/replay/Replay.h"
#include "game/services/GameServicesSettings.h"
#include "game/settings/ControlBindings.h"
#include "sdk/gameservices/LocalProfile.h"

namespace cs::fuzz {

namespace fs = std::filesystem;

namespace {

// The cast comes before the shift so the arithmetic is done in size_t: 2 << 20 gives 2,097,152
// bytes.
constexpr std::size_t kDocument = std::size_t(2) << 20;
constexpr std::size_t kPicture = std::size_t(1) << 20;

// Built from pointer and length, so zero bytes inside the input stay in the text instead of ending
// it.
std::string Text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// A folder of this process's own, in memory where the system has one: the file loaders are run
// through real files, and the preferences flush what they save.
const fs::path& Scratch() {
  // The initialiser runs once, on the first call, and the process id in the name keeps fuzzers
  // running side by side out of each other's files.
  static const fs::path dir = [] {
    Log::SetQuiet(true);
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("curbside-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

// Deletes the entries but keeps the folder itself, because Scratch() creates it only once.
void EmptyScratch() {
  for (auto& entry : fs::directory_iterator(Scratch())) fs::remove_all(entry.path());
}

// Writes the input as `name` in an empty scratch folder.
fs::path Place(const std::string& name, std::span<const std::uint8_t> bytes) {
  EmptyScratch();
  fs::path file = Scratch() / name;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before a
  // loader opens the path.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return file;
}

// A content file may be refused, with the file, entry and field named; nothing else may escape.
template <class Load>
void Content(const char* name, std::span<const std::uint8_t> bytes, Load load) {
  fs::path file = Place(name, bytes);
  try {
    load(file);
  } catch (const game::ContentError&) {
  }
}

void Prefs(std::span<const std::uint8_t> bytes) {
  fs::path file = Place("prefs.json", bytes);
  PrefsStore store(file);
  store.Set("fuzz", std::int32_t{1});  // and the save of whatever was loaded
  store.Save();
}

void AdsXml(std::span<const std::uint8_t> bytes) {
  // Without this, a prefs.json saved during an earlier input could carry over and make a result
  // depend on run order.
  EmptyScratch();
  Engine engine;
  engine.AddSystem<PrefsStore>(Scratch() / "prefs.json");
  game::LoadXML loader;
  loader.Apply(Text(bytes));
}

void PromotionList(std::span<const std::uint8_t> bytes) {
  Engine engine;
  game::MoreGameData catalogue;
  // Only a list that was read and holds at least one element goes on, and the index is set before
  // LoadingData() is called.
  if (catalogue.ReadList(Text(bytes)) && catalogue.ElementLength > 0) {
    catalogue.SetGameIndex();
    (void)catalogue.LoadingData();
  }
}

void PagerXml(std::span<const std::uint8_t> bytes) {
  Place("MoreGamePager.xml", bytes);
  Engine engine;
  // A new loader per account type reads the same placed file, so neither run starts with state
  // from the other.
  for (auto account : {game::PagerLoader::Account::Norvessa, game::PagerLoader::Account::KVR}) {
    game::PagerLoader pager;
    pager.contentDir = Scratch();
    pager.AcountType = account;
    pager.Start();
  }
}

void Levels(std::span<const std::uint8_t> bytes) {
  Content("levels.json", bytes, [](const fs::path& f) { game::LevelCatalog::Load(f.string()); });
}

void Cars(std::span<const std::uint8_t> bytes) {
  Content("cars.json", bytes, [](const fs::path& f) { game::CarCatalog::Load(f.string()); });
}

void Tracks(std::span<const std::uint8_t> bytes) {
  Content("tracks.json", bytes, [](const fs::path& f) { game::TrackCatalog::Load(f.string()); });
}

// config.json is read by three loaders, each refusing it on its own.
void Config(std::span<const std::uint8_t> bytes) {
  // Each call places the file afresh and catches its own ContentError, so a refusal by one loader
  // does not keep the next from running. These loaders take the folder, hence parent_path().
  Content("config.json", bytes, [](const fs::path& f) { game::AdsSettings::Load(f.parent_path()); });
  Content("config.json", bytes, [](const fs::path& f) { game::CrossPromoSettings::Load(f.parent_path()); });
  Content("config.json", bytes, [](const fs::path& f) { game::GameServicesSettings::Load(f.parent_path()); });
}

void Picture(std::span<const std::uint8_t> bytes) {
  std::string error;
  PictureLimits limits;
  (void)DecodePicture(bytes, limits, error);
  // The same bytes are decoded again with only shownSide changed, so one input exercises both
  // settings.
  limits.shownSide = 64;
  (void)DecodePicture(bytes, limits, error);
}

void Profile(std::span<const std::uint8_t> bytes) {
  fs::path file = Place("gameservices.json", bytes);
  gameservices::LocalProfile profile(file);
  (void)profile.Scores("fuzz");
  profile.AddScore("fuzz", 1);
}

// A property of what the loader accepted that does not hold: a finding, like a crash.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A decoded replay holds only what a recording can, and encodes to a file that decodes to it.
void DecodedReplay(std::string_view bytes) {
  std::string error;
  auto replay = game::Replay::Decode(bytes, error);
  if (!replay) return;
  Require(std::isfinite(replay->timeLeft) && replay->raceStartStep <= replay->steps.size(),
          "a decoded replay holds an impossible field");
  (void)replay->Impossible(100.0f, 6);
  auto again = game::Replay::Decode(replay->Encode(), error);
  Require(again && again->steps.size() == replay->steps.size() && SameBits(again->timeLeft, replay->timeLeft),
          "a decoded replay does not survive its own encoding");
  for (std::size_t i = 0; i < replay->steps.size(); ++i)
    Require(SameBits(again->steps[i].steer, replay->steps[i].steer), "a step changed through encoding");
}

void ReplayFile(std::span<const std::uint8_t> bytes) {
  DecodedReplay(Text(bytes));
}

// The same decoder with the file's length field and checksum made right, so that mutations get
// past them into the fields and the packed steps. The input is a replay without its checksum.
void ReplayFields(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = 52;
  if (bytes.size() < kHeader) return;
  std::string file = Text(bytes);
  auto put = [&file](std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
  };
  file.replace(0, 4, "CSRP");
  put(4, 1);
  put(kHeader - 4, static_cast<std::uint32_t>(file.size() - kHeader));
  auto crc = static_cast<std::uint32_t>(crc32(
      crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size())));
  file.resize(file.size() + 4);
  put(file.size() - 4, crc);
  DecodedReplay(file);
}

// Each pair of bytes stores one binding cell: the first picks the cell, the second its value (a
// key's or a button's name, "none", a name of nothing, or a number where text belongs). After the
// load no key or button works two cells, none the menus keep is bound away from its own control,
// and a save loads back the same.
void BindingsFromPrefs(std::span<const std::uint8_t> bytes) {
  EmptyScratch();
  Engine engine;
  engine.AddSystem<PrefsStore>(Scratch() / "prefs.json");
  engine.AddSystem<InputSystem>();
  constexpr int kControls = static_cast<int>(Control::Count), kKeys = static_cast<int>(Key::Count),
                kPads = static_cast<int>(PadButton::Count);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    int cell = bytes[i] % (kControls * (Bindings::kKeySlots + 1));
    auto control = static_cast<Control>(cell / (Bindings::kKeySlots + 1));
    int slot = cell % (Bindings::kKeySlots + 1);
    bool pad = slot == Bindings::kKeySlots;
    std::string pref =
        pad ? game::ControlBindings::PadPref(control) : game::ControlBindings::KeyPref(control, slot);
    int pick = bytes[i + 1];
    if (pick == 255)
      PlayerPrefs::SetInt(pref, 7);
    else if (pick == 254)
      PlayerPrefs::SetString(pref, "none");
    else if (pick == 253)
      PlayerPrefs::SetString(pref, "Hyper");
    else if (pad)
      PlayerPrefs::SetString(pref, PadButtonName(static_cast<PadButton>(pick % kPads)));
    else
      PlayerPrefs::SetString(pref, KeyName(static_cast<Key>(1 + pick % (kKeys - 1))));
  }
  Bindings loaded = game::ControlBindings::Load();
  std::set<Key> keys;
  std::set<PadButton> pads;
  for (int c = 0; c < kControls; ++c) {
    auto control = static_cast<Control>(c);
    for (int slot = 0; slot < Bindings::kKeySlots; ++slot)
      if (auto key = loaded.key(control, slot)) {
        Require(keys.insert(*key).second, "a key works two cells after a load");
        Require(!Bindings::KeptForMenus(control, *key), "a key the menus keep was bound to another control");
      }
    Require(pads.insert(loaded.pad(control)).second, "a pad button works two controls after a load");
    Require(!Bindings::KeptForMenus(control, loaded.pad(control)),
            "a button the menus keep was bound to another control");
  }
  game::ControlBindings::Save(loaded);
  Require(game::ControlBindings::Load() == loaded, "saved bindings load back otherwise");
}

const Target kTargets[] = {
    {"prefs", kDocument, "", &Prefs},
    {"ads_xml", kDocument, "", &AdsXml},
    {"promotion_list", kDocument, "", &PromotionList},
    {"pager_xml", kDocument, "content/MoreGamePager.xml", &PagerXml},
    {"levels", kDocument, "content/levels.json", &Levels},
    {"cars", kDocument, "content/cars.json", &Cars},
    {"tracks", kDocument, "content/tracks.json", &Tracks},
    {"config", kDocument, "content/config.json", &Config},
    {"picture", kPicture, "content/LocalData", &Picture},
    {"profile", kDocument, "", &Profile},
    {"replay", kDocument, "", &ReplayFile},
    {"replay_fields", kDocument, "", &ReplayFields},
    {"bindings", 4096, "", &BindingsFromPrefs},
};

}  // namespace

// The span points into a static table, so it stays valid for the whole run.
std::span<const Target> Targets() {
  return kTargets;
}

std::vector<fs::path> SeedFolders(const Target& target, const fs::path& sourceRoot) {
  std::vector<fs::path> out;
  // Tests the first character, so an empty string adds no place: "prefs" yields only its seeds
  // folder, "levels" yields content/levels.json and then its seeds folder.
  if (*target.shipped) out.push_back(sourceRoot / target.shipped);
  out.push_back(sourceRoot / "tests" / "fuzz" / "seeds" / target.name);
  return out;
}

// Exact, case-sensitive match; null when no entry has the name, so callers must test the result.
const Target* FindTarget(std::string_view name) {
  for (const Target& t : kTargets)
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace cs::fuzz
