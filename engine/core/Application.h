#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace cs {

// Facts about the running application, and the few things it may ask of the desktop.
class Application {
 public:
  static constexpr const char* productName = "Curbside";
  static constexpr const char* identifier = "io.curbside.parking";
  static constexpr int kNeverSleep = -1;

  static void Quit();
  static bool IsQuitting();

  static constexpr std::size_t kMaxUrlBytes = 8192;

  // Opens an http or https address in the desktop's browser; anything else, or an address over
  // kMaxUrlBytes, is refused and logged. Returns whether the address was handed on.
  static bool OpenURL(const std::string& url);
  // Replaces the desktop opener (tests capture the addresses); null restores it.
  static void SetUrlOpener(std::function<void(const std::string&)> opener);

  static int sleepTimeout();
  static void SetSleepTimeout(int value);
};

}  // namespace cs
