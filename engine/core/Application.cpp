#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

extern char** environ;

namespace cs {
namespace {
std::function<void(const std::string&)> urlOpener;
int sleepTimeoutValue = 0;
bool quitting = false;

bool HasWebScheme(const std::string& url) {
  auto colon = url.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme;
  for (char ch : url.substr(0, colon))
    scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (scheme != "http" && scheme != "https") return false;
  // No control characters or spaces: the address goes to another program as one argument.
  for (unsigned char ch : url)
    if (ch < 0x21 || ch == 0x7f) return false;
  return url.size() > colon + 3;
}

void OpenWithDesktop(const std::string& url) {
#ifdef __EMSCRIPTEN__
  // A page has no desktop; its opener (app/Web.cpp) is set before the game starts.
  Log::Warning("OpenURL: no opener for " + url);
#else
  // Straight to the opener, no shell: the address stays one argument whatever it contains.
  pid_t pid;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
    Log::Warning("OpenURL: could not start xdg-open");
    return;
  }
  // Openers return quickly; reap the finished ones so none is left a zombie.
  static std::vector<pid_t> children;
  children.push_back(pid);
  std::erase_if(children, [](pid_t p) {
    int status = 0;
    return waitpid(p, &status, WNOHANG) != 0;
  });
#endif
}
}  // namespace

void Application::Quit() {
  quitting = true;
  if (auto* e = Engine::Instance()) e->RequestQuit();
}

bool Application::IsQuitting() {
  return quitting;
}

bool Application::OpenURL(const std::string& url) {
  if (!HasWebScheme(url)) {
    Log::Warning("OpenURL refused a non-web address: " + url.substr(0, 200));
    return false;
  }
  // No browser takes an address this long, and the opener could not even be started with it.
  if (url.size() > kMaxUrlBytes) {
    Log::Warning("OpenURL refused an address of " + std::to_string(url.size()) +
                 " bytes, over the limit of " + std::to_string(kMaxUrlBytes) + ": " + url.substr(0, 200) +
                 "...");
    return false;
  }
  if (urlOpener)
    urlOpener(url);
  else
    OpenWithDesktop(url);
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  urlOpener = std::move(opener);
}

int Application::sleepTimeout() {
  return sleepTimeoutValue;
}
void Application::SetSleepTimeout(int value) {
  sleepTimeoutValue = value;
}

}  // namespace cs
