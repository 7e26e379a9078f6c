/*
 * Opens web addresses through SDL, copying each view for null termination.
 */
#include "engine/core/application.h"

#include <SDL.h>

#include <string>

namespace engine {

bool Application::OpenUrl(std::string_view url) {
    const std::string text(url);
    return SDL_OpenURL(text.c_str()) == 0;
}

}  // namespace engine
