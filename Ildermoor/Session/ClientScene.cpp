/*
 * Runs the client's side of a sector: it owns the sky, the renderers, the particle groups and the
 * effects, and connects them with the session's player and HUD. Each update closes the previous
 * frame's profile, advances the base scene, then effects, particles and sky, and finally renders
 * the shadow maps. Drawing is split into separate calls for background, scene, shields and lens
 * flare. The particle groups have one owning list, while raw pointers to some of them serve the
 * add functions. Entity indices, the background seed, the profile history and the explosion
 * directions are static and shared by all client scenes.
 */
#include "ClientScene.h"

#include "Components/Entity.h"
#include "Components/EntityType.h"
#include "Components/Plan.h"
#include "Components/Position.h"
#include "Components/Shield.h"
#include "Components/Turrets.h"
#include "Game/ServerSettings.h"
#include "Generation/SectorSpecifics.h"
#include "Ildermoor/Client/Client.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/SceneRendering/Blocks/PlanRenderer.h"
#include "Ildermoor/SceneRendering/ClientScriptUpdate.h"
#include "Ildermoor/SceneRendering/Craft/LaserGroup.h"
#include "Ildermoor/SceneRendering/Craft/ShieldRenderer.h"
#include "Ildermoor/SceneRendering/Craft/ThrusterEffect.h"
#include "Ildermoor/SceneRendering/Craft/TurretRenderer.h"
#include "Ildermoor/SceneRendering/Effects/DustGroup.h"
#include "Ildermoor/SceneRendering/Effects/EngineWashEffect.h"
#include "Ildermoor/SceneRendering/Effects/ExplosionGroup.h"
#include "Ildermoor/SceneRendering/Effects/GlowGroup.h"
#include "Ildermoor/SceneRendering/Effects/ProjectileParticleGroup.h"
#include "Ildermoor/SceneRendering/Effects/RocketSmokeEffect.h"
#include "Ildermoor/SceneRendering/Effects/ShipLightsEffect.h"
#include "Ildermoor/SceneRendering/Effects/SparkGroup.h"
#include "Ildermoor/SceneRendering/Effects/SpeedParticleGroup.h"
#include "Ildermoor/SceneRendering/Effects/StationLightsEffect.h"
#include "Ildermoor/SceneRendering/Effects/StructuralIntegrityEffect.h"
#include "Ildermoor/SceneRendering/Shadows/SceneShadowMap.h"
#include "Ildermoor/SceneRendering/Shadows/ShadowMapRenderer.h"
#include "Ildermoor/SceneRendering/Sky/LensFlareRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SkyBoxRenderer.h"
#include "Ildermoor/SceneRendering/Sky/SpaceFogGroup.h"
#include "Ildermoor/Session/Hud/Hud.h"
#include "Ildermoor/Session/Hud/NotificationDisplayer.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Player/GameCamera.h"
#include "Ildermoor/Settings/UserSettings.h"
#include "Ildermoor/Sound/SoundGroups.h"
#include "Ildermoor/Sound/SoundManager.h"
#include "Ildermoor/UI/Input/GameInput.h"
#include "Messages/ChatMessage.h"
#include "Plans/Sphere.h"
#include "Scripting/ClientScriptAPI.h"
#include "Scripting/ClientScriptFunctions.h"
#include "Scripting/GameScript.h"
#include "Session.h"
#include "Utilities/Color.h"
#include "Utilities/Profiler.h"
#include "Utilities/ProfilerHistory.h"
#include "Utilities/Random.h"
#include "Utilities/ScopedProfilerSection.h"
#include "Utilities/Seed.h"
#include "Utilities/TradingGood.h"

#include <SDL2/SDL_keycode.h>
#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{

constexpr int entityTypeDrone = 2;
constexpr int entityTypeAsteroid = 5;
// The fog of a session whose client keeps no user settings.
constexpr float defaultFogIntensity = 1.0f;
constexpr float defaultFogQuality = 0.5f;

