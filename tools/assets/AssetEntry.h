// One line of the asset manifest (tools/assets/manifest.txt): a file of the
// data folder, what kind of asset it is, the format it must have and, for
// what is taken rather than made, where it comes from.
#pragma once

#include <string>
#include <vector>

struct AssetEntry
{
    // From the repository root, with "/" separators.
    std::string path;
    // texture, icon, window-icon, sheet, sound, music or font.
    std::string kind;
    // For images WIDTHxHEIGHT-rgb or -rgba; else a name such as pcm16-mono-44100.
    std::string format;
    // The remaining columns: empty for what the generator makes from nothing.
    std::vector<std::string> source;

    // The last path element without its ending: "plates0_n" for data/textures/plates0_n.bmp.
    std::string stem() const;
    // The path below the kind's folder without its ending: "interface/button_click"
    // for data/sfx/interface/button_click.wav, "menu/far_harbour" for a track.
    std::string name() const;
    // The file ending with its dot, in lower case: ".png".
    std::string extension() const;
};
