// The window part's entry (see app/Window.h): built into the window module, or into the page.
#include <memory>

#include "app/Desktop.h"
#include "app/Window.h"
#include "frontend/audio/SdlMixerBackend.h"
#include "frontend/render/GlWindow.h"

extern "C" const cs::WindowPart curbside_window_part = {
    &cs::GlWindow::StartVideo,
    []() -> std::unique_ptr<cs::AudioBackend> { return std::make_unique<cs::SdlMixerBackend>(false); },
    &cs::RunDesktop,
};