// The name of a part's class as its type information gives it, which names
// its profile section.
template <typename Part> std::string profiledTypeName(const Part& part)
{
    // Through a reference to a polymorphic base, typeid names the object's real class, so
    // different effects get different sections. A leading star is cut off: "*Foo" becomes "Foo".
    std::string name = typeid(part).name();
    if (!name.empty() && name.front() == '*')
        name.erase(0, 1);
    return name;
}

// Gives -1 for a null entity or one without a type component. That equals neither constant above,
// so callers need no null check of their own.
int clientSceneEntityType(const Entity* entity)
{
    const auto* type = entity == nullptr ? nullptr : entity->tryGet<cp::EntityType>();
    return type == nullptr ? -1 : type->getEntityType();
}

// A client script's chat line goes to the HUD of the session whose scene
// runs the script; no other scene shows chat.
bool showChatLineOfClientScene(Scene& scene, const std::string& text, const std::string& sender, int kind)
{
    auto* clientScene = dynamic_cast<ClientScene*>(&scene);
    if (clientScene == nullptr)
        return false;
    clientScene->getSession().addMessage(ChatMessage(text, sender, "", kind));
    return true;
}

// The comma expression exists for its side effect: initialising this constant installs the chat
// display at program start, before a scene exists. The value itself is never read.
[[maybe_unused]] const bool clientSceneShowsChatLines =
    (Scripting::installChatLineDisplay(showChatLineOfClientScene), true);

} // namespace

// The later initialisers use the earlier members: the sky reads specifics, and the renderers take
// their light from the sky. Members are initialised in the order in which the class declares them,
// whatever the order here, so specifics must be declared before skyBox and skyBox before the
// renderers.
ClientScene::ClientScene(Session& session, const Coordinates& sector)
    : Scene(&session, sector), session(session),
      specifics(std::make_shared<SectorSpecifics>(sector, serverSettings().galaxySeed)),
      skyBox(std::make_unique<SkyBoxRenderer>(*specifics, true)),
      shadowMapRenderer(std::make_unique<ShadowMapRenderer>(this)),
      planRenderer(std::make_unique<PlanRenderer>(skyBox->getLighting())),
      turretRenderer(std::make_unique<TurretRenderer>(skyBox->getLighting())),
      shieldRenderer(std::make_unique<ShieldRenderer>(this)),
      lensFlare(std::make_unique<LensFlareRenderer>(this, serverSettings().galaxySeed, skyBox->getSunSize(),
                                                    skyBox->getLighting(), specifics->dustyness))
{
    createFogGroups();
    makeParticleGroups();
    makeEffects();
    sceneShadowMap = std::make_shared<SceneShadowMap>();
    // The plan renderer gets a bare pointer and does not keep the map alive, which is why the
    // destructor drops the renderer before the map.
    planRenderer->sceneShadowMap = sceneShadowMap.get();
    // Last, so that a script started here finds the groups, effects and shadow map already in
    // place.
    initializeScripts();
}

// The order of the list is the order in which the groups are updated and drawn. The raw pointer to
// a group is taken before the move, since the local unique_ptr is empty afterwards. It stays valid
// when the list grows or shifts, because only the owning pointers move.
void ClientScene::makeParticleGroups()
{
    IClientPlayer* player = getPlayer();
    particleGroups.push_back(std::make_unique<ProjectileParticleGroup>(this));
    auto sparks = std::make_unique<SparkGroup>(this);
    sparkGroup = sparks.get();
    particleGroups.push_back(std::move(sparks));
    auto explosions = std::make_unique<ExplosionGroup>(player);
    explosionGroup = explosions.get();
    particleGroups.push_back(std::move(explosions));
    auto dust = std::make_unique<DustGroup>(player);
    dustGroup = dust.get();
    particleGroups.push_back(std::move(dust));
    particleGroups.push_back(std::make_unique<LaserGroup>(this));
    auto glows = std::make_unique<GlowGroup>();
    glowGroup = glows.get();
    particleGroups.push_back(std::move(glows));
    particleGroups.push_back(std::make_unique<SpeedParticleGroup>(player));
}

