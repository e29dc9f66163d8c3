/*
 * Copies SDL's preferred locales into strings, with "_" and the country only where there is one,
 * and frees SDL's list, in browser builds only.
 */
#ifdef __EMSCRIPTEN__
#include "frontend/render/BrowserLocales.h"

#include <SDL.h>

namespace cs {

std::vector<std::string> BrowserLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (!list) return locales;
  for (const SDL_Locale* l = list; l->language; ++l)
    locales.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : ""));
  SDL_free(list);
  return locales;
}

}  // namespace cs
#endif
