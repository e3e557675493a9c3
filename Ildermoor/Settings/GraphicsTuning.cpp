#include "GraphicsTuning.h"

#include "IniFile.h"
#include "IniReader.h"
#include "IniWriter.h"
#include "Persistence/SettingsFolder.h"
#include "Persistence/Version.h"
#include "Plans/Material.h"
#include "Utilities/ConsoleLog.h"

#include <array>
#include <exception>
#include <sstream>
#include <utility>

namespace
{

const char* const fileName = "client.ini";

struct MaterialShading
{
    float minReflectivity;
    float maxReflectivity;
    float glossyness;
    float specularity;
};

// By tier: Iron, Titanium, Devoriv, Doredir, Dizovo, Divaroz, Vantrel.
constexpr std::array<MaterialShading, 7> defaultShading = {{
    {0.05f, 0.15f, 150.0f, 0.75f},
    {0.15f, 0.4f, 500.0f, 1.0f},
    {0.2f, 0.4f, 500.0f, 1.0f},
    {0.45f, 0.9f, 1500.0f, 3.0f},
    {0.15f, 0.4f, 750.0f, 1.0f},
    {0.05f, 0.15f, 250.0f, 0.3f},
    {0.25f, 0.5f, 1000.0f, 2.0f},
}};

boost::filesystem::path filePath()
{
    return gut::getSettingsFolder() / fileName;
}

// The program's numbers without its tag and build text, so that a file of the
// same numbers counts as current whatever build wrote it.
Version programNumbers()
{
    const Version program = gameVersion();
    return Version(program.major, program.minor, program.patch, "");
}

// Missing or unconvertible parts count as 0, so a file without the section is 0.0.
Version fileVersion(const IniReader& reader)
{
    return Version(reader.get<int>("Version.Major").value_or(0), reader.get<int>("Version.Minor").value_or(0),
                   reader.get<int>("Version.Patch").value_or(0), "");
}

std::string versionText(const Version& version)
{
    std::ostringstream text;
    text << version;
    return text.str();
}

// Every scalar member under its key, in the order the file lists them; reading
// and writing both walk this one list. Tuning is GraphicsTuning, const or not.
template <typename Tuning, typename Visitor> void forEachScalarKey(Tuning& tuning, Visitor&& visit)
{
    visit("Graphics.Gamma", tuning.Gamma);

    visit("Background.BackgroundResolutionFactor", tuning.BackgroundResolutionFactor);
    visit("Background.PlanetResolutionFactor", tuning.PlanetResolutionFactor);
    visit("Background.BackgroundMinHue", tuning.BackgroundMinHue);
    visit("Background.BackgroundMaxHue", tuning.BackgroundMaxHue);
    visit("Background.BackgroundMinSaturation", tuning.BackgroundMinSaturation);
    visit("Background.BackgroundMaxSaturation", tuning.BackgroundMaxSaturation);
    visit("Background.BackgroundMinValue", tuning.BackgroundMinValue);
    visit("Background.BackgroundMaxValue", tuning.BackgroundMaxValue);
    visit("Background.BackgroundHueVariation", tuning.BackgroundHueVariation);
    visit("Background.BackgroundMinNebulasPerType", tuning.BackgroundMinNebulasPerType);
    visit("Background.BackgroundMaxNebulasPerType", tuning.BackgroundMaxNebulasPerType);
    visit("Background.BackgroundMinNebulaIntensity", tuning.BackgroundMinNebulaIntensity);
    visit("Background.BackgroundMaxNebulaIntensity", tuning.BackgroundMaxNebulaIntensity);
    visit("Background.BackgroundMinDarkNebulasPerType", tuning.BackgroundMinDarkNebulasPerType);
    visit("Background.BackgroundMaxDarkNebulasPerType", tuning.BackgroundMaxDarkNebulasPerType);

    visit("Lighting.LightMinValue", tuning.LightMinValue);
    visit("Lighting.LightMaxValue", tuning.LightMaxValue);
    visit("Lighting.LightAmbient", tuning.LightAmbient);

    visit("Fog.Dust0Nebulas", tuning.Dust0Nebulas);
    visit("Fog.Dust1MaxFog", tuning.Dust1MaxFog);
    visit("Fog.Dust1MaxViewDistance", tuning.Dust1MaxViewDistance);
    visit("Fog.Dust1FogAlpha", tuning.Dust1FogAlpha);
    visit("Fog.Dust1Nebulas", tuning.Dust1Nebulas);
    visit("Fog.Dust2MaxFog", tuning.Dust2MaxFog);
    visit("Fog.Dust2MaxViewDistance", tuning.Dust2MaxViewDistance);
    visit("Fog.Dust2FogAlpha", tuning.Dust2FogAlpha);
    visit("Fog.Dust2Nebulas", tuning.Dust2Nebulas);
    visit("Fog.Dust3MaxFog", tuning.Dust3MaxFog);
    visit("Fog.Dust3MaxViewDistance", tuning.Dust3MaxViewDistance);
    visit("Fog.Dust3FogAlpha", tuning.Dust3FogAlpha);
    visit("Fog.Dust3Nebulas", tuning.Dust3Nebulas);

    visit("Graphics.ShaderVersion", tuning.ShaderVersion);
    visit("Graphics.Bloom", tuning.Bloom);
    visit("Graphics.BloomDownSampleFactor", tuning.BloomDownSampleFactor);
    visit("Graphics.BloomPasses", tuning.BloomPasses);
    visit("Graphics.BloomRatio", tuning.BloomRatio);
    visit("Graphics.BloomThreshold", tuning.BloomThreshold);
    visit("Graphics.BloomAmplification", tuning.BloomAmplification);
    visit("Graphics.ShadowRange", tuning.ShadowRange);
    visit("Graphics.PlayerShadows", tuning.PlayerShadows);
    visit("Graphics.LargeObjectShadows", tuning.LargeObjectShadows);
    visit("Graphics.InstancedObjectShadows", tuning.InstancedObjectShadows);
    visit("Graphics.OwnShadowMapSize", tuning.OwnShadowMapSize);
    visit("Graphics.ComplexSelfShadows", tuning.ComplexSelfShadows);
    visit("Graphics.SoftShadows", tuning.SoftShadows);
    visit("Graphics.ShadowCastRange", tuning.ShadowCastRange);
    visit("Graphics.CascadedShadowMapSize", tuning.CascadedShadowMapSize);
    visit("Graphics.AmbientOcclusionEnabled", tuning.AmbientOcclusionEnabled);
    visit("Graphics.HiResAOSamples", tuning.HiResAOSamples);
    visit("Graphics.LoResAOSamples", tuning.LoResAOSamples);
    visit("Graphics.TesselationSize", tuning.TesselationSize);
    visit("Graphics.OcclusionRayLength", tuning.OcclusionRayLength);
    visit("Graphics.BrightLightRange", tuning.BrightLightRange);
    visit("Graphics.DarkLightRange", tuning.DarkLightRange);
    visit("Graphics.AOLightCalculatorThreads", tuning.AOLightCalculatorThreads);
    visit("Graphics.AOWorkerThreads", tuning.AOWorkerThreads);
    visit("Graphics.MaxInstancingBlocks", tuning.MaxInstancingBlocks);
    visit("Graphics.MaxInstancingBatchSize", tuning.MaxInstancingBatchSize);
    visit("Graphics.InstancingLODDistance", tuning.InstancingLODDistance);
    visit("Graphics.CameraAbsoluteDisplacementUp1st", tuning.CameraAbsoluteDisplacementUp1st);
    visit("Graphics.CameraRelativeDisplacementUp1st", tuning.CameraRelativeDisplacementUp1st);
    visit("Graphics.CameraAbsoluteDisplacementRight1st", tuning.CameraAbsoluteDisplacementRight1st);
    visit("Graphics.CameraRelativeDisplacementRight1st", tuning.CameraRelativeDisplacementRight1st);
    visit("Graphics.CameraAbsoluteDisplacementUp3rd", tuning.CameraAbsoluteDisplacementUp3rd);
    visit("Graphics.CameraRelativeDisplacementUp3rd", tuning.CameraRelativeDisplacementUp3rd);
    visit("Graphics.CameraAbsoluteDisplacementRight3rd", tuning.CameraAbsoluteDisplacementRight3rd);
    visit("Graphics.CameraRelativeDisplacementRight3rd", tuning.CameraRelativeDisplacementRight3rd);

    visit("Controls.MouseSensitivity", tuning.MouseSensitivity);
}

// Resizing keeps the entries there are; a new entry is 0 until it is read.
void resizeMaterialArrays(GraphicsTuning& tuning, std::size_t count)
{
    tuning.minReflectivity.resize(count);
    tuning.maxReflectivity.resize(count);
    tuning.glossyness.resize(count);
    tuning.specularity.resize(count);
}

// The four keys of each tier's section with the entry of its number.
template <typename Tuning, typename Visitor> void forEachMaterialKey(Tuning& tuning, Visitor&& visit)
{
    for (const Material& material : Material::all())
    {
        const std::string section = material.getName() + ".";
        const auto tier = static_cast<std::size_t>(material.tier);
        visit(section + "minReflectivity", tuning.minReflectivity[tier]);
        visit(section + "maxReflectivity", tuning.maxReflectivity[tier]);
        visit(section + "glossyness", tuning.glossyness[tier]);
        visit(section + "specularity", tuning.specularity[tier]);
    }
}

void setDefaultShading(GraphicsTuning& tuning)
{
    resizeMaterialArrays(tuning, Material::all().size());
    for (std::size_t tier = 0; tier < tuning.minReflectivity.size() && tier < defaultShading.size(); ++tier)
    {
        tuning.minReflectivity[tier] = defaultShading[tier].minReflectivity;
        tuning.maxReflectivity[tier] = defaultShading[tier].maxReflectivity;
        tuning.glossyness[tier] = defaultShading[tier].glossyness;
        tuning.specularity[tier] = defaultShading[tier].specularity;
    }
}

void readScalars(GraphicsTuning& tuning, const IniReader& reader)
{
    forEachScalarKey(tuning, reader);
}

// Unlike the scalars, a material value that is not in the file is 0, not
// the default: a tuner who removes a tier's section sees it unshaded.
void readMaterials(GraphicsTuning& tuning, const IniReader& reader)
{
    resizeMaterialArrays(tuning, Material::all().size());
    forEachMaterialKey(tuning,
                       [&](const std::string& key, float& entry) { entry = reader.get<float>(key).value_or(0.0f); });
}

} // namespace