// All effects are updated from the list. The integrity effect is also remembered by pointer,
// because render() draws it separately.
void ClientScene::makeEffects()
{
    effects.push_back(std::make_unique<StationLightsEffect>(this));
    effects.push_back(std::make_unique<ShipLightsEffect>(this));
    effects.push_back(std::make_unique<ThrusterEffect>(this));
    effects.push_back(std::make_unique<EngineWashEffect>(this));
    effects.push_back(std::make_unique<RocketSmokeEffect>(this));
    auto integrity = std::make_unique<StructuralIntegrityEffect>(this);
    integrityEffect = integrity.get();
    effects.push_back(std::move(integrity));
}

// The entities go with the Scene base, after everything that drew them.
ClientScene::~ClientScene()
{
    skyBox.reset();
    planRenderer.reset();
    turretRenderer.reset();
    shadowMapRenderer.reset();
    shieldRenderer.reset();
    lensFlare.reset();
    // The raw pointers into the two lists are cleared before the lists free their objects, so none
    // of them dangles in between.
    fogGroup = nullptr;
    sparkGroup = nullptr;
    explosionGroup = nullptr;
    dustGroup = nullptr;
    glowGroup = nullptr;
    particleGroups.clear();
    integrityEffect = nullptr;
    effects.clear();
    sceneShadowMap.reset();
    specifics.reset();
}

// Shared by all client scenes and starting at 1, so a new scene carries on counting and does not
// reuse the indices of an earlier one.
int& ClientScene::nextEntityIndex()
{
    static int next = 1;
    return next;
}

// Outlives the scene: after a sector change the keys continue from the last seed. A new scene
// still starts with the sky of its own sector, as the constructor does not read this value.
int& ClientScene::backgroundSeed()
{
    static int seed = firstBackgroundSeed;
    return seed;
}

ProfilerHistory& ClientScene::profilerHistory()
{
    static ProfilerHistory history;
    return history;
}

// Frame

void ClientScene::update(float timeStep)
{
    processQueue();
    ageRecentCollisions(timeStep);
    // Must come before the start of "root" below. That section is not ended in this function: it
    // stays open through drawing until this call ends it in the next update.
    closeFrameProfile();
    Profiler& profiler = getProfiler();
    profiler.start("root");
    {
        const ScopedProfilerSection section(profiler, "Scene::update");
        Scene::update(timeStep);
    }
    {
        const ScopedProfilerSection section(profiler, "particles");
        updateParticles(timeStep);
    }
    {
        const ScopedProfilerSection section(profiler, "skyRenderer update");
        skyBox->update(timeStep);
    }
    {
        const ScopedProfilerSection section(profiler, "shadow maps");
        // Both shadow passes follow Scene::update, so they show the entities where this frame's
        // step has put them.
        shadowMapRenderer->renderObjectShadowMaps();
    }
    {
        const ScopedProfilerSection section(profiler, "scene shadow map");
        shadowMapRenderer->renderSceneShadowMap(*sceneShadowMap);
    }
    changeBackgroundByKeys();
}

// An entry starts at 0 with the collision and goes once its age exceeds recentCollisionTime; at
// exactly that age it still stays. Erasing returns the next entry, so the loop must not advance as
// well in that case.
void ClientScene::ageRecentCollisions(float timeStep)
{
    for (auto entry = recentCollisions.begin(); entry != recentCollisions.end();)
    {
        entry->second += timeStep;
        if (entry->second > recentCollisionTime)
            entry = recentCollisions.erase(entry);
        else
            ++entry;
    }
}

// The profile of one frame runs from one update to the next, drawing
// included. Its average is only written while the debug overlay shows it:
// the overlay drops its queue unread otherwise, and merging 60 profiles is
// no small part of a frame.
void ClientScene::closeFrameProfile()
{
    Profiler& profiler = getProfiler();
    // In the very first update nothing has been started yet, so there is no profile to close.
    if (!profiler.isRunning())
        return;
    // Ends whatever is still open, "root" included, because the result is taken from a finished
    // profile.
    while (profiler.isRunning())
        profiler.endSection();
    // Added whether or not the overlay is shown, so the average already has past frames when the
    // overlay is opened.
    profilerHistory().add(profiler.getResult());
    Rendering* rendering = Rendering::getInstance();
    const Client* client = session.getClient();
    if (rendering == nullptr || client == nullptr || !client->isDebugOverlayShown())
        return;
    std::ostringstream text;
    text << "ClientScene update:\n";
    profilerHistory().getAverage(text);
    rendering->renderDebugText(text.str(), 0, 0);
}

