/*
 * Loads a local XML list of games, draws a few at random and puts their pictures on the pager's
 * pages. Start runs the steps in a fixed order because each feeds the next: the list fills the
 * titles and links, the draw copies some into the Selected arrays, and their pictures are loaded
 * last. Two counters tie this together: count is how many entries were read in full, counter1 how
 * many were picked. With no usable list both stay at zero and the pages are hidden.
 */
#include "game/crosspromo/PagerLoader.h"

#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "game/common/OutsideXml.h"

using namespace cs;

namespace game {

namespace {
constexpr const char* kListFile = "MoreGamePager.xml";

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A title names a file in LocalData/; one that could leave that folder names none.
bool IsPlainName(const std::string& title) {
  // Both slashes are refused on every platform: "../x" and "a\b" fail, while "a..b" passes.
  return !title.empty() && title != "." && title != ".." && title.find_first_of("/\\") == std::string::npos &&
         title.find('\0') == std::string::npos;
}
}  // namespace

void PagerLoader::Start() {
  ReadList();
  SelectedGameTitle.assign(kPicks, std::string());
  SelectedOpenURL.assign(kPicks, std::string());
  LargeGame.assign(kPicks, nullptr);
  PickGames();
  // Slots past counter1 keep a null picture; an index means the same game in SelectedGameTitle,
  // SelectedOpenURL and LargeGame.
  for (int i = 0; i < counter1; ++i) LargeGame[i] = LoadPicture(SelectedGameTitle[i]);
  for (std::size_t i = 0; i < UIImage.size() && i < LargeGame.size(); ++i)
    if (UIImage[i]) UIImage[i]->sprite = ScreenPicture(LargeGame[i]);
  // With fewer games than pages, the pages (and their dots) without a game are hidden, so the
  // pager shows as many pages as there are games.
  for (std::size_t i = counter1; i < UIImage.size(); ++i) {
    if (UIImage[i]) UIImage[i]->gameObject().SetActive(false);
    if (pageSelectionIcons && i < pageSelectionIcons->children().size())
      pageSelectionIcons->children()[i]->SetActive(false);
  }
}

void PagerLoader::ReadList() {
  std::filesystem::path file = contentDir / kListFile;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    Log::Error("PagerLoader: no games list at " + file.string());
    return;
  }
  pugi::xml_document doc;
  auto bytes = ReadFile(file);
  if (std::string error; !ParseOutsideXml(std::string(bytes.begin(), bytes.end()), doc, error)) {
    Log::Error("PagerLoader: " + file.string() + " is " + error);
    return;
  }
  const char* path = AcountType == Account::KVR ? "MoreGames/Android/KVR/AllGames/Game"
                                                : "MoreGames/Android/Norvessa/AllGames/Game";
  pugi::xpath_node_set games = doc.select_nodes(path);
  GameTitle.assign(games.size(), std::string());
  OpenURL.assign(games.size(), std::string());
  for (const pugi::xpath_node& game : games) {
    pugi::xml_node title = game.node().child("Title"), link = game.node().child("PlayStoreLink");
    if (!title || !link) {
      // The number logged is zero-based: if the third game lacks a link, it says game 2, and count
      // stays at 2.
      Log::Error("PagerLoader: game " + std::to_string(count) + " of " + file.string() +
                 " lacks Title or PlayStoreLink; the list is read no further");
      break;
    }
    GameTitle[count] = title.text().get();
    OpenURL[count] = link.text().get();
    ++count;
  }
}

void PagerLoader::PickGames() {
  // Only the games read in full count, and a title listed twice is one game.
  std::set<std::string> titles(GameTitle.begin(), GameTitle.begin() + count);
  // Capping at the number of different titles lets the redraw loop end: for A, A, B it is min(5,
  // 2) = 2, so drawing stops once both are picked.
  int wanted = std::min<int>(kPicks, int(titles.size()));
  while (counter1 < wanted) {
    number = Random::Range(0, count);
    auto picked = SelectedGameTitle.begin() + counter1;
    // Only the filled slots are searched; an empty title would match the blank ones behind them
    // and be redrawn forever.
    if (std::find(SelectedGameTitle.begin(), picked, GameTitle[number]) != picked) continue;
    SelectedGameTitle[counter1] = GameTitle[number];
    SelectedOpenURL[counter1] = OpenURL[number];
    ++counter1;
  }
}

Picture PagerLoader::LoadPicture(const std::string& title) const {
  if (!IsPlainName(title)) {
    Log::Error("PagerLoader: title '" + title + "' cannot name a picture");
    return nullptr;
  }
  for (const char* extension : {".png", ".jpg"}) {
    std::filesystem::path file = contentDir / "LocalData" / (title + extension);
    std::error_code ec;
    // The first file found decides, so a .png wins over a .jpg of the same title even if it fails
    // to decode.
    if (std::filesystem::exists(file, ec)) return DecodeOrLog(ReadFile(file), pictureLimits, file.string());
  }
  Log::Warning("PagerLoader: no picture for '" + title + "' in LocalData");
  return nullptr;
}

}  // namespace game
