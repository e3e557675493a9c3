// A fake scene that shows the game: a FakeScene (entities under their
// descriptor's index, no game around) that is also an IClientScene. It
// writes every effect asked of it down as one line of text, "explosion
// (x, y, z) size" or "dust (x, y, z) size #AARRGGBB", and plays with the
// player that a test gives it (none by default).
#pragma once

#include "Ildermoor/SceneRendering/IClientPlayer.h"
#include "Scene/FakeScene.h"
#include "Scene/IClientScene.h"
#include "Utilities/Color.h"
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

    IClientPlayer* getPlayer() override { return player; }
    Scene& getScene() override { return *this; }

    IClientPlayer* player = nullptr;
    std::vector<std::string> calls;

private:
    static std::string colorText(const Color& color)
    {
        std::ostringstream text;
        text << "#" << std::hex << std::uppercase << color.toInt();
        return text.str();
    }
};
