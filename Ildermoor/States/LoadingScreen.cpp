#include "LoadingScreen.h"

#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Utilities/Color.h"

LoadingScreen::LoadingScreen(Client* client) : client(client)
{
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::drawText(const std::string& text)
{
    Rendering& rendering = requireRendering("LoadingScreen::drawText");
    rendering.clear(Color(255, 0, 0, 0));
    const TextRenderer loadingText("Xolonium", 50, true, true);
    const float height = rendering.getRenderTargetSize().y;
    loadingText.renderText(text, 50, int(height - 100.0f), 0);
    rendering.postProcessCanvasToBackbuffer();
}
