#pragma once

namespace cs {
class GameObject;
}

namespace game {

class LevelShow;
class UIManager;

// The gameplay interface's parts for shows: "WATCH HOW" on the failure panel, "REPLAY" on the
// clear panel, and the hidden banner a show puts up (title, replay clock, SKIP, the notice).
void BuildShowInterface(cs::GameObject* root, UIManager& ui);

// Wires a show to the banner that BuildShowInterface made under `root`.
void AttachShowBanner(LevelShow& show, cs::GameObject& root);

}  // namespace game