GraphicsTuning& GraphicsTuning::instance()
{
    static GraphicsTuning tuning;
    return tuning;
}

GraphicsTuning::GraphicsTuning()
{
    setDefaultShading(*this);
    load();
}

void GraphicsTuning::load()
{
    IniFileContent content;
    try
    {
        content = readIniFile(filePath());
    }
    catch (const std::exception&)
    {
        // Without a settings folder there is nothing to read; save reports it.
    }
    const IniReader reader(content.tree, fileName);
    const Version version = fileVersion(reader);
    if (version < programNumbers())
    {
        // Only a file that was read has a version to blame. Without one
        // (none yet, a link to a file not made yet, a restore that waits, a
        // file refused with a line of its own) version 0.0 would name a file
        // that nobody looked into.
        if (content.read)
            consoleLog << "Old client.ini version " << versionText(version)
                       << " detected. Self: " << versionText(gameVersion()) << ". Ignoring." << std::endl;
    }
    else
    {
        readScalars(*this, reader);
        readMaterials(*this, reader);
    }
    writeBack();
}

// Nobody asked for this write: a file that cannot be written now (a folder
// that may not be written, a restore that waits for the file behind a link)
// must not end the start or the game at Ctrl+F5. The members stay as read.
void GraphicsTuning::writeBack()
{
    try
    {
        save();
    }
    catch (const std::exception& error)
    {
        consoleLog << "Could not write back client.ini: " << error.what() << std::endl;
    }
}

void GraphicsTuning::save()
{
    const Version program = gameVersion();
    IniWriter writer;
    writer("Version.Major", program.major);
    writer("Version.Minor", program.minor);
    writer("Version.Patch", program.patch);
    forEachScalarKey(std::as_const(*this), writer);
    // The arrays are public; whoever changed their length, the file keeps every tier.
    resizeMaterialArrays(*this, Material::all().size());
    forEachMaterialKey(std::as_const(*this), writer);
    // Every start and every reload writes the file back: mostly the same
    // text, which is left alone.
    updateIniFile(filePath(), writer.getTree());
}
