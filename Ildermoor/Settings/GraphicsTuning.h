// The process-wide rendering parameters, kept in "client.ini" in the settings
// folder: gamma, background generation, lighting, space fog, shader version,
// bloom, shadows, ambient occlusion, instancing, camera offsets, mouse
// sensitivity and the shading values of each material tier.
//
// Every member is named after its key. The file has the sections Version
// (Major, Minor, Patch of the program that wrote it), Graphics, Background,
// Lighting, Fog, Controls and one section per material tier, named by
// Material::getName, with minReflectivity, maxReflectivity, glossyness and
// specularity. A file older than the program is ignored as a whole; a missing
// or garbled file counts as version 0.0. Every load writes the file back from
// the members, so keys the record does not know disappear; a file that holds
// that text already is not touched. Writes are crash-safe: a kill at any
// moment leaves the old or the new file. A negative count or a float that is
// not finite reads as unconvertible, with a log line (IniReader.h).
//
// The user's graphics choices (UserSettings::applyTo) overwrite their members
// here after every load and save of the user settings; "client.ini" itself
// is never written with them except by the next load.
//
// Threads: all writes (construction, load, applyTo) on the main thread. The
// members that ambient-occlusion jobs read on worker threads are
// RelaxedAtomic, so a reload never races with them; other members are read on
// the main thread only.
#pragma once

#include "Utilities/RelaxedAtomic.h"

#include <vector>

class GraphicsTuning
{
public:
    // The one object, built (and its file read and rewritten) on the first
    // call; any thread may call it.
    static GraphicsTuning& instance();

    // The defaults below, then load().
    GraphicsTuning();

    GraphicsTuning(const GraphicsTuning&) = delete;
    GraphicsTuning& operator=(const GraphicsTuning&) = delete;

    // Reads "client.ini" over the current members, then save(). An older
    // file logs "Old client.ini version <file> detected. Self: <program>.
    // Ignoring." and leaves every member as it is; where no file was read
    // (none yet, a link to a file not made yet, a restore that waits) the
    // members stay as well, without that line. A missing or unconvertible
    // scalar key leaves its member; a missing or unconvertible material key
    // sets its entry to 0. A file that cannot be written back costs the line
    // "Could not write back client.ini: " + save's error; nothing is thrown.
    void load();
    // Writes every member and the program's version to "client.ini",
    // replacing it unless it holds that text already (a file the user may
    // not read, which load took for missing, is kept too); first brings the
    // material arrays back to one entry per tier. A file that cannot be
    // written throws std::runtime_error naming the file and keeps the old
    // file whole.
    void save();

    // Graphics
    float Gamma = 1.0f;

    // Background: the generated sky box and planets.
    float BackgroundResolutionFactor = 1.0f;
    float PlanetResolutionFactor = 1.0f;
    float BackgroundMinHue = 0.0f;
    float BackgroundMaxHue = 360.0f;
    float BackgroundMinSaturation = 0.4f;
    float BackgroundMaxSaturation = 0.9f;
    float BackgroundMinValue = 0.6f;
    float BackgroundMaxValue = 1.0f;
    float BackgroundHueVariation = 60.0f;
    unsigned BackgroundMinNebulasPerType = 8;
    unsigned BackgroundMaxNebulasPerType = 14;
    float BackgroundMinNebulaIntensity = 0.08f;
    float BackgroundMaxNebulaIntensity = 0.2f;
    unsigned BackgroundMinDarkNebulasPerType = 3;
    unsigned BackgroundMaxDarkNebulasPerType = 7;

    // Lighting
    float LightMinValue = 0.3f;
    float LightMaxValue = 1.2f;
    float LightAmbient = 0.075f;

    // Fog: space fog by dust level 0 to 3.
    unsigned Dust0Nebulas = 1;
    float Dust1MaxFog = 0.8f;
    float Dust1MaxViewDistance = 1500.0f;
    float Dust1FogAlpha = 0.15f;
    unsigned Dust1Nebulas = 3;
    float Dust2MaxFog = 0.9f;
    float Dust2MaxViewDistance = 1000.0f;
    float Dust2FogAlpha = 0.3f;
    unsigned Dust2Nebulas = 5;
    float Dust3MaxFog = 0.95f;
    float Dust3MaxViewDistance = 750.0f;
    float Dust3FogAlpha = 0.4f;
    unsigned Dust3Nebulas = 10;

    // Graphics
    int ShaderVersion = 120; // GLSL version: 120 or 330
    bool Bloom = true;       // bloom pass instead of the plain gamma pass
    float BloomDownSampleFactor = 0.5f;
    int BloomPasses = 3;
    float BloomRatio = 0.03f;
    float BloomThreshold = 0.7f;
    float BloomAmplification = 1.0f;
    float ShadowRange = 500.0f; // entities nearer than this get their own shadow maps
    bool LargeObjectShadows = true;
    bool InstancedObjectShadows = true;
    bool PlayerShadows = true;
    unsigned OwnShadowMapSize = 1024;
    bool ComplexSelfShadows = true;
    bool SoftShadows = false;
    float ShadowCastRange = 500.0f; // range of the cascaded scene shadow map
    unsigned CascadedShadowMapSize = 2048;
    bool AmbientOcclusionEnabled = true;
    RelaxedAtomic<unsigned> HiResAOSamples{48};
    RelaxedAtomic<unsigned> LoResAOSamples{32};
    RelaxedAtomic<float> TesselationSize{1.0f};
    RelaxedAtomic<float> OcclusionRayLength{15.0f};
    RelaxedAtomic<float> BrightLightRange{7.5f};
    RelaxedAtomic<float> DarkLightRange{4.5f};
    RelaxedAtomic<unsigned> AOLightCalculatorThreads{1}; // threads of one ambient-occlusion computation
    RelaxedAtomic<unsigned> AOWorkerThreads{2};          // threads of the ambient-occlusion worker pool
    unsigned MaxInstancingBlocks = 30;
    unsigned MaxInstancingBatchSize = 64;
    float InstancingLODDistance = 150.0f;
    float CameraAbsoluteDisplacementUp1st = 0.25f;
    float CameraRelativeDisplacementUp1st = 0.75f;
    float CameraAbsoluteDisplacementRight1st = 0.0f;
    float CameraRelativeDisplacementRight1st = 0.0f;
    float CameraAbsoluteDisplacementUp3rd = 0.0f;
    float CameraRelativeDisplacementUp3rd = 0.0f;
    float CameraAbsoluteDisplacementRight3rd = 0.0f;
    float CameraRelativeDisplacementRight3rd = 0.0f;

    // Controls
    float MouseSensitivity = 1.0f;

    // One entry per material tier, indexed by the tier's number; always as
    // many entries as Material::all() has.
    std::vector<float> minReflectivity;
    std::vector<float> maxReflectivity;
    std::vector<float> glossyness;
    std::vector<float> specularity;

private:
    // save(), with one log line in place of its error.
    void writeBack();
};
