// Client state 2, the main menu: the screen after start-up and whenever
// another state hands back to it. It owns the main menu's UI and draws behind
// it the sky of sector (19, 20) with planets, from one of 24 seeds, and a
// generated ship or station that turns slowly, with its shadow and the sun's
// glare, which the craft can hide. It also decides where the client goes
// next: a session (1, with the building mode chosen), the ship viewer (3) or
// the credits (4).
//
// The craft grows on a worker thread (BackgroundCraftWorker, mutex "mutex";
// BackgroundCraftGenerator's MenuCraft) and is centred on its centre of mass
// there; every render takes a finished one over. F5 drops the craft shown and
// grows another. F9, F10 and F11 step the sky's seed down, up or to a random
// one, each press building the sky anew; a changed seed also gets a new glare
// and the line "main menu seed: <seed>" on the console log. F1 (when the menu
// does not take it) opens the ship viewer. The seed and the keys are listed
// on the debug overlay.
//
// Input: each event goes to the menu first; what it leaves comes to the state
// by double dispatch. The keys of update and render are read from the
// client's Input (pressed this frame).
//
// Errors: a craft without cp::BoundingSphere, cp::Position, cp::Plan or
// cp::ShadowMap throws the component lookup's error (a ship descriptor has
// them all); the drawing throws std::runtime_error without a reachable
// Rendering.
//
// Threads: every operation on the main thread (the GL context's); the worker
// touches nothing but the plan it hands over. Deleting the state while a
// craft is being built waits for that craft.
#pragma once

#include "BackgroundCraftWorker.h"

#include "Ildermoor/Client/ClientState.h"

#include <array>
#include <cstdint>
#include <memory>

class Camera;
class Entity;
class LensFlareRenderer;
class MainMenu;
class SkyBoxRenderer;

class ClientMainMenuState final : public ClientState
{
public:
    // The seeds a new main menu draws its sky's seed from.
    static const std::array<int32_t, 24> mainMenuSeeds;

    // A new menu, the camera's defaults with the render target's aspect (kept
    // for the state's life), a seed drawn from mainMenuSeeds and written to
    // the console log, its sky and glare, and the first craft's worker.
    explicit ClientMainMenuState(Client* client);
    // Joins a running worker first.
    ~ClientMainMenuState() override;

    bool receive(InputEvent& event) override;
    // F1 going down: the ship viewer next, handled. Anything else: unhandled.
    bool onKeyboard(KeyboardInputEvent& event) override;
    // F5 pressed while a craft is shown drops it at once; then, when no worker
    // exists, a new one starts (so F5 while a craft is being built does
    // nothing). Then the menu's update.
    void update(float timeStep) override;
    // The background, post-processing into the back buffer, the glare (the
    // craft occluding) and the menu.
    void render() override;
    // A new menu, reset; the camera keeps its aspect.
    void onResolutionChanged() override;
    int nextState() override { return nextStateId; }
    int stateId() override;

    // A session next, with the building mode: a station for true, a ship (or
    // wreckage) for false.
    void startSession(bool buildStation);
    void showShipViewer();
    void showCredits();
    // Starts the worker (nothing while one exists).
    void buildPlan();
    void buildPlanIfIdle();
    // The seed keys, the overlay lines, the take-over of a finished craft,
    // the camera, the sky and the turning craft with its shadow.
    void renderBackground();

    // The process's current sky seed, the one a new state drew at first.
    static int32_t getBackgroundSeed() { return backgroundSeed; }
    bool getBuildStation() const { return buildStation; }
    const std::shared_ptr<MainMenu>& getMenu() const { return menu; }
    const std::shared_ptr<Camera>& getCamera() const { return camera; }
    const std::shared_ptr<SkyBoxRenderer>& getSkyBox() const { return skyBox; }
    const std::shared_ptr<Entity>& getEntity() const { return entity; }
    const std::shared_ptr<LensFlareRenderer>& getLensFlare() const { return lensFlare; }
    BackgroundCraftWorker& getBuildWorker() { return buildWorker; }

private:
    // The seed of the current sky, process-wide.
    inline static int32_t backgroundSeed = 1;

    std::shared_ptr<MainMenu> menu;
    int nextStateId;
    std::shared_ptr<Camera> camera;
    std::shared_ptr<SkyBoxRenderer> skyBox;
    // Empty while a craft is being built.
    std::shared_ptr<Entity> entity;
    std::shared_ptr<LensFlareRenderer> lensFlare;
    // The worker, the plan it finished and the lock between them.
    BackgroundCraftWorker buildWorker;
    bool buildStation = false;

    void newMenu();
    void newSky();
    void newLensFlare();
    void applySeedKeys();
    void queueOverlayLines() const;
    void takeOverCraft();
    void placeCamera();
    void renderCraft();
};
