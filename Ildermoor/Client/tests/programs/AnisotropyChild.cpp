// Starts the client as the game does, up to its main menu, and reads back the
// anisotropy that its textures got, for the client's tests:
//   AnisotropyChild <settings folder base>
// The client's log, with the io channel's lines (the files it opens), goes to
// the standard output; then one line of it
// "read back: canvas <a> refraction <a> file <a>", the maximum anisotropy
// (GL_TEXTURE_MAX_ANISOTROPY_EXT) of the canvas, the refraction texture and
// the stars' file texture, which the main menu's sky loaded; then the client
// shuts down. Exit code 2 for a wrong command line.

#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/Logger.h"
#include "Utilities/TraceType.h"

#include <cstdint>
#include <iostream>

namespace
{

float maximumAnisotropyOf(const Texture& texture)
{
    texture.bind();
    float anisotropy = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    return anisotropy;
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
        return 2;
    setSettingsFolder(arguments[1]);
    // As the program entry does where it has no log file: each line once, on
    // the standard output.
    Logger& logger = Logger::getInstance();
    logger.openConsoleLog({int32_t(TraceType::IO)});
    logger.redirectCerr();
    logger.redirectCout();
    Client client;
    client.initialize(nullptr);
    Rendering& rendering = *Rendering::getInstance();
    std::cout << "read back: canvas " << maximumAnisotropyOf(*rendering.getCanvas()) << " refraction "
              << maximumAnisotropyOf(*rendering.getRefractionTexture()) << " file "
              << maximumAnisotropyOf(*rendering.getTexture("data/textures/particle.bmp")) << std::endl;
    return 0;
}