void ClientScene::updateParticles(float timeStep)
{
    Profiler& profiler = getProfiler();
    // Effects go before groups: a particle that an effect adds in this step is advanced by its
    // group in the same frame.
    for (const auto& effect : effects)
    {
        const ScopedProfilerSection section(profiler, profiledTypeName(*effect));
        effect->update(timeStep);
    }
    for (const auto& group : particleGroups)
    {
        const ScopedProfilerSection section(profiler, profiledTypeName(*group));
        group->update(timeStep);
    }
}

// F9 and F10 step through the seeds and F11 draws a random one. With F9 and F10 pressed together
// the seed ends where it began, and the sky is left alone.
void ClientScene::changeBackgroundByKeys()
{
    const GameInput& input = GameInput::instance();
    int& seed = backgroundSeed();
    const int before = seed;
    if (input.isKeyPressed(SDLK_F9))
        ++seed;
    if (input.isKeyPressed(SDLK_F10))
        --seed;
    if (input.isKeyPressed(SDLK_F11))
        seed = static_cast<int>(threadRandom().next());
    if (seed == before)
        return;
    // The cast through int64_t keeps the sign, so the seed -1 becomes the largest 64-bit value.
    // The fog is made anew afterwards, because it takes its nebulas and colour from the sky.
    replaceSkyBox(std::make_unique<SkyBoxRenderer>(getSector(), Seed(uint64_t(int64_t(seed))), true));
    createFogGroups();
}

// Builds from the sector's own specifics, so a background chosen by key gives way to the sector's
// sky.
void ClientScene::rebuildSkyBox()
{
    replaceSkyBox(std::make_unique<SkyBoxRenderer>(*specifics, true));
}

// The copies of the light point at the old sky's cubes, which go with it:
// each copy takes the new light at once.
void ClientScene::replaceSkyBox(std::unique_ptr<SkyBoxRenderer> sky)
{
    // This assignment frees the old sky, so nothing may be drawn until the last copy below is
    // renewed. A further part that keeps a copy of the lighting has to be added to this list.
    skyBox = std::move(sky);
    const LightSetup& lighting = skyBox->getLighting();
    planRenderer->lighting = lighting;
    turretRenderer->lighting = lighting;
    shieldRenderer->lighting = lighting;
    lensFlare->setLighting(lighting);
}

void ClientScene::createFogGroups()
{
    // Removes the previous fog by identity, so repeated calls never leave two fogs. The list
    // changes here, so this must not be called from a loop over particleGroups.
    if (fogGroup != nullptr)
    {
        std::erase_if(particleGroups, [this](const auto& group) { return group.get() == fogGroup; });
        fogGroup = nullptr;
    }
    const UserSettings* settings = session.getClient() == nullptr ? nullptr : session.getClient()->getSettings();
    const float intensity = settings == nullptr ? defaultFogIntensity : settings->fogIntensity;
    const float quality = settings == nullptr ? defaultFogQuality : settings->fogQuality;
    // Written as a negation so that NaN ends here too. Without fog, fogGroup stays null.
    if (!(intensity > 0.0f))
        return;
    auto fog = std::make_unique<SpaceFogGroup>(skyBox->getFogNebulas() * intensity, 1.0f, skyBox->getOverlayColor(),
                                               getPlayer(), quality);
    fogGroup = fog.get();
    // First, as at construction: drawn after the other groups, the fog would
    // cover their additive sparks and puffs, which write no depth.
    particleGroups.insert(particleGroups.begin(), std::move(fog));
}

// Drawing

