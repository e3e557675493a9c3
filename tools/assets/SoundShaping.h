// Building blocks of the synthesised sounds: layers added into a mono
// buffer of float samples at 44.1 kHz (-1 to 1). Times are in seconds,
// frequencies in Hz, decay rates per second (the gain falls by e each
// 1 / decay seconds; 0 holds it). Noise draws from the given Random, one
// getFloat per sample, so a seeded sound repeats exactly.
#pragma once

#include <vector>

class Random;

using Samples = std::vector<float>;

constexpr int sampleRate = 44100;

Samples silence(float seconds);

// A tone gliding exponentially from one frequency to another, with the given
// number of harmonics at 1 / n of the gain each.
void addSweep(Samples& samples, float start, float length, float from, float to, float gain, float decay,
              int harmonics = 1);
// Inharmonic partials (ratios of the base frequency) that ring out like
// struck metal; higher partials fade faster.
void addPartials(Samples& samples, float start, float length, float base, const std::vector<float>& ratios, float gain,
                 float decay);
// White noise band-limited by one-pole filters (low cut, high cut).
void addNoise(Samples& samples, Random& random, float start, float length, float gain, float decay, float lowCut,
              float highCut);
// Scales to the given peak (nothing for silence) and softens the first and
// last milliseconds, so that no sound starts or stops with a click.
void finish(Samples& samples, float peak);
// Blends the end into the start over the given time and cuts it off, so
// the sound loops without a seam; use instead of finish's soft edges.
void closeLoop(Samples& samples, float crossfade);
void normalise(Samples& samples, float peak);
