/*
 * Each sound is built by adding layers to a silent buffer, then levelled with finish or, for
 * loops, closed with closeLoop and levelled with normalise. The whole sound draws from one
 * generator in sequence, so adding, moving or lengthening a noise layer also changes the draws
 * after it.
 */
#include "SoundEffects.h"

#include "Utilities/Random.h"

#include <functional>
#include <map>
#include <regex>
#include <stdexcept>

namespace
{

using Recipe = std::function<Samples(Random&)>;

// finish sets the peak to 0.6 whatever the gain, so gain only weighs the tone against the 4 ms
// noise tick at its start: at 0.3 the tick stands out more than at 0.6. The decay of 40 brings a
// 0.05 s tone down to e^-2, about 14 %.
Samples blip(Random& random, float length, float from, float to, float gain)
{
    Samples s = silence(length);
    addSweep(s, 0.0f, length, from * random.getFloat(0.97f, 1.03f), to, gain, 40.0f, 2);
    addNoise(s, random, 0.0f, 0.004f, 0.3f, 0.0f, 2000.0f, 9000.0f);
    finish(s, 0.6f);
    return s;
}

// Each beep fills 70 % of its gap and the rest stays silent. Two beeps with a gap of 0.25 start at
// 0 and 0.25 s, last 0.175 s each and sit in a buffer of 0.6 s. The end frequency is drawn per
// beep, so each drifts by up to 1 %.
Samples beeps(Random& random, int count, float frequency, float gap, int harmonics, float peak)
{
    Samples s = silence(float(count) * gap + 0.1f);
    for (int i = 0; i < count; ++i)
        addSweep(s, float(i) * gap, gap * 0.7f, frequency, frequency * random.getFloat(0.99f, 1.01f), 0.5f, 6.0f,
                 harmonics);
    finish(s, peak);
    return s;
}

// The length must be at least 0.2 / 0.7, about 0.29 s, or the range for the crackles' start times
// would be reversed.
Samples explosion(Random& random, float length)
{
    Samples s = silence(length);
    // The upper cutoff is drawn while the arguments are evaluated, so it comes before this layer's
    // own noise draws.
    addNoise(s, random, 0.0f, length, 1.0f, 2.5f, 20.0f, random.getFloat(500.0f, 900.0f));
    addNoise(s, random, 0.0f, 0.15f, 0.5f, 20.0f, 800.0f, 6000.0f);
    addSweep(s, 0.0f, length, random.getFloat(55.0f, 70.0f), 30.0f, 0.8f, 3.0f);
    // Debris crackles in the tail.
    for (int i = 0; i < 8; ++i)
        addNoise(s, random, random.getFloat(0.2f, length * 0.7f), 0.05f, 0.25f, 60.0f, 1000.0f, 5000.0f);
    finish(s, 0.85f);
    return s;
}

Samples crunch(Random& random, float length, int grains, float low, float high)
{
    Samples s = silence(length);
    addNoise(s, random, 0.0f, length, 0.5f, 6.0f, 60.0f, 1200.0f);
    // Grains start within the first 60 % so that they can ring out: at a length of 0.5 s the last
    // may start at 0.3 s and is over by 0.36 s.
    for (int i = 0; i < grains; ++i)
        addNoise(s, random, random.getFloat(0.0f, length * 0.6f), 0.06f, 0.6f, 40.0f, low, high);
    finish(s, 0.75f);
    return s;
}

Samples metal(Random& random, float length, float base)
{
    Samples s = silence(length);
    // The ratios are not whole numbers, so the partials do not fuse into one musical note. One
    // draw shifts the base, and all four partials move with it.
    addPartials(s, 0.0f, length, base * random.getFloat(0.85f, 1.15f), {1.0f, 2.76f, 5.40f, 8.93f}, 0.8f, 9.0f);
    addNoise(s, random, 0.0f, 0.02f, 0.8f, 80.0f, 1500.0f, 10000.0f);
    finish(s, 0.7f);
    return s;
}

Samples thud(Random& random, float length)
{
    Samples s = silence(length);
    // The low tone falls more slowly than the noise below (14 against 18 per second), so the body
    // of the thud outlasts its rasp.
    addSweep(s, 0.0f, length, random.getFloat(90.0f, 130.0f), 50.0f, 0.9f, 14.0f);
    addNoise(s, random, 0.0f, length, 0.7f, 18.0f, 80.0f, 1800.0f);
    finish(s, 0.7f);
    return s;
}

Samples zap(Random& random, float length, float from, float to, int harmonics)
{
    Samples s = silence(length);
    // Dividing the decay by the length makes the tone fall to e^-5, under 1 %, at its end, however
    // long the zap is.
    addSweep(s, 0.0f, length, from * random.getFloat(0.92f, 1.08f), to, 0.8f, 5.0f / length, harmonics);
    // A second tone about a fifth higher. Its start takes no draw, so its interval to the varied
    // first tone differs from sound to sound.
    addSweep(s, 0.0f, length, from * 1.51f, to * 1.5f, 0.3f, 6.0f / length);
    addNoise(s, random, 0.0f, length * 0.5f, 0.25f, 10.0f, 2000.0f, 9000.0f);
    finish(s, 0.7f);
    return s;
}

// An engine spinning up: rushing noise under a rising tone.
Samples rise(Random& random, float length, float lowCut, float highCut, float from, float to)
{
    Samples s = silence(length);
    // Noise falls to e^-1 (37 %) over the length and the tone to e^-1.5 (22 %), so both are still
    // audible when finish fades the last samples.
    addNoise(s, random, 0.0f, length, 0.8f, 1.0f / length, lowCut, highCut);
    addSweep(s, 0.0f, length, from, to, 0.7f, 1.5f / length, 3);
    finish(s, 0.75f);
    return s;
}

// A steady sound of whole periods in length, with noise blended round.
Samples loop(Random& random, float length, const std::vector<float>& tones, float noise, float noiseHigh)
{
    // The extra 0.25 s is the material for the crossfade; closeLoop cuts it off again, which
    // leaves the asked length.
    Samples s = silence(length + 0.25f);
    // A decay of 0 holds the level, as a fading tone would jump at the seam. Later tones are
    // weaker: 0.5, 0.25, 0.17.
    for (size_t i = 0; i < tones.size(); ++i)
        addSweep(s, 0.0f, length + 0.25f, tones[i], tones[i], 0.5f / float(i + 1), 0.0f, 3);
    addNoise(s, random, 0.0f, length + 0.25f, noise, 0.0f, 40.0f, noiseHigh);
    closeLoop(s, 0.25f);
    // Levelled after the blend, which can change the peak.
    normalise(s, 0.6f);
    return s;
}

Samples weapon(Random& random, const std::string& kind, int model)
{
    // Scales frequencies, so a higher model sounds deeper: the cannon's tone starts at 140, 112 or
    // 91 Hz. Any model other than 1 and 2 gets 0.65.
    const float heavier = model == 1 ? 1.0f : model == 2 ? 0.8f : 0.65f;
    if (kind == "cannon")
    {
        Samples s = silence(1.0f);
        addSweep(s, 0.0f, 1.0f, 140.0f * heavier, 35.0f, 1.0f, 4.0f);
        addNoise(s, random, 0.0f, 1.0f, 0.9f, 5.0f, 30.0f, 1500.0f * heavier);
        addNoise(s, random, 0.0f, 0.05f, 0.6f, 40.0f, 1000.0f, 8000.0f);
        finish(s, 0.85f);
        return s;
    }
    if (kind == "chaingun")
    {
        Samples s = silence(0.16f);
        addNoise(s, random, 0.0f, 0.16f, 1.0f, 30.0f, 200.0f, 5000.0f * heavier);
        addSweep(s, 0.0f, 0.1f, 320.0f * heavier * random.getFloat(0.95f, 1.05f), 120.0f, 0.6f, 30.0f);
        finish(s, 0.75f);
        return s;
    }
    // Model 2 starts at 3200 * 0.8 = 2560 Hz; the end frequency is the same for all models.
    if (kind == "railgun")
        return zap(random, 0.7f, 3200.0f * heavier, 260.0f, 3);
    if (kind == "plasma")
        return zap(random, 0.35f, 1300.0f * heavier, 180.0f, 2);
    // The bolter and the launcher do not use heavier, so their models differ only through the
    // seed.
    if (kind == "bolter")
    {
        Samples s = silence(0.25f);
        addSweep(s, 0.0f, 0.25f, 220.0f * random.getFloat(0.93f, 1.07f), 90.0f, 1.0f, 16.0f, 2);
        addNoise(s, random, 0.0f, 0.25f, 0.7f, 20.0f, 300.0f, 4000.0f);
        finish(s, 0.75f);
        return s;
    }
    // launcher: a thump and the rocket's rising hiss.
    Samples s = silence(0.8f);
    addSweep(s, 0.0f, 0.2f, 120.0f, 60.0f, 0.8f, 15.0f);
    addNoise(s, random, 0.0f, 0.8f, 0.7f, 3.0f, 400.0f, random.getFloat(3000.0f, 4500.0f));
    finish(s, 0.75f);
    return s;
}

// Keys carry no trailing digits, because synthesise strips them before the lookup. The table is
// built on the first call, which the language guards against concurrent callers, and is only read
// afterwards.
const std::map<std::string, Recipe>& recipes()
{
    static const std::map<std::string, Recipe> all = {
        {"interface/button_click", [](Random& r) { return blip(r, 0.05f, 2200.0f, 1800.0f, 0.6f); }},
        {"interface/mouseover", [](Random& r) { return blip(r, 0.05f, 1400.0f, 1500.0f, 0.3f); }},
        {"interface/checkbox", [](Random& r) { return blip(r, 0.06f, 1800.0f, 2600.0f, 0.5f); }},
        {"interface/select", [](Random& r) { return blip(r, 0.09f, 1000.0f, 1600.0f, 0.5f); }},
        {"interface/close_window", [](Random& r) { return blip(r, 0.16f, 900.0f, 380.0f, 0.5f); }},
        {"interface/warning", [](Random& r) { return beeps(r, 2, 880.0f, 0.25f, 3, 0.6f); }},
        {"interface/info", [](Random& r) { return beeps(r, 2, 660.0f, 0.16f, 1, 0.5f); }},
        {"interface/error", [](Random& r) { return beeps(r, 2, r.getFloat(200.0f, 240.0f), 0.14f, 5, 0.6f); }},
        {"interface/place_turret",
         [](Random& r)
         {
             // thud returns a finished sound with its peak at 0.7, so the ring added here is
             // weighed against a known level. The sum may exceed that peak, hence the second
             // finish.
             Samples s = thud(r, 0.35f);
             addPartials(s, 0.05f, 0.3f, r.getFloat(600.0f, 800.0f), {1.0f, 2.4f}, 0.3f, 12.0f);
             finish(s, 0.7f);
             return s;
         }},
        {"explosion", [](Random& r) { return explosion(r, r.getFloat(1.6f, 2.6f)); }},
        {"rock_smash", [](Random& r) { return crunch(r, r.getFloat(0.6f, 0.9f), 6, 300.0f, 3000.0f); }},
        {"rock_explosion", [](Random& r) { return crunch(r, 1.3f, 12, 100.0f, 2000.0f); }},
        {"impact_metal", [](Random& r) { return metal(r, r.getFloat(0.3f, 0.5f), 420.0f); }},
        {"impact_metal_plasma",
         [](Random& r)
         {
             // The metal arrives levelled to 0.7; the hiss on top needs levelling again.
             Samples s = metal(r, 0.4f, 520.0f);
             addNoise(s, r, 0.0f, 0.4f, 0.6f, 8.0f, 3000.0f, 12000.0f);
             finish(s, 0.7f);
             return s;
         }},
        {"impact_stone", [](Random& r) { return thud(r, r.getFloat(0.25f, 0.4f)); }},
        {"impact_shield", [](Random& r) { return zap(r, 0.45f, 700.0f, 1400.0f, 4); }},
        {"weapon/beam_activate", [](Random& r) { return zap(r, 0.5f, r.getFloat(180.0f, 260.0f), 800.0f, 4); }},
        {"weapon/beam",
         [](Random& r) {
             // 220.5 Hz beats against the second harmonic of 110 Hz once in 2 s, exactly one loop,
             // so the slow throb repeats evenly.
             return loop(r, 2.0f, {110.0f, 220.5f, 330.0f}, 0.2f, 3000.0f);
         }},
        {"engine",
         [](Random& r) {
             return loop(r, 3.0f, {55.0f, 82.5f, 110.0f}, 0.5f, 600.0f);
         }},
        {"boost", [](Random& r) { return loop(r, 2.0f, {90.0f}, 1.0f, 4000.0f); }},
        {"shield_ambient",
         [](Random& r) {
             // 220 and 221 Hz beat once a second, three whole beats per loop.
             return loop(r, 3.0f, {220.0f, 221.0f, 330.0f, 441.0f}, 0.05f, 2000.0f);
         }},
        {"boost_startship", [](Random& r) { return rise(r, 1.3f, 200.0f, 3000.0f, 60.0f, 160.0f); }},
        {"boost_startdrone", [](Random& r) { return rise(r, 0.8f, 500.0f, 6000.0f, 150.0f, 420.0f); }},
        {"place",
         [](Random& r)
         {
             Samples s = silence(0.15f);
             addSweep(s, 0.0f, 0.15f, 500.0f, 250.0f, 0.7f, 30.0f, 2);
             addNoise(s, r, 0.0f, 0.03f, 0.5f, 60.0f, 1000.0f, 8000.0f);
             finish(s, 0.6f);
             return s;
         }},
        {"shield_deactivate", [](Random& r) { return zap(r, 0.8f, 900.0f, 90.0f, 3); }},
        {"collisionstone", [](Random& r) { return crunch(r, 0.5f, 4, 100.0f, 1500.0f); }},
        {"collisionmetal", [](Random& r) { return metal(r, 0.6f, 180.0f); }},
    };
    return all;
}

} // namespace

Samples SoundEffects::synthesise(const std::string& name)
{
    // Seeded with the full name, before any digits are stripped, so that numbered variants differ.
    Random random(Seed("sfx/" + name));
    // The number after the underscore is matched but not captured, as it acts only through the
    // seed. "weapon/beam4" does not match and goes on to the table.
    static const std::regex weaponName("weapon/(cannon|chaingun|railgun|plasma|bolter|launcher)([0-9])_[0-9]+");
    std::smatch match;
    if (std::regex_match(name, match, weaponName))
        return weapon(random, match[1], std::stoi(match[2]));

    // For "impact_metal7" the last non-digit is at 11, so 12 characters remain. A name of digits
    // alone gives npos + 1 = 0, an empty base, and ends in the throw below.
    const std::string base = name.substr(0, name.find_last_not_of("0123456789") + 1);
    const auto recipe = recipes().find(base);
    if (recipe == recipes().end())
        throw std::runtime_error("No sound recipe for \"" + name + "\"");
    return recipe->second(random);
}
