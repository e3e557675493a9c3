// What the player sees while the client is busy: a generated ship or station,
// lit and shadowed, before a random sky, with a darkened border, a large
// loading text at the bottom left and one gameplay hint at the top. Until a
// craft has been taken over it shows black with the two texts.
//
// The craft grows on a worker thread (BackgroundCraftWorker, mutex
// "planMutex"; BackgroundCraftGenerator, picture mode 0 a station, 1 a ship)
// while the program goes on. A draw takes a finished plan over only when it
// comes more than 20 seconds after the previous draw (the first draw counts
// as such): it builds the craft's entity, a new sky and a new camera angle at
// once and ends the worker. So the picture never changes within a loading
// phase, whose draws follow closely; a craft finished during one phase shows
// from the next one on, and reset, called at the start of every phase,
// builds the next one. Draw times come from a Timer, whose time source tests
// may replace.
//
// The client owns the one loading screen from start-up to shut-down; it must
// go before the renderer. No input, no timer of its own: the caller decides
// the text and when to stop drawing, and presents.
//
// Errors: reset with a mode other than 0 or 1 throws std::runtime_error
// "Something went wrong". The drawing operations throw std::runtime_error
// without a reachable Rendering. A craft without cp::Plan, cp::BoundingSphere
// or cp::ShadowMap throws the component lookup's error (a ship descriptor has
// them all).
//
// Threads: every operation on the main thread (the GL context's); the worker
// touches nothing but the plan it hands over.
#pragma once

#include "BackgroundCraftWorker.h"

#include "Ildermoor/Rendering/Geometry/Vertex2D.h"
#include "Utilities/Timer.h"

#include <array>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Client;
class Entity;
class FakeScene;
class SkyBoxRenderer;

class LoadingScreen
{
public:
    static constexpr int hintCount = 30;
    // A draw takes a finished craft over only after a longer gap (seconds).
    static constexpr double takeOverGap = 20.0;

    // Picks a hint and starts growing a ship (mode 1).
    explicit LoadingScreen(Client* client);
    // Joins a running worker first.
    virtual ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    // A new hint, and a worker for a station or a ship, equally likely
    // (getInt(0, 1) on the thread's generator), when neither a worker nor a
    // finished plan exists; otherwise only the hint changes.
    void reset();
    // The same with the mode: 0 a station, 1 a ship.
    void reset(int mode);
    // One of the hints, uniformly (getInt(0, 29) on the thread's generator).
    void pickHint();
    // Starts the worker for the mode.
    void updatePicture(int mode);
    // A new camera angle, one of the four diagonals ((next() & 3) x
    // 1.570795 + 0.7853975), and a new sky: sector (0, 0), a seed from
    // createSeed, no planets. Both draws on the thread's generator.
    void newBackground();

    // Takes a finished craft over when due, then draws into the current
    // render target: black, and with a sky the sky, the border shade, the
    // craft with its own 2048 shadow map, seen from the camera angle at 1.5
    // times its radius and 0.15 of that distance above; post-processes into
    // the back buffer, where the loading text ("Xolonium" 50, bold italic, at
    // (50, height - 100)) and the hint ("Xolonium" 23 bold, outlined,
    // word-wrapped and centred at the top of (150, 150) to (width - 150,
    // height)) follow. Does not present.
    void draw(const std::string& text);
    // Clears the current render target to opaque black, draws the text as
    // draw does, then post-processes the canvas into the back buffer, where
    // later drawing goes. Uses nothing of the loading screen; does not present.
    void drawText(const std::string& text);

    // The border shade of a target of the size: four triangles from the
    // centre (colour 0: black, transparent) to the bottom, left, top and
    // right edges (opaque black), in pixels, y downward, at depth 0.5.
    static std::vector<Vertex2D> makeBorderShade(const glm::vec2& size);
    static const std::array<const char*, hintCount>& getHints();

    const std::string& getHint() const { return hint; }
    float getCameraAngle() const { return cameraAngle; }
    const std::shared_ptr<SkyBoxRenderer>& getSkyBox() const { return skyBox; }
    const std::shared_ptr<Entity>& getEntity() const { return entity; }
    BackgroundCraftWorker& getPictureWorker() { return pictureWorker; }

private:
    // The owner; kept, not used.
    [[maybe_unused]] Client* client;
    // Empty until the first take-over.
    std::shared_ptr<SkyBoxRenderer> skyBox;
    // The scene the craft lives in, as long as the loading screen.
    std::shared_ptr<FakeScene> scene;
    std::shared_ptr<Entity> entity;
    // The worker, the plan it finished and the lock between them.
    BackgroundCraftWorker pictureWorker;
    // The clock of the draws.
    Timer clock;
    // Clock seconds at the previous draw; none before the first.
    std::optional<double> lastDrawTime;
    // Radians around the craft, chosen with each new background.
    float cameraAngle = 0.0f;
    std::string hint;

    // The seconds since the previous draw (infinite for the first), and now
    // becomes the previous draw.
    double takeDrawGap();
    // The finished plan's craft, a new background and the worker ended.
    void takeOver(std::shared_ptr<BlockPlan> plan);
    void drawPicture(const glm::vec2& size);
    // The loading text, then the hint, for a target of the size.
    void drawTexts(const std::string& text, const glm::vec2& size) const;
    // The loading text at the bottom left of a target of the height.
    static void drawLoadingText(const std::string& text, float height);
};
