#include "UserSettings.h"

#include "DefaultBaseColor.h"
#include "GraphicsTuning.h"
#include "IniFile.h"
#include "IniReader.h"
#include "IniWriter.h"
#include "Persistence/SecureFileAccess.h"
#include "Persistence/SettingsFolder.h"
#include "Utilities/ConsoleLog.h"
#include "Utilities/Platform.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <ostream>
#include <utility>

namespace
{

const char* const settingsFileName = "settings.ini";

boost::filesystem::path settingsFilePath()
{
    return gut::getSettingsFolder() / settingsFileName;
}

// The first of the widest modes, compared by width as a float.
std::optional<glm::ivec2> widestMode(const std::vector<glm::ivec2>& modes)
{
    std::optional<glm::ivec2> widest;
    float widestWidth = 0.0f;
    for (const glm::ivec2& mode : modes)
    {
        if (static_cast<float>(mode.x) > widestWidth)
        {
            widest = mode;
            widestWidth = static_cast<float>(mode.x);
        }
    }
    return widest;
}

// Every member under its key, in the order the file lists them; reading and
// writing both walk this one list. Settings is UserSettings, const or not.
template <typename Settings, typename Visitor> void forEachKey(Settings& settings, Visitor&& visit)
{
    visit("Game.playerName", settings.playerName);
    visit("Game.pressSpaceInLoadingScreen", settings.pressSpaceInLoadingScreen);
    visit("Game.showHints", settings.showHints);
    visit("Game.showBuildingHints", settings.showBuildingHints);
    visit("Game.autoAssignCrews", settings.autoAssignCrews);
    visit("Game.autoPayCrews", settings.autoPayCrews);
    visit("Game.playedTutorial", settings.playedTutorial);
    visit("Game.showDriverWarning", settings.showDriverWarning);
    visit("Game.cameraAbsoluteDisplacementUp1st", settings.cameraAbsoluteDisplacementUp1st);
    visit("Game.cameraRelativeDisplacementUp1st", settings.cameraRelativeDisplacementUp1st);
    visit("Game.cameraAbsoluteDisplacementRight1st", settings.cameraAbsoluteDisplacementRight1st);
    visit("Game.cameraRelativeDisplacementRight1st", settings.cameraRelativeDisplacementRight1st);
    visit("Game.cameraAbsoluteDisplacementUp3rd", settings.cameraAbsoluteDisplacementUp3rd);
    visit("Game.cameraRelativeDisplacementUp3rd", settings.cameraRelativeDisplacementUp3rd);
    visit("Game.cameraAbsoluteDisplacementRight3rd", settings.cameraAbsoluteDisplacementRight3rd);
    visit("Game.cameraRelativeDisplacementRight3rd", settings.cameraRelativeDisplacementRight3rd);

    const Color fallback = ui::defaultBaseColor();
    visit("Graphics.uir", IniColorChannel{settings.uiColor.r, fallback.r});
    visit("Graphics.uig", IniColorChannel{settings.uiColor.g, fallback.g});
    visit("Graphics.uib", IniColorChannel{settings.uiColor.b, fallback.b});
    visit("Graphics.resolutionX", settings.resolutionX);
    visit("Graphics.resolutionY", settings.resolutionY);
    visit("Graphics.windowMode", settings.windowMode);
    visit("Graphics.shaderLevel", settings.shaderLevel);
    visit("Graphics.fogIntensity", settings.fogIntensity);
    visit("Graphics.superSampling", settings.superSampling);
    visit("Graphics.fogQuality", settings.fogQuality);
    visit("Graphics.bloom", settings.bloom);
    visit("Graphics.vsync", settings.vsync);
    visit("Graphics.backgroundResolutionFactor", settings.backgroundResolutionFactor);
    visit("Graphics.planetResolutionFactor", settings.planetResolutionFactor);
    visit("Graphics.playerShadows", settings.playerShadows);
    visit("Graphics.largeObjectShadows", settings.largeObjectShadows);
    visit("Graphics.instancedShadows", settings.instancedShadows);
    visit("Graphics.shadowRange", settings.shadowRange);
    visit("Graphics.ownShadowMapSize", IniCount{settings.ownShadowMapSize});
    visit("Graphics.complexSelfShadows", settings.complexSelfShadows);
    visit("Graphics.softShadows", settings.softShadows);
    visit("Graphics.globalShadowMapSize", IniCount{settings.globalShadowMapSize});
    visit("Graphics.gamma", settings.gamma);
    visit("Graphics.ambientOcclusion", settings.ambientOcclusion);

    visit("Sound.masterVolume", settings.masterVolume);
    visit("Sound.musicVolume", settings.musicVolume);
    visit("Sound.effectVolume", settings.effectVolume);
    visit("Sound.silenceDuration", settings.silenceDuration);

    visit("Controls.mouseSensitivity", settings.mouseSensitivity);
}

// The sound system refuses a gain above 1 by throwing, so a hand-edited
// volume of 3 would end the program at the first sound; it is caught here,
// where the value enters.
void keepVolumesInRange(UserSettings& settings)
{
    for (float* volume : {&settings.masterVolume, &settings.musicVolume, &settings.effectVolume})
        *volume = std::clamp(*volume, 0.0f, 1.0f);
}

// The range of the settings window's choices, from "Subsampling" to "SS x8".
constexpr float smallestSuperSampling = 0.7071f;
constexpr float largestSuperSampling = 2.8284f;

// A factor of 1e30 would make a canvas no int can measure.
void keepSuperSamplingInRange(UserSettings& settings)
{
    const float kept = std::clamp(settings.superSampling, smallestSuperSampling, largestSuperSampling);
    if (kept == settings.superSampling)
        return;
    consoleLog << "Graphics.superSampling=" << settings.superSampling << " in " << settingsFileName << " is outside "
               << smallestSuperSampling << " to " << largestSuperSampling << ": using " << kept << std::endl;
    settings.superSampling = kept;
}

void writeFile(const UserSettings& settings)
{
    IniWriter writer;
    forEachKey(settings, writer);
    writeIniFile(settingsFilePath(), writer.getTree());
}

// The file a start makes from the defaults. Where it cannot be written (a
// folder that may not be written, a restore that waits for the file behind a
// link) the start goes on with the defaults, after one line: the next save
// tries again.
void createFile(const UserSettings& settings)
{
    try
    {
        writeFile(settings);
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not save the settings: " << error.what() << std::endl;
    }
}

} // namespace