void ClientScene::render()
{
    Profiler& profiler = getProfiler();
    const ScopedProfilerSection scene(profiler, "Scene::render");
    {
        const ScopedProfilerSection section(profiler, "plans");
        std::vector<cp::Plan*> plans;
        // The cast needs no check at run time, since the list is requested by the component type
        // that belongs to cp::Plan.
        for (cp::BaseComponent* component : getComponentsOfType(int(cp::ComponentType::Plan)))
            plans.push_back(static_cast<cp::Plan*>(component));
        planRenderer->renderEntities(plans);
    }
    {
        const ScopedProfilerSection section(profiler, "turrets");
        std::vector<cp::Turrets*> turrets;
        for (cp::BaseComponent* component : getComponentsOfType(int(cp::ComponentType::Turrets)))
            turrets.push_back(static_cast<cp::Turrets*>(component));
        turretRenderer->render(turrets);
    }
    // The other effects are only updated; this one has a drawing step of its own, between the
    // turrets and the particles.
    integrityEffect->render();
    const ScopedProfilerSection particles(profiler, "particles");
    // Draws in list order: the fog, if there is one, comes first and the speed particles last.
    for (const auto& group : particleGroups)
    {
        const ScopedProfilerSection section(profiler, profiledTypeName(*group));
        group->render();
    }
}

void ClientScene::renderBackground()
{
    Profiler& profiler = getProfiler();
    const ScopedProfilerSection background(profiler, "Scene::renderBackground");
    const ScopedProfilerSection sky(profiler, "sky");
    skyBox->render();
}

void ClientScene::renderShields()
{
    shieldRenderer->render(getEntitiesWithComponent(int(cp::ComponentType::Shield)));
}

void ClientScene::renderLensFlare()
{
    lensFlare->render();
}

// Entities and collisions

Entity* ClientScene::createEntity(const EntityDescriptor& descriptor)
{
    // Owned here until the scene holds it, so that a refused entity does not leak.
    auto made = std::make_unique<Entity>(this);
    // Components and index are set before the scene gets the entity, so it never holds a
    // half-built one. Activation waits until after insertion, when the entity is part of the
    // scene. An index taken for a refused entity is not given back, so the numbers can have gaps.
    made->createComponents(descriptor);
    made->setIndex(nextEntityIndex()++);
    insertEntity(made.get());
    Entity* held = made.release();
    held->activateComponents();
    return held;
}

void ClientScene::clear()
{
    Scene::clear();
    clearScripts();
}

void ClientScene::onEntityCollision(Entity* a, Entity* b, const glm::vec3& point, const glm::vec3& normal,
                                    const BlockPlanItem*, const BlockPlanItem*)
{
    // Debug marks, drawn only where a renderer exists: the contact point and its normal in red,
    // the position of a in green and that of b in blue. Both entities need a Position component
    // here.
    if (Rendering* rendering = Rendering::getInstance())
    {
        const Color red(255, 0, 0);
        rendering->renderDebugSphere(Sphere(point, 0.1f), red);
        rendering->renderDebugLine(point, point + normal * 10.0f, red);
        rendering->renderDebugSphere(Sphere(a->get<cp::Position>().getCurrent().getTranslation(), 0.1f),
                                     Color(0, 255, 0));
        rendering->renderDebugSphere(Sphere(b->get<cp::Position>().getCurrent().getTranslation(), 0.1f),
                                     Color(0, 0, 255));
    }
    // Resolving the collision also yields its strength, which sets the volume of the sound below.
    const double strength = resolveCollision(a, b, point, normal);
    const Entity* craft = getCraft();
    // Only collisions of the player's own craft are remembered. Both partners are entered, and a
    // repeated hit sets their age back to 0.
    if (craft != nullptr && (a == craft || b == craft))
    {
        recentCollisions[a->getIndex()] = 0.0f;
        recentCollisions[b->getIndex()] = 0.0f;
    }
    playCollisionSound(a, b, point, strength);
}

