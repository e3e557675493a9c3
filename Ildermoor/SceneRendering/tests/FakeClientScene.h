// A fake scene that shows the game: a FakeScene (entities under their
// descriptor's index, no game around) that is also an IClientScene. It
// writes every effect asked of it down as one line of text, and plays with
// the player and the integrity flash that a test gives it (none by
// default), under the light that a test sets (a default LightSetup at
// first). The lines:
//   explosion (x, y, z) size
//   dust (x, y, z) size #AARRGGBB
//   glow (x, y, z) size #AARRGGBB
//   spark (x, y, z) (vx, vy, vz) size lifetime #AARRGGBB
//   sparks (x, y, z) (vx, vy, vz) size lifetime #AARRGGBB damping entityIndex
//   dust puff (x, y, z) size #AARRGGBB lifetime
//   crew notification profession delta
//   cargo notification good amount
#pragma once

#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Ildermoor/SceneRendering/Sky/LightSetup.h"
#include "Scene/FakeScene.h"
#include "Scene/IClientScene.h"
#include "Utilities/Color.h"
#include "Utilities/TradingGood.h"
#include "Utilities/ValueText.h"

#include <ios>
#include <sstream>
#include <string>
#include <vector>

class FakeClientScene final : public FakeScene, public IClientScene
{
public:
    void addExplosion(const glm::vec3& position, float size) override
    {
        calls.push_back("explosion " + ut::toString(position) + " " + ut::toString(size));
    }

    void addDustCloud(const glm::vec3& position, float size, const Color& color) override
    {
        calls.push_back("dust " + ut::toString(position) + " " + ut::toString(size) + " " + colorText(color));
    }

    void addGlow(const glm::vec3& position, float size, const Color& color) override
    {
        calls.push_back("glow " + ut::toString(position) + " " + ut::toString(size) + " " + colorText(color));
    }

    void addSpark(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                  const Color& color) override
    {
        calls.push_back("spark " + sparkText(position, velocity, size, lifetime, color));
    }

    void addSparks(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime, const Color& color,
                   float damping, int entityIndex) override
    {
        calls.push_back("sparks " + sparkText(position, velocity, size, lifetime, color) + " " + ut::toString(damping) +
                        " " + ut::toString(entityIndex));
    }

    void addDust(const glm::vec3& position, float size, const Color& color, float lifetime) override
    {
        calls.push_back("dust puff " + ut::toString(position) + " " + ut::toString(size) + " " + colorText(color) +
                        " " + ut::toString(lifetime));
    }

    void addCrewNotification(int profession, int delta) override
    {
        calls.push_back("crew notification " + ut::toString(profession) + " " + ut::toString(delta));
    }

    void addCargoNotification(const TradingGood& good, int amount) override
    {
        calls.push_back("cargo notification " + good.name + " " + ut::toString(amount));
    }

    IClientPlayer* getPlayer() override { return player; }
    Scene& getScene() override { return *this; }
    StructuralIntegrityEffect* getStructuralIntegrityEffect() override { return structuralIntegrityEffect; }
    const LightSetup* getLighting() const override { return &lighting; }

    IClientPlayer* player = nullptr;
    StructuralIntegrityEffect* structuralIntegrityEffect = nullptr;
    LightSetup lighting;
    std::vector<std::string> calls;

private:
    static std::string colorText(const Color& color)
    {
        std::ostringstream text;
        text << "#" << std::hex << std::uppercase << color.toInt();
        return text.str();
    }

    static std::string sparkText(const glm::vec3& position, const glm::vec3& velocity, float size, float lifetime,
                                 const Color& color)
    {
        return ut::toString(position) + " " + ut::toString(velocity) + " " + ut::toString(size) + " " +
               ut::toString(lifetime) + " " + colorText(color);
    }
};
