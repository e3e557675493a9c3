// The start of Rendering: the context check, the entry points, the first GL
// state and the objects of a frame.

#include "ContextInformation.h"
#include "Ildermoor/Rendering/Drawing/DebugBoxRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugPlaneRenderer.h"
#include "Ildermoor/Rendering/Drawing/DebugSphereRenderer.h"
#include "GLCheckedCall.h"
#include "GLDebugMessages.h"
#include "Ildermoor/Rendering/Drawing/LineRenderer.h"
#include "OpenGL.h"
#include "Ildermoor/Rendering/PostProcessing/PostProcessor.h"
#include "Rendering.h"
#include "RenderingDescriptor.h"
#include "Ildermoor/Rendering/Text/TextRenderer.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Utilities/Color.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/ErrorBox.h"
#include "Utilities/Logger.h"
#include "Utilities/ScopedLogLine.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <iostream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace
{

const char* const seeTheClientLog = "Please see the client log for more information.";
const char* const updateTheDrivers = "An update of your graphics drivers might help resolve this issue.";

void refuseOldContext(const ContextInformation& context, const Version& required)
{
    std::ostringstream message;
    message << "Detected OpenGL version: " << context.getVersion() << "\n"
            << "Detected OpenGL version string: \"" << context.getVersionString() << "\"\n"
            << "Required OpenGL version: " << required << "\n"
            << "Your OpenGL version is insufficient.\n"
            << seeTheClientLog << "\n"
            << updateTheDrivers << "\n";
    fatalError(message.str());
}

void refuseMissingExtensions(const std::vector<std::string>& extensions, const std::vector<std::string>& missing)
{
    std::ostringstream message;
    message << "Available Extensions:\n";
    for (size_t index = 0; index < extensions.size(); ++index)
        message << (index == 0 ? "" : "\n") << extensions[index];
    message << "\n"
            << "The following extensions are not supported by your GPU: \n";
    for (const std::string& extension : missing)
        message << extension << " ";
    message << "\n" << seeTheClientLog << "\n" << updateTheDrivers << "\n";
    fatalError(message.str());
}

// Logs what the context is and ends the process when it is not enough.
void checkRenderingContext(const Version& required)
{
    // The context and its extensions are logged before the first test, because the refusal texts
    // send the user to the log.
    Logger& logger = Logger::getInstance();
    logger.getStream() << "OpenGL Context Information:" << std::endl;
    const ContextInformation context;
    context.log(logger.getStream());

    const std::vector<std::string> extensions = ContextInformation::getExtensions();
    std::ostream& trace = logger.getTraceStream(TraceType::GL);
    trace << "Supported extensions: " << std::endl;
    for (const std::string& extension : extensions)
        trace << extension << std::endl;

    // The version is tested first, so an old context is reported as such even when extensions are
    // missing as well.
    if (context.getVersion() < required)
        refuseOldContext(context, required);
    const std::vector<std::string> missing = ContextInformation::findMissingExtensions(extensions);
    if (!missing.empty())
        refuseMissingExtensions(extensions, missing);
}

// Without its entry points no GL call past version 1.1 could be made, so a
// failure ends the process.
void loadGLEntryPoints()
{
    bool loaded = false;
    {
        // The block ends the step's log line before fatalError ends the process.
        const ScopedLogLine step("Init GLEW");
        // Set before glewInit, which reads it: GLEW then also loads entry points whose extension
        // the driver does not list.
        glewExperimental = GL_TRUE;
        loaded = glewInit() == GLEW_OK;
        if (!loaded)
        {
            std::cerr << "Failed to initialize GLEW" << std::endl;
            Logger::getInstance().getStream() << "Failed to initialize GLEW" << std::endl;
        }
    }
    if (!loaded)
        fatalError("Failed to initialize GLEW");
    Logger::getInstance().getTraceStream(TraceType::GL) << "Initialized GLEW" << std::endl;
}

void installGLDebugCallback()
{
    const ScopedLogLine step("Init Debug Message Callback");
    // This tests the loaded pointers, so it has to come after loadGLEntryPoints. The core function
    // is preferred to the ARB one; with neither, start-up goes on without driver messages.
    if (glDebugMessageCallback)
        GL_CHECK(glDebugMessageCallback(&onGLError, nullptr));
    else if (glDebugMessageCallbackARB)
        GL_CHECK(glDebugMessageCallbackARB(&onGLError, nullptr));
    else
        consoleLog << "No debug information callbacks available." << std::endl;
}

} // namespace