// For a drone, strength 1 gives 0.4 and 2.5 or more gives full volume. For other craft the sound
// starts above strength 50 and reaches full volume at 50000: a strength of 25025 gives 24975 *
// 0.00002002, about 0.5.
float ClientScene::collisionVolume(double strength, bool playerFliesDrone)
{
    if (playerFliesDrone)
        return float(std::clamp(0.4 * strength, 0.0, 1.0));
    // Hulls scrape each other all the time; only a real blow is heard.
    return float(std::clamp((strength - 50.0) * 0.00002002002002002002, 0.0, 1.0));
}

void ClientScene::playCollisionSound(const Entity* a, const Entity* b, const glm::vec3& point, double strength) const
{
    SoundManager* sound = SoundManager::instance();
    if (sound == nullptr)
        return;
    // Two asteroids sound the same at any strength, so the volume formula is skipped for them.
    if (clientSceneEntityType(a) == entityTypeAsteroid && clientSceneEntityType(b) == entityTypeAsteroid)
    {
        sound->play("collisionstone0", point, collisionSoundRange, 1.0f);
        return;
    }
    // Without a craft the type is -1, so the formula for hulls applies.
    const float volume = collisionVolume(strength, clientSceneEntityType(getCraft()) == entityTypeDrone);
    if (volume <= 0.0f)
        return;
    static const std::array<const char*, 3> metal = {"collisionmetal0", "collisionmetal1", "collisionmetal2"};
    sound->play(metal[std::size_t(threadRandom().getInt(2))], point, collisionSoundRange, volume);
}

// Scripts

ScriptAPI& ClientScene::getScriptAPI()
{
    return ClientScriptAPI::shared();
}

void ClientScene::onScriptCreated(Script* script)
{
    // The base class handles the script first. Only a GameScript has the scene pointer set here;
    // other scripts pass unchanged.
    Scene::onScriptCreated(script);
    if (auto* gameScript = dynamic_cast<GameScript*>(script))
        gameScript->scene = this;
}

bool ClientScene::hasUpdateFunction(Script* script)
{
    // One of the two update functions is enough to have the script updated. updateScript then
    // makes both calls, the base one first, whichever of them was found.
    return client_scripts::definesClientUpdate(*script) || Scene::hasUpdateFunction(script);
}

void ClientScene::updateScript(Script* script, float timeStep)
{
    Scene::updateScript(script, timeStep);
    client_scripts::runClientUpdate(*script, timeStep);
}

// Effects

const std::array<glm::vec3, ClientScene::explosionDirectionCount>& ClientScene::explosionDirections()
{
    // The lambda runs once, at the first use, and the table then stays the same for the rest of
    // the program. Later explosions reuse these directions and do not draw new ones.
    static const std::array<glm::vec3, explosionDirectionCount> directions = []
    {
        std::array<glm::vec3, explosionDirectionCount> drawn;
        Random& random = threadRandom();
        for (glm::vec3& direction : drawn)
            direction = random.getDirection();
        return drawn;
    }();
    return directions;
}

int& ClientScene::explosionDirectionCounter()
{
    static int counter = 0;
    return counter;
}

// Kept within the table rather than left to grow: the same sequence of
// directions, and no overflow however many explosions a session sees.
const glm::vec3& ClientScene::nextExplosionDirection()
{
    int& counter = explosionDirectionCounter();
    // Advances before reading, so from a counter of 0 the first direction is the one a full step
    // further on. Step and count must be positive, or the cast below could turn a negative index
    // into a huge one.
    counter = (counter + explosionDirectionStep) % explosionDirectionCount;
    return explosionDirections()[std::size_t(counter)];
}

void ClientScene::addExplosion(const glm::vec3& position, float size)
{
    explosionGroup->addExplosion(position, size);
    addExplosionSparks(position, size);
    // The visible part does not depend on sound: without a sound manager the explosion is simply
    // silent.
    if (SoundManager::instance() != nullptr)
        explosionSounds.playRandom(position, 0.0f, 0.0f);
}

