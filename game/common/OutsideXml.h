#pragma once
#include <pugixml.hpp>
#include <string>

namespace game {

// Documents from outside the game (downloads, files a player can edit) are read through here: a
// document nested deeper than this is refused, so no walk of it can run out of stack.
constexpr int kMaxXmlDepth = 256;

// Parses `text` (keeping whitespace-only text, which can be a value) and checks its depth. On
// failure returns false with the reason in `error`, and `doc` is empty.
bool ParseOutsideXml(const std::string& text, pugi::xml_document& doc, std::string& error);

// Every descendant text of `node` joined in document order, spaces and all; walked without recursion.
std::string InnerText(const pugi::xml_node& node);

}  // namespace game
