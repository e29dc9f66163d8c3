#include "engine/automation/EngineCommands.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/InputNames.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace cs {
namespace {

using Result = std::optional<std::string>;

// Shared by the getters that read one component. Each failure has its own message, so a script can
// tell a wrong path from an object that lacks the component; `use` runs only when both are found.
template <class T>
Result WithComponent(ScriptRunner& runner, const std::vector<std::string>& words, const char* usage,
                     const char* what, const std::function<void(T&)>& use) {
  if (words.size() != 1) return std::string("usage: ") + usage;
  GameObject* o = runner.Resolve(words[0]);
  if (!o) return "no object " + words[0];
  T* c = o->GetComponent<T>();
  if (!c) return words[0] + " has no " + what;
  use(*c);
  return std::nullopt;
}

constexpr int kAutomationPad = 99;  // apart from the ids SDL gives real controllers

// The whole text must be a number, so "12x" and empty text fail. Parsing in a wider type lets
// 2147483648 be refused instead of wrapping, and a value too big even for that is clamped by
// strtoll to a limit that the range check also refuses.
bool ParseInt32(const std::string& s, std::int32_t& out) {
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (end == s.c_str() || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ParseFloat(const std::string& s, float& out) {
  // Locale-independent: the script's numbers always use '.'.
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> out;
  // eof() proves that nothing was left over: "1.5" passes, while "1.5x" and "1.5 " do not.
  return !in.fail() && in.eof();
}

// Whether a press on `o` does something there: a button that can be pressed now, or a pedal.
bool TakesPresses(GameObject& o) {
  for (auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (auto* s = ComponentCast<Selectable>(c.get()); s && !s->IsInteractable()) return false;
    if (ComponentCast<IPointerClickHandler>(c.get()) || ComponentCast<IPointerDownHandler>(c.get()))
      return true;
  }
  return false;
}

bool InsideButton(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (TakesPresses(*p)) return true;
  return false;
}

// Whether words or a button are shown on it: what makes a panel a card rather than a backdrop.
bool HoldsSomething(const GameObject& o) {
  for (auto& child : o.children()) {
    if (!child->activeInHierarchy()) continue;
    auto* text = child->GetComponent<Text>();
    if ((text && text->enabled() && !text->text.empty() && text->DrawColor().a >= 0.05f) ||
        TakesPresses(*child) || HoldsSomething(*child))
      return true;
  }
  return false;
}

// One line of `get screen`: a canvas rectangle (y up) in points of the window (y down).
void PrintPlace(std::ostream& out, const char* kind, const Canvas& canvas, Rect r, const std::string& path) {
  const float perPoint = Canvas::PixelsPerPoint();
  const glm::vec2 topLeft = canvas.CanvasToScreen({r.x, r.max().y}) / perPoint;
  const glm::vec2 size = r.size() * canvas.scaleFactor() / perPoint;
  out << kind << " " << std::lround(topLeft.x) << " " << std::lround(topLeft.y) << " " << std::lround(size.x)
      << " " << std::lround(size.y) << " " << path << "\n";
}

}  // namespace

void AddEngineCommands(ScriptRunner& runner) {
  runner.AddCommand("click", [&runner](auto&, auto& rest, auto&) -> Result {
    std::string path = ScriptRunner::PathArgument(rest);
    if (path.empty()) return "usage: click PATH";
    GameObject* o = runner.Resolve(path);
    if (!o) return "no object " + path;
    std::string error;
    if (!EventSystem::Click(o, &error)) return "cannot click " + path + ": " + error;
    return std::nullopt;
  });

  // Driving inputs go through the automation source of the input layer, like a player's keys.
  auto drive = [](const std::vector<std::string>& w, std::size_t args, const char* usage,
                  std::optional<DrivingInput>& input) -> Result {
    if (w.size() != args) return std::string("usage: ") + usage;
    input = InputSystem::ParseDrivingInput(w[0]);
    if (!input) return "unknown input " + w[0] + " (accelerate, brake, left, right, handbrake)";
    if (!Engine::Current().GetSystem<InputSystem>()) return std::string("no input system");
    return std::nullopt;
  };
  runner.AddCommand("press", [drive](auto& w, auto&, auto&) -> Result {
    std::optional<DrivingInput> input;
    if (auto e = drive(w, 1, "press INPUT", input)) return e;
    Engine::Current().GetSystem<InputSystem>()->Press(*input);
    return std::nullopt;
  });
  runner.AddCommand("release", [drive](auto& w, auto&, auto&) -> Result {
    std::optional<DrivingInput> input;
    if (auto e = drive(w, 1, "release INPUT", input)) return e;
    Engine::Current().GetSystem<InputSystem>()->Release(*input);
    return std::nullopt;
  });
  runner.AddCommand("hold", [drive, &runner](auto& w, auto&, auto&) -> Result {
    std::optional<DrivingInput> input;
    if (auto e = drive(w, 2, "hold INPUT SECONDS", input)) return e;
    std::optional<double> seconds = ScriptRunner::ParseSeconds(w[1]);
    if (!seconds) return "usage: hold INPUT SECONDS";
    Engine& engine = Engine::Current();
    engine.GetSystem<InputSystem>()->Press(*input);
    runner.RunFor(*seconds);
    engine.GetSystem<InputSystem>()->Release(*input);
    return std::nullopt;
  });

  // A key or pad button pressed and let go, as the player would; the frame that follows (run
  // here) sees the press, so the next command sees what it did. With SECONDS it is held that long
  // of game time first.
  auto press = [&runner](const std::vector<std::string>& w, const char* usage,
                         const std::function<void(InputSystem&, bool)>& set) -> Result {
    std::optional<double> seconds;
    if (w.size() == 2) seconds = ScriptRunner::ParseSeconds(w[1]);
    if (w.size() == 2 && !seconds) return std::string(usage);
    auto* input = Engine::Current().GetSystem<InputSystem>();
    if (!input) return std::string("no input system");
    set(*input, true);
    if (seconds) runner.RunFor(*seconds);
    set(*input, false);
    Engine::Current().Step();
    return std::nullopt;
  };
  runner.AddCommand("key", [press](auto& w, auto&, auto&) -> Result {
    const char* usage = "usage: key NAME [SECONDS]";
    if (w.empty() || w.size() > 2) return std::string(usage);
    std::optional<Key> key = ParseKey(w[0]);
    if (!key) return "unknown key " + w[0];
    return press(w, usage, [k = *key](InputSystem& in, bool down) { in.SetKey(k, down); });
  });
  runner.AddCommand("pad", [press](auto& w, auto&, auto&) -> Result {
    const char* usage = "usage: pad BUTTON [SECONDS]";
    if (w.empty() || w.size() > 2) return std::string(usage);
    std::optional<PadButton> button = ParsePadButton(w[0]);
    if (!button)
      return "unknown pad button " + w[0] +
             " (a, b, x, y, start, back, lb, rb, up, down, left, right, lt, rt)";
    return press(w, usage, [b = *button](InputSystem& in, bool down) {
      if (b == PadButton::LeftTrigger || b == PadButton::RightTrigger)
        in.SetPadAxis(kAutomationPad,
                      b == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger,
                      down ? 1.0f : 0.0f);
      else
        in.SetPadButton(kAutomationPad, b, down);
    });
  });
  runner.AddGetter("focus", [](auto& w, auto&, auto& out) -> Result {
    if (!w.empty()) return "usage: get focus";
    auto* focus = Engine::Current().GetSystem<FocusNavigator>();
    if (focus) focus->Refresh();
    GameObject* o = focus ? focus->focused() : nullptr;
    out << (o ? o->Path() : "none") << "\n";
    return std::nullopt;
  });

  runner.AddGetter("pref", [](auto& w, auto&, auto& out) -> Result {
    if (w.size() != 1) return "usage: get pref KEY";
    if (auto v = PlayerPrefs::Get(w[0]))
      out << w[0] << "=" << PlayerPrefs::Format(*v) << "\n";
    else
      out << w[0] << " absent\n";
    return std::nullopt;
  });
  runner.AddCommand("set", [](auto& w, auto& rest, auto&) -> Result {
    const char* usage = "usage: set pref KEY int|float|string VALUE";
    if (w.size() < 3 || w[0] != "pref") return usage;
    const std::string& key = w[1];
    const std::string& type = w[2];
    // VALUE is the rest of the line after the type word, so strings may hold blanks.
    std::string value = ScriptRunner::RestAfter(rest, 3);
    if (type == "int") {
      std::int32_t v;
      if (!ParseInt32(value, v)) return "not a 32-bit integer: " + value;
      PlayerPrefs::SetInt(key, v);
    } else if (type == "float") {
      float v;
      if (!ParseFloat(value, v)) return "not a number: " + value;
      PlayerPrefs::SetFloat(key, v);
    } else if (type == "string") {
      PlayerPrefs::SetString(key, value);
    } else {
      return usage;
    }
    return std::nullopt;
  });

  runner.AddGetter("text", [&runner](auto& w, auto&, auto& out) -> Result {
    return WithComponent<Text>(runner, w, "get text PATH", "text label",
                               [&](Text& t) { out << t.text << "\n"; });
  });
  runner.AddGetter("fill", [&runner](auto& w, auto&, auto& out) -> Result {
    return WithComponent<Image>(runner, w, "get fill PATH", "image",
                                [&](Image& i) { out << PlayerPrefs::Format(i.fillAmount()) << "\n"; });
  });
  // Where an element lies in the window, for a driver outside the game that touches the screen
  // (a browser test): "X Y WIDTH HEIGHT" in whole window pixels from the top-left corner.
  runner.AddGetter("rect", [&runner](auto& w, auto&, auto& out) -> Result {
    std::optional<std::string> error;
    Result found =
        WithComponent<RectTransform>(runner, w, "get rect PATH", "place on a canvas", [&](RectTransform& rt) {
          Canvas* canvas = rt.canvas();
          if (!canvas) {
            error = w[0] + " is not on a canvas";
            return;
          }
          Rect r = rt.CanvasRect();
          glm::vec2 topLeft = canvas->CanvasToScreen({r.min().x, r.max().y});
          glm::vec2 size = r.size() * canvas->scaleFactor();
          out << std::lround(topLeft.x) << " " << std::lround(topLeft.y) << " " << std::lround(size.x) << " "
              << std::lround(size.y) << "\n";
        });
    return found ? found : error;
  });
  // What a player sees and touches now, back to front, for a driver outside the game that checks
  // what covers what (a browser test): the window, then each shown label, button (anything a
  // press acts on, drawn or not) and card (an opaque panel holding words or buttons).
  runner.AddGetter("screen", [](auto& w, auto&, auto& out) -> Result {
    if (!w.empty()) return "usage: get screen";
    const glm::vec2 window = Canvas::ScreenSize() / Canvas::PixelsPerPoint();
    out << "window 0 0 " << std::lround(window.x) << " " << std::lround(window.y) << "\n";
    for (Canvas* canvas : Canvas::ActiveCanvasesInDrawOrder())
      canvas->ForEachGraphicInDrawOrder([&](Graphic& g, const Rect* clip) {
        const RectTransform* rt = g.rectTransform();
        if (!rt) return;
        Rect r = rt->CanvasRect();
        if (clip) r = r.Intersection(*clip);
        if (r.width <= 0.0f || r.height <= 0.0f) return;
        GameObject& o = g.gameObject();
        const float alpha = g.DrawColor().a;
        if (auto* text = ComponentCast<Text>(&g)) {
          if (!text->text.empty() && alpha >= 0.05f) PrintPlace(out, "label", *canvas, r, o.Path());
        } else if (g.raycastTarget && TakesPresses(o)) {
          PrintPlace(out, "button", *canvas, r, o.Path());
        } else if (alpha >= 0.5f && !InsideButton(o) && HoldsSomething(o)) {
          PrintPlace(out, "card", *canvas, r, o.Path());
        }
      });
    return std::nullopt;
  });
  runner.AddGetter("interactable", [&runner](auto& w, auto&, auto& out) -> Result {
    if (w.size() != 1) return "usage: get interactable PATH";
    GameObject* o = runner.Resolve(w[0]);
    Selectable* s = o ? o->GetComponent<Selectable>() : nullptr;
    out << (s && s->IsInteractable() ? "true" : "false") << "\n";
    return std::nullopt;
  });
}

}  // namespace cs