UserSettings::UserSettings(const std::vector<glm::ivec2>& displayModes)
    : playerName(getUserName()), uiColor(ui::defaultBaseColor()), desktop(widestMode(displayModes))
{
    if (desktop)
    {
        resolutionX = desktop->x;
        resolutionY = desktop->y;
    }
}

// No window can be made larger than the screen, or of no size: the start
// would end at once, every time. The corrected size is what the next save
// writes.
void UserSettings::keepResolutionOnDesktop()
{
    const bool positive = resolutionX > 0 && resolutionY > 0;
    const bool fits = !desktop || (resolutionX <= desktop->x && resolutionY <= desktop->y);
    if (positive && fits)
        return;
    const glm::ivec2 size = desktop.value_or(glm::ivec2(1024, 768));
    consoleLog << "Graphics.resolutionX=" << resolutionX << ", resolutionY=" << resolutionY << " in "
               << settingsFileName << (positive ? " exceed the desktop" : " are no size") << ": using " << size.x
               << " x " << size.y << std::endl;
    resolutionX = size.x;
    resolutionY = size.y;
}

void UserSettings::load()
{
    const boost::filesystem::path path = settingsFilePath();
    // A first save that was killed leaves side files only; their repair
    // tells whether there is a file at all.
    if (!existsAfterRepair(path))
        createFile(*this);
    else
    {
        const boost::property_tree::ptree tree = readIniFileOrEmpty(path);
        forEachKey(*this, IniReader(tree, settingsFileName));
        uiColor.a = 255;
        keepVolumesInRange(*this);
        keepSuperSamplingInRange(*this);
        keepResolutionOnDesktop();
    }
    applyTo();
}

void UserSettings::save() const
{
    writeFile(*this);
    applyTo();
}

void UserSettings::applyTo() const
{
    GraphicsTuning& tuning = GraphicsTuning::instance();
    tuning.Gamma = gamma;
    tuning.BackgroundResolutionFactor = backgroundResolutionFactor;
    tuning.PlanetResolutionFactor = planetResolutionFactor;
    tuning.Bloom = bloom;
    tuning.ShaderVersion = shaderLevel == ShaderLevel::Compatibility ? 120 : 330;
    tuning.PlayerShadows = playerShadows;
    tuning.LargeObjectShadows = largeObjectShadows;
    tuning.InstancedObjectShadows = instancedShadows;
    tuning.ShadowRange = shadowRange;
    tuning.OwnShadowMapSize = static_cast<unsigned>(ownShadowMapSize);
    tuning.ComplexSelfShadows = complexSelfShadows;
    tuning.SoftShadows = softShadows;
    tuning.CascadedShadowMapSize = static_cast<unsigned>(globalShadowMapSize);
    tuning.AmbientOcclusionEnabled = ambientOcclusion;
    tuning.CameraAbsoluteDisplacementUp1st = cameraAbsoluteDisplacementUp1st;
    tuning.CameraRelativeDisplacementUp1st = cameraRelativeDisplacementUp1st;
    tuning.CameraAbsoluteDisplacementRight1st = cameraAbsoluteDisplacementRight1st;
    tuning.CameraRelativeDisplacementRight1st = cameraRelativeDisplacementRight1st;
    tuning.CameraAbsoluteDisplacementUp3rd = cameraAbsoluteDisplacementUp3rd;
    tuning.CameraRelativeDisplacementUp3rd = cameraRelativeDisplacementUp3rd;
    tuning.CameraAbsoluteDisplacementRight3rd = cameraAbsoluteDisplacementRight3rd;
    tuning.CameraRelativeDisplacementRight3rd = cameraRelativeDisplacementRight3rd;
    tuning.MouseSensitivity = mouseSensitivity;
}
