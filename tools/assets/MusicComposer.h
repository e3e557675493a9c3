// Synthesised ambient music for the three tracklists: "menu" (calm, bright
// major chords, bell arpeggios), "background" (slow drifting minor pads,
// sparse plucks) and "action" (driving bass and drums under minor stabs).
// The folder of a track's name ("menu/far_harbour") picks the mood and the
// whole name seeds key, chords, tempo and patterns, so each track of a list
// differs and every run gives the same samples.
//
// Errors: a name outside the three folders throws std::runtime_error.
#pragma once

#include <string>
#include <vector>

class MusicComposer
{
public:
    // Interleaved stereo samples (left first) at 44.1 kHz, -1 to 1; between
    // one and three minutes long.
    static std::vector<float> compose(const std::string& name);
};