void ClientScene::addExplosionSparks(const glm::vec3& position, float size)
{
    constexpr int fastSparks = 75;
    constexpr int sparkBundles = 5;
    constexpr int sparksPerBundle = 3;
    constexpr int debrisSparks = 150;
    constexpr float debrisChance = 0.05f;
    constexpr float sparkSpeed = 80.0f;
    const Color fire(0.75f, 0.5f, 0.15f);
    // Size 10 gives a scale of 1. With b = 1.25 a fast spark then has speed 80 / 1.25 = 64, size
    // 1.25 and a lifetime from 0.625 to 0.9375: larger sparks fly slower and last longer.
    const float s = size * 0.1f;
    Random& random = threadRandom();
    for (int i = 0; i < fastSparks; ++i)
    {
        const float b = random.getFloat(0.85f, 1.5f);
        const glm::vec3 velocity = nextExplosionDirection() * sparkSpeed * s / b;
        sparkGroup->addSpark(position, velocity, b * s, b * random.getFloat(0.5f, 0.75f), fire);
    }
    // The three sparks of a bundle share velocity and size and differ only in lifetime, so they
    // start out as one bright spark. The bundles add 15 sparks to the 75 above.
    for (int bundle = 0; bundle < sparkBundles; ++bundle)
    {
        const float b = random.getFloat(1.2f, 2.0f);
        const glm::vec3 velocity = nextExplosionDirection() * sparkSpeed * s / b;
        for (int i = 0; i < sparksPerBundle; ++i)
            sparkGroup->addSpark(position, velocity, s * b, b * random.getFloat(0.5f, 0.75f), fire);
    }
    // About one explosion in twenty goes on to throw debris: 150 more sparks at undivided speed
    // and with longer lifetimes, 240 in all instead of 90.
    if (!random.test(debrisChance))
        return;
    for (int i = 0; i < debrisSparks; ++i)
        sparkGroup->addSpark(position, nextExplosionDirection() * sparkSpeed * s, s, random.getFloat(2.0f, 3.0f), fire);
}

void ClientScene::addDustCloud(const glm::vec3& position, float size, const Color& color)
{
    dustGroup->addDustCloud(position, size, color);
    // The dust is already added by now; only the two sounds depend on the manager, and they are
    // played together.
    if (SoundManager::instance() == nullptr)
        return;
    rockSmashSounds.playRandom(position, 0.0f, 0.0f);
    rockExplosionSounds.playRandom(position, 0.0f, 0.0f);
}

void ClientScene::addGlow(const glm::vec3& position, float size, const Color& color)
{
    glowGroup->addGlow(position, size, color);
}

void ClientScene::addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                           const Color& color)
{
    sparkGroup->addSpark(position, velocity, size, lifetime, color);
}

// Adds a single spark, like addSpark, but passes a damping and an entity index on to the group.
void ClientScene::addSparks(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                            const Color& color, float damping, int entityIndex)
{
    sparkGroup->addSpark(position, velocity, size, lifetime, color, damping, entityIndex);
}

void ClientScene::addDust(const glm::vec3& position, float size, const Color& color, float lifetime)
{
    dustGroup->addDust(position, size, color, lifetime);
}

void ClientScene::addCrewNotification(int profession, int delta)
{
    // A session can be without a HUD, and the notification is then dropped, not kept for later.
    if (Hud* hud = session.getHud())
        hud->getNotificationDisplayer()->addCrewNotification(profession, delta);
}

void ClientScene::addCargoNotification(const TradingGood& good, int amount)
{
    if (Hud* hud = session.getHud())
        hud->getNotificationDisplayer()->addCargoNotification(good, amount);
}

// Session

IClientPlayer* ClientScene::getPlayer()
{
    return session.getPlayer();
}

// Never null, but it points into the current sky. Replacing the sky frees that object, so callers
// should ask again each time and not store the pointer.
const LightSetup* ClientScene::getLighting() const
{
    return &skyBox->getLighting();
}

Entity* ClientScene::getCraft() const
{
    return session.getCraft();
}

// Null while the session has no player, so callers must check the result.
Camera* ClientScene::getPlayerCamera() const
{
    ClientPlayer* player = session.getPlayer();
    return player == nullptr ? nullptr : player->getCamera();
}
