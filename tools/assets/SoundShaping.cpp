/*
 * Layers are summed into a buffer whose length silence fixes, and none of them makes it longer.
 * Sums may pass 1 on the way, so normalise or finish comes after the last layer.
 */
#include "SoundShaping.h"

#include "Utilities/Random.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr float twoPi = 6.2831853f;

// Negative times count as 0, and fractions of a sample are dropped.
size_t sampleAt(float seconds)
{
    return size_t(std::max(0.0f, seconds) * float(sampleRate));
}

// The share of the gap to its input that a one-pole filter closes per sample: 0 at a cutoff of 0,
// nearing 1 for high ones.
float filterFactor(float cutoff)
{
    return 1.0f - std::exp(-twoPi * cutoff / float(sampleRate));
}

} // namespace

Samples silence(float seconds)
{
    return Samples(sampleAt(seconds), 0.0f);
}

// from, to and length must be above zero, because the glide is the ratio of the frequencies spread
// over the length.
void addSweep(Samples& samples, float start, float length, float from, float to, float gain, float decay, int harmonics)
{
    const size_t first = sampleAt(start);
    // A layer reaching past the buffer is cut there; its glide still follows the full length.
    const size_t last = std::min(samples.size(), sampleAt(start + length));
    // Frequency and gain change by a constant factor per sample.
    const double glide = std::pow(double(to) / from, 1.0 / (double(length) * sampleRate));
    const double fade = std::exp(-double(decay) / sampleRate);
    double frequency = from;
    double level = gain;
    double phase = 0.0;
    for (size_t i = first; i < last; ++i)
    {
        // Summing the phase keeps the wave continuous while the frequency changes.
        phase += frequency / sampleRate;
        float value = 0.0f;
        // fmod keeps the sine's argument within one turn, so float precision holds in long sounds.
        for (int n = 1; n <= harmonics; ++n)
            value += std::sin(float(std::fmod(phase * n, 1.0)) * twoPi) / float(n);
        samples[i] += value * float(level);
        frequency *= glide;
        level *= fade;
    }
}

void addPartials(Samples& samples, float start, float length, float base, const std::vector<float>& ratios, float gain,
                 float decay)
{
    // With a gain of 0.8 and a decay of 9, the second partial gets 0.4 and 14.4.
    for (size_t n = 0; n < ratios.size(); ++n)
        addSweep(samples, start, length, base * ratios[n], base * ratios[n], gain / float(n + 1),
                 decay * (1.0f + 0.6f * float(n)));
}

void addNoise(Samples& samples, Random& random, float start, float length, float gain, float decay, float lowCut,
              float highCut)
{
    const size_t first = sampleAt(start);
    const size_t last = std::min(samples.size(), sampleAt(start + length));
    const float high = filterFactor(highCut);
    const float low = filterFactor(lowCut);
    const double fade = std::exp(-double(decay) / sampleRate);
    double level = gain;
    float smoothed = 0.0f;
    float rumble = 0.0f;
    for (size_t i = first; i < last; ++i)
    {
        // smoothed drops what lies above highCut and rumble follows what lies below lowCut; their
        // difference is the band between.
        smoothed += high * (random.getFloat(-1.0f, 1.0f) - smoothed);
        rumble += low * (smoothed - rumble);
        samples[i] += (smoothed - rumble) * float(level);
        level *= fade;
    }
}

void normalise(Samples& samples, float peak)
{
    float loudest = 0.0f;
    for (float sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    // Silence would divide by zero below.
    if (loudest <= 0.0f)
        return;
    for (float& sample : samples)
        sample *= peak / loudest;
}

void finish(Samples& samples, float peak)
{
    normalise(samples, peak);
    // 2 ms are 88 samples. The limit of a quarter keeps the two ramps apart in very short sounds.
    const size_t edge = std::min(samples.size() / 4, sampleAt(0.002f));
    for (size_t i = 0; i < edge; ++i)
    {
        const float ramp = float(i) / float(edge);
        samples[i] *= ramp;
        samples[samples.size() - 1 - i] *= ramp;
    }
}

void closeLoop(Samples& samples, float crossfade)
{
    const size_t overlap = std::min(samples.size() / 2, sampleAt(crossfade));
    const size_t length = samples.size() - overlap;
    for (size_t i = 0; i < overlap; ++i)
    {
        const float blend = float(i) / float(overlap);
        // At i = 0 only samples[length] counts, the sample that followed the last one kept, so the
        // jump back continues the wave.
        samples[i] = samples[i] * blend + samples[length + i] * (1.0f - blend);
    }
    samples.resize(length);
}
