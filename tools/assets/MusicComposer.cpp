#include "MusicComposer.h"

#include "SoundShaping.h"

#include "Utilities/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace
{

struct Mood
{
    float tempo; // beats per minute
    int beatsPerChord;
    float seconds;                              // length of the track
    std::vector<std::vector<int>> progressions; // semitones of each chord's root above the key
    bool minor;
    float padBrightness;  // weight of the pad's upper harmonics
    float arpeggioChance; // chance of a bell note on each eighth
    bool drums;
    bool drivingBass; // eighths instead of held notes
};

const Mood menuMood = {66.0f, 8, 76.0f, {{0, 7, 9, 5}, {0, 5, 9, 7}, {0, 9, 5, 7}}, false, 0.5f, 0.55f, false, false};
const Mood backgroundMood = {54.0f, 16,    96.0f, {{0, 8, 3, 10}, {0, 5, 8, 7}, {0, 10, 8, 3}}, true, 0.25f,
                             0.15f, false, false};
const Mood actionMood = {128.0f, 4, 80.0f, {{0, 0, 8, 10}, {0, 3, 8, 7}, {0, 8, 5, 7}}, true, 0.6f, 0.3f, true, true};

const Mood& moodOf(const std::string& name)
{
    if (name.starts_with("menu/"))
        return menuMood;
    if (name.starts_with("background/"))
        return backgroundMood;
    if (name.starts_with("action/"))
        return actionMood;
    throw std::runtime_error("No music mood for \"" + name + "\": tracks lie in menu/, background/ or action/");
}

float frequencyOf(float midiNote)
{
    return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

// One period of a waveform, looked up with linear interpolation: far cheaper
// than summing std::sin for each harmonic of the many voices of a pad.
class Waveform
{
public:
    // Harmonic n (from 1) has the weight weights[n - 1].
    explicit Waveform(const std::vector<float>& weights)
    {
        for (size_t i = 0; i < values.size(); ++i)
            for (size_t n = 0; n < weights.size(); ++n)
                values[i] += std::sin(float(i * (n + 1) % size) / float(size) * 6.2831853f) * weights[n];
    }
    float at(double phase) const
    {
        const double scaled = (phase - std::floor(phase)) * size;
        const size_t index = size_t(scaled);
        const float t = float(scaled - double(index));
        return values[index] + (values[index + 1] - values[index]) * t;
    }

private:
    static constexpr size_t size = 2048;
    std::array<float, size + 1> values{};
};

const Waveform sine({1.0f});

class Track
{
public:
    explicit Track(float seconds) : left(silence(seconds)), right(silence(seconds)) {}

    size_t frames() const { return left.size(); }

    // A note of harmonics voices with 1 / n^(1 / brightness) weights, attack and
    // release in seconds, panned from -1 (left) to 1 (right).
    void note(float start, float length, float midiNote, float gain, float attack, float release, int harmonics,
              float brightness, float pan, float detune = 0.0f)
    {
        const size_t first = size_t(start * sampleRate);
        const size_t last = std::min(frames(), size_t((start + length + release) * sampleRate));
        const double step = double(frequencyOf(midiNote) * std::pow(2.0f, detune / 1200.0f)) / sampleRate;
        const float leftGain = gain * std::sqrt(0.5f * (1.0f - pan));
        const float rightGain = gain * std::sqrt(0.5f * (1.0f + pan));
        std::vector<float> weights;
        for (int n = 1; n <= harmonics; ++n)
            weights.push_back(std::pow(float(n), -1.0f / brightness));
        const Waveform waveform(weights);
        for (size_t i = first; i < last; ++i)
        {
            const float t = float(i - first) / float(sampleRate);
            const float envelope =
                std::min(1.0f, t / attack) * (t < length ? 1.0f : std::max(0.0f, 1.0f - (t - length) / release));
            const float value = waveform.at(step * double(i - first)) * envelope;
            left[i] += value * leftGain;
            right[i] += value * rightGain;
        }
    }

    // A struck note: instant attack, exponential decay.
    void bell(float start, float midiNote, float gain, float decay, float pan)
    {
        const size_t first = size_t(start * sampleRate);
        const size_t last = std::min(frames(), first + size_t(5.0f / decay * sampleRate));
        const double step = double(frequencyOf(midiNote)) / sampleRate;
        // Both partials fade by a constant factor per sample; the overtone faster.
        const float fade = std::exp(-decay / float(sampleRate));
        const float overtoneFade = std::exp(-(decay + 4.0f) / float(sampleRate));
        float level = gain;
        float overtone = gain * 0.3f;
        for (size_t i = first; i < last; ++i)
        {
            const double phase = step * double(i - first);
            const float attack = std::min(1.0f, float(i - first) * 500.0f / float(sampleRate));
            const float value = (sine.at(phase) * level + sine.at(phase * 3.0) * overtone) * attack;
            left[i] += value * (1.0f - pan) * 0.5f;
            right[i] += value * (1.0f + pan) * 0.5f;
            level *= fade;
            overtone *= overtoneFade;
        }
    }

    void kick(float start, float gain)
    {
        Samples hit = silence(0.3f);
        addSweep(hit, 0.0f, 0.3f, 130.0f, 42.0f, 1.0f, 12.0f);
        mix(hit, start, gain, 0.0f);
    }

    void noiseHit(Random& random, float start, float length, float gain, float low, float high, float pan)
    {
        Samples hit = silence(length);
        addNoise(hit, random, 0.0f, length, 1.0f, 4.0f / length, low, high);
        mix(hit, start, gain, pan);
    }

    // A ping-pong echo: each repeat crosses sides and fades by feedback.
    void echo(float delay, float feedback)
    {
        const size_t offset = size_t(delay * sampleRate);
        for (size_t i = offset; i < frames(); ++i)
        {
            left[i] += right[i - offset] * feedback;
            right[i] += left[i - offset] * feedback;
        }
    }

    std::vector<float> interleaved(float fadeIn, float fadeOut)
    {
        std::vector<float> both;
        both.reserve(frames() * 2);
        float loudest = 0.0f;
        for (size_t i = 0; i < frames(); ++i)
            loudest = std::max({loudest, std::fabs(left[i]), std::fabs(right[i])});
        const float scale = loudest > 0.0f ? 0.85f / loudest : 0.0f;
        for (size_t i = 0; i < frames(); ++i)
        {
            const float t = float(i) / float(sampleRate);
            const float end = float(frames() - i) / float(sampleRate);
            const float fade = std::min({1.0f, t / fadeIn, end / fadeOut});
            both.push_back(left[i] * scale * fade);
            both.push_back(right[i] * scale * fade);
        }
        return both;
    }

private:
    void mix(const Samples& hit, float start, float gain, float pan)
    {
        const size_t first = size_t(start * sampleRate);
        for (size_t i = 0; i < hit.size() && first + i < frames(); ++i)
        {
            left[first + i] += hit[i] * gain * (1.0f - pan) * 0.5f;
            right[first + i] += hit[i] * gain * (1.0f + pan) * 0.5f;
        }
    }

    Samples left;
    Samples right;
};

// The chord tones above a root: a triad with its seventh or ninth.
std::vector<int> chordOf(int root, bool minorKey, int degree)
{
    // In a minor key the chords on 0, 5 and 7 are minor; in a major key those on 2, 4 and 9.
    const bool minorChord =
        minorKey ? (degree == 0 || degree == 5 || degree == 7) : (degree == 2 || degree == 4 || degree == 9);
    const int third = minorChord ? 3 : 4;
    return {root, root + third, root + 7, root + (minorChord ? 10 : 11), root + 14};
}

} // namespace

std::vector<float> MusicComposer::compose(const std::string& name)
{
    const Mood& mood = moodOf(name);
    Random random(Seed("music/" + name));
    const int key = 45 + random.getInt(0, 7); // A2 to E3
    const std::vector<int>& progression = random.pick(mood.progressions);
    const float beat = 60.0f / (mood.tempo * random.getFloat(0.95f, 1.05f));
    const float chordLength = beat * float(mood.beatsPerChord);

    Track track(mood.seconds);
    int chordIndex = 0;
    for (float start = 0.0f; start < mood.seconds; start += chordLength, ++chordIndex)
    {
        const int degree = progression[size_t(chordIndex) % progression.size()];
        const std::vector<int> chord = chordOf(key + degree, mood.minor, degree);

        // The pad: chord tones an octave up, each as two slightly detuned voices
        // spread over both sides.
        for (size_t tone = 0; tone < 4; ++tone)
            for (float side : {-1.0f, 1.0f})
                track.note(start, chordLength, float(chord[tone] + 12), 0.05f, chordLength * 0.3f, chordLength * 0.4f,
                           4, mood.padBrightness, side * 0.6f, side * 4.0f);

        // The bass: the root held or in eighths.
        if (mood.drivingBass)
            for (float at = 0.0f; at < chordLength; at += beat * 0.5f)
                track.note(start + at, beat * 0.35f, float(chord[0] - 12), 0.16f, 0.005f, 0.05f, 3, 0.7f, 0.0f);
        else
            track.note(start, chordLength, float(chord[0] - 12), 0.14f, chordLength * 0.2f, chordLength * 0.3f, 2, 0.5f,
                       0.0f);

        // Bells on some eighths, from the chord tones two octaves up. Each draw
        // has a statement of its own: the order of a call's arguments is up to
        // the compiler, and two draws among them would give one compiler's
        // tracks another's tones and pans.
        for (float at = 0.0f; at < chordLength; at += beat * 0.5f)
        {
            if (!random.test(mood.arpeggioChance))
                continue;
            const int tone = chord[size_t(random.getInt(0, 4))];
            const float pan = random.getFloat(-0.7f, 0.7f);
            track.bell(start + at, float(tone + 24), 0.07f, mood.drums ? 6.0f : 1.5f, pan);
        }

        if (mood.drums)
            for (int b = 0; b < mood.beatsPerChord; ++b)
            {
                const float at = start + float(b) * beat;
                track.kick(at, 0.5f);
                if (b % 2 == 1)
                    track.noiseHit(random, at, 0.18f, 0.3f, 150.0f, 5000.0f, 0.1f);
                track.noiseHit(random, at + beat * 0.5f, 0.05f, 0.12f, 5000.0f, 14000.0f, -0.3f);
            }
    }
    track.echo(beat * 0.75f, mood.drums ? 0.25f : 0.4f);
    return track.interleaved(2.0f, 5.0f);
}
