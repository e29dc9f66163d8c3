#include "game/menus/PolicyPopUp.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"

namespace game {

int PolicyPopUp::PopUpEnablingCounter = 0;

void PolicyPopUp::OnEnable() {
  // Stored as a float; a 1 set by hand as an integer means the same.
  if (cs::PlayerPrefs::GetFloat("PolicyAgreed", 0.0f) != 0.0f ||
      cs::PlayerPrefs::GetInt("PolicyAgreed", 0) != 0)
    return;
  if (PopUpEnablingCounter == 0) {
    cs::Engine& engine = cs::Engine::Current();
    if (!popUpParent)
      if (auto* canvas = engine.FindObjectOfType<cs::Canvas>()) popUpParent = &canvas->gameObject();
    if (notice && popUpParent) engine.Instantiate(notice, popUpParent.get());
    PopUpEnablingCounter = 1;
    return;
  }
  ++PopUpEnablingCounter;
  if (PopUpEnablingCounter > DelayNextToShow) PopUpEnablingCounter = 0;
}

}  // namespace game
