// The choices the user makes in the settings windows, kept in "settings.ini"
// in the settings folder: player name, hints, camera offsets, mouse
// sensitivity, display and graphics options, the UI colour and the volumes.
//
// The file has the sections Game, Graphics, Sound and Controls; each member
// is stored under the key of its name (the UI colour as Graphics.uir, uig and
// uib, integers 0 to 255; the two enumerations as their integer values). A
// load reads the file once and never writes an existing one back; every save
// rewrites it whole, so keys the record does not know disappear.
//
// Few values are limited to a range, and only as they are read from the
// file, each correction with a log line: the three volumes are kept to 0..1
// (the sound system refuses a gain above 1); super-sampling to the settings
// window's range, 0.7071 to 2.8284 (a factor of 1e30 makes a canvas no int
// can measure); a resolution larger than the desktop (the widest display
// mode) or not positive falls back to the desktop's size, as no window
// could be made. A negative shadow map size, and a float that is not
// finite, read as unconvertible, with a log line (IniReader.h); the player
// name keeps line breaks, tabs and blanks (IniText.h). A broken line of a
// hand-edited file costs only that line (IniParser.h).
//
// Saves are crash-safe: a kill at any moment leaves the old or the new file.
//
// The graphics members also live in GraphicsTuning, which the renderers read:
// load and save copy them over (applyTo), so the user's choice wins there.
//
// Threads: main thread only; no lock.
#pragma once

#include "ShaderLevel.h"
#include "Utilities/Color.h"
#include "WindowMode.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

class UserSettings
{
public:
    // Every member at its default. The resolution is the widest of the
    // display modes (the first of equally wide ones); 1024 x 768 when there
    // is none of positive width.
    explicit UserSettings(const std::vector<glm::ivec2>& displayModes);

    // Reads "settings.ini" over the members, or creates it from them when it
    // is missing, then applyTo(). A file that cannot be read counts as empty,
    // and one that is no regular file or larger than 1 MiB too, with a log
    // line (IniFile.h; the next save sets a file too large aside, rather
    // than write over it); an interrupted save is repaired first. A file
    // that cannot be created (a folder that may not be written, a restore
    // that waits for the file behind a link) costs the line "Could not save
    // the settings: " + save's error, and the defaults stay.
    void load();
    // Writes every member to "settings.ini", replacing it, then applyTo().
    // A file that cannot be written (a full disk, a read-only folder) throws
    // std::runtime_error naming the file and keeps the old file whole;
    // applyTo() is then not called.
    void save() const;
    // Copies the graphics members, the camera offsets and the mouse
    // sensitivity into GraphicsTuning::instance(), in memory only.
    void applyTo() const;

    // Game
    std::string playerName;                // the account name by default
    bool pressSpaceInLoadingScreen = true; // the session's loading screen waits for the space key
    bool showHints = true;
    bool showBuildingHints = true;
    bool autoAssignCrews = true;
    bool autoPayCrews = false;
    bool playedTutorial = false;
    bool showDriverWarning = true; // warn at start-up about problematic graphics drivers
    float cameraAbsoluteDisplacementUp1st = 0.25f;
    float cameraRelativeDisplacementUp1st = 0.75f;
    float cameraAbsoluteDisplacementRight1st = 0.0f;
    float cameraRelativeDisplacementRight1st = 0.0f;
    float cameraAbsoluteDisplacementUp3rd = 0.0f;
    float cameraRelativeDisplacementUp3rd = 0.0f;
    float cameraAbsoluteDisplacementRight3rd = 0.0f;
    float cameraRelativeDisplacementRight3rd = 0.0f;

    // Controls
    float mouseSensitivity = 1.0f;

    // Graphics
    int resolutionX = 1024; // window size in pixels
    int resolutionY = 768;
    Color uiColor; // alpha is always 255; ui::defaultBaseColor by default
    WindowMode windowMode = WindowMode::WindowedSeamless;
    ShaderLevel shaderLevel = ShaderLevel::Compatibility;
    float fogIntensity = 1.0f;
    float fogQuality = 0.5f;
    float superSampling = 1.0f; // render-target scale factor, 1 for none
    bool bloom = true;
    bool vsync = true;
    float gamma = 1.0f;
    bool ambientOcclusion = true;
    float backgroundResolutionFactor = 1.0f;
    float planetResolutionFactor = 1.0f;
    bool playerShadows = true;      // own shadow maps of nearby entities
    bool largeObjectShadows = true; // large objects cast shadows in the scene shadow map
    bool instancedShadows = false;  // instanced objects cast shadows too
    float shadowRange = 500.0f;     // entities nearer than this get their own shadow maps
    int ownShadowMapSize = 1024;
    bool complexSelfShadows = true;
    bool softShadows = false;
    int globalShadowMapSize = 2048;

    // Sound: volumes 0 to 1; music and effects are applied times master.
    float masterVolume = 1.0f;
    float musicVolume = 0.7f;
    float effectVolume = 0.5f;
    double silenceDuration = 30.0; // seconds of silence between music tracks

private:
    // The widest display mode given; none when there was none of positive width.
    std::optional<glm::ivec2> desktop;

    void keepResolutionOnDesktop();
};
