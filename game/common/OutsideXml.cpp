/*
 * Parses untrusted XML and reads its text with one iterative walk, Next, which follows child,
 * sibling and parent links instead of recursing. ParseOutsideXml uses the depth that Next
 * maintains to refuse deep nesting; InnerText uses the same walk to collect text.
 */
#include "game/common/OutsideXml.h"

namespace game {

namespace {

// The next node in document order below `root`, or an empty node after the last.
pugi::xml_node Next(pugi::xml_node node, const pugi::xml_node& root, int& depth) {
  if (pugi::xml_node child = node.first_child()) {
    ++depth;
    return child;
  }
  // Climbs until an ancestor has a sibling, but stops at root before asking for root's own
  // sibling, so the walk stays inside the subtree.
  for (; node != root; node = node.parent(), --depth)
    if (pugi::xml_node sibling = node.next_sibling()) return sibling;
  return {};
}

}  // namespace

bool ParseOutsideXml(const std::string& text, pugi::xml_document& doc, std::string& error) {
  pugi::xml_parse_result parsed = doc.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
  if (!parsed) {
    error = std::string("not a well-formed document: ") + parsed.description() + " at offset " +
            std::to_string(parsed.offset);
    doc.reset();
    return false;
  }
  int depth = 0;
  // Top-level nodes have depth 0, so depth 255 is the 256th level and passes, while 256 is
  // refused. Text nodes count as a level too.
  for (pugi::xml_node n = doc.first_child(); n; n = Next(n, doc, depth))
    if (depth >= kMaxXmlDepth) {
      error = "the document is nested more than " + std::to_string(kMaxXmlDepth) + " levels deep";
      doc.reset();
      return false;
    }
  return true;
}

std::string InnerText(const pugi::xml_node& node) {
  std::string out;
  int depth = 0;
  for (pugi::xml_node n = node.first_child(); n; n = Next(n, node, depth))
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
  return out;
}

}  // namespace game
