/*
 * Turns raw bytes into one run of a chosen loader. A table pairs a name with a length cap,
 * optional shipped starting data and an adapter function, and callers reach the adapter through
 * the entry's `run` pointer. Adapters whose loader reads from disk first write the bytes into a
 * per-process scratch folder; the others hand them over in memory. That folder is shared state,
 * emptied before each input file is written, so adapters must run one at a time within a process.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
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
#include "game/services/GameServicesSettings.h"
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

// A name is the lookup key for FindTarget and the last part of the seed folder's path, so names
// must be unique and renaming one means moving its seeds.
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