int Rendering::initialize(const RenderingDescriptor& descriptor)
{
    if (instance != nullptr)
        throw std::runtime_error("Rendering must not be initialized twice.");
    // From here the destructor treats this object as initialised: it binds backBuffer, calls
    // IMG_Quit and clears the pointer, even if a later step of the start-up threw.
    instance = this;

    const int imageFormats = IMG_INIT_JPG | IMG_INIT_PNG;
    // IMG_Init returns the formats it has ready as bits. JPG is 1 and PNG is 2, so both give 3;
    // with PNG alone, 2 & 3 = 2 differs from 3 and start-up stops.
    if ((IMG_Init(imageFormats) & imageFormats) != imageFormats)
        throw std::runtime_error(SDL_GetError());

    window = descriptor.window;
    // Needed before setInitialState and createFrameObjects, which take the viewport and the
    // texture sizes from it.
    resolution = glm::vec2(float(descriptor.resolution.x), float(descriptor.resolution.y));

    // The order matters: the context is judged first, then the entry points are loaded, and the
    // callback is installed through one of them.
    checkRenderingContext(descriptor.requiredVersion);
    loadGLEntryPoints();
    installGLDebugCallback();
    {
        const ScopedLogLine step("Set VSync");
        SDL_GL_SetSwapInterval(descriptor.vsync ? 1 : 0);
    }
    setInitialState();
    createFrameObjects(descriptor);

    Logger::getInstance().getStream() << "Rendering initialized" << std::endl;
    return 0;
}

void Rendering::setInitialState()
{
    // 1 is the farthest depth, so after a clear the first fragment at a pixel passes the
    // less-or-equal test.
    GL_CHECK(glClearDepth(1.0f));
    GL_CHECK(glClearColor(0.7f, 0.7f, 0.7f, 1.f));
    enableZBuffer();
    glEnable(GL_CULL_FACE);
    // Called directly, since setViewPort compares with currentRenderTarget, which still holds its
    // zero defaults here.
    GL_CHECK(glViewport(0, 0, resolution.x, resolution.y));
    GL_CHECK(glPointParameterf(GL_POINT_SIZE_MAX, 512));
    // The window's own frame buffer, which is bound.
    clear(Color(0.3f, 0.3f, 0.3f));
}

void Rendering::createFrameObjects(const RenderingDescriptor& descriptor)
{
    const int width = int(resolution.x);
    const int height = int(resolution.y);
    {
        // Has to run before createCanvas, which binds the canvas: the query would then return the
        // canvas's frame buffer. Asking GL also covers a window whose own frame buffer is not 0.
        const ScopedLogLine step("Secure BackBuffer");
        GLint frameBuffer = 0;
        GL_CHECK(glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frameBuffer));
        backBuffer = RenderTarget(frameBuffer, 0, 0, width, height);
    }
    {
        const ScopedLogLine step("Init Canvas");
        // The same calculation as in setSuperSampling: factor 1.5 and a window of 1280 x 720 make
        // a canvas of 1920 x 1080. The factor itself is not kept.
        createCanvas(int(descriptor.superSampling * resolution.x), int(resolution.y * descriptor.superSampling));
    }
    {
        const ScopedLogLine step("Init Refraction Texture");
        // Window size, not canvas size: updateRefractionTexture scales the canvas to it, so super
        // sampling does not enlarge the copy.
        refractionTexture = new Texture(width, height, GL_RGBA32F);
        refractionTexture->setWrapMode(Texture::WrapMode::ClampToEdge);
    }
    {
        const ScopedLogLine step("Init Post Processing");
        postProcessor = new PostProcessor();
    }
    {
        const ScopedLogLine step("Init Debug Renderers");
        // Held by raw pointers that the destructor deletes. Until they are set they are null, and
        // the operations that queue debug drawing throw.
        textRenderer = new TextRenderer();
        debugBoxRenderer = new DebugBoxRenderer();
        debugSphereRenderer = new DebugSphereRenderer();
        debugPlaneRenderer = new DebugPlaneRenderer();
        lineRenderer = new LineRenderer();
    }
}
