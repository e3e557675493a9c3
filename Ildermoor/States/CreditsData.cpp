#include "CreditsData.h"

namespace
{

// Every sound effect and music track is made by the asset generator of the
// source tree; the entries say which kind of sound.
const char* const ownGeneratorPlace = "made by the game's asset generator, tools/assets";

CreditsData makeBuiltInCredits()
{
    CreditsData data;
    data.design = "The Vantrel Editor team";
    data.engine = {"The lead developer", "The developers"};
    data.music = {"The Vantrel Editor asset generator", {ownGeneratorPlace}};
    // As data/LICENSES credits them; the icons' licence asks for the author
    // and the source.
    data.icons = {"GameIcons", {"https://github.com/game-icons/icons (CC BY 3.0)"}};
    data.furtherGraphics = {"Fonts: DejaVu Sans and Liberation Sans",
                            {"Debian packages fonts-dejavu-core and fonts-liberation2"}};
    data.soundEffects = {{
        {"Engines and boosters", {ownGeneratorPlace}},
        {"Weapons and shields", {ownGeneratorPlace}},
        {"Impacts and collisions", {ownGeneratorPlace}},
        {"Explosions and rock smashes", {ownGeneratorPlace}},
        {"Interface and building sounds", {ownGeneratorPlace}},
    }};
    data.specialThanks = {
        "The SDL and OpenAL projects",
        "The Lua and FreeType projects",
        "The Boost, GLEW and glm projects",
        "The Debian project",
    };
    data.closingLine = "Thank you for playing!";
    data.smallClosingLines = {"Vantrel Editor", "Found a bug? The main menu's bug report button takes it."};
    return data;
}

} // namespace

const CreditsData& CreditsData::builtIn()
{
    static const CreditsData data = makeBuiltInCredits();
    return data;
}
