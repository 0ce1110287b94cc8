#include "render/SystemLocale.h"

#include <SDL.h>

namespace render {

std::vector<std::string> SystemLocales() {
    std::vector<std::string> out;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return out;
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string s = l->language;
        if (l->country) s.append("_").append(l->country);
        out.push_back(std::move(s));
    }
    SDL_free(list);
    return out;
}

}  // namespace render
