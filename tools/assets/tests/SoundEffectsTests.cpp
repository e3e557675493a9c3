/*
 * Synthesises effects by name and checks properties of the samples instead of comparing them with
 * stored recordings. Loops are judged at the seam against their own steepest step, one-shots by
 * their quiet ends and their peak. The last test compares whole buffers to tie the samples to the
 * name.
 */
#include "SoundEffects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

// Gives 0 for fewer than two samples, as there is no step to measure.
float largestStep(const Samples& samples)
{
    float largest = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    return largest;
}

} // namespace

TEST(SoundEffects, LoopsJoinTheirEndToTheirStart)
{
    for (const std::string name : {"engine", "boost", "shield_ambient", "weapon/beam4"})
    {
        SCOPED_TRACE(name);
        const Samples samples = SoundEffects::synthesise(name);
        ASSERT_GT(samples.size(), size_t(sampleRate)); // at least a second
        // Played round, the step from the last sample to the first is no
        // larger than the steps inside the sound: no click at the seam.
        EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep(samples));
    }
}

TEST(SoundEffects, OneShotsStartAndEndInSilence)
{
    for (const std::string name : {"explosion0", "interface/button_click", "weapon/railgun2_3", "impact_metal11"})
    {
        SCOPED_TRACE(name);
        const Samples samples = SoundEffects::synthesise(name);
        // Leaves the test before front() and back(), which are undefined on an empty buffer.
        ASSERT_GT(samples.size(), 100u);
        EXPECT_EQ(samples.front(), 0.0f);
        EXPECT_LT(std::fabs(samples.back()), 0.01f);
        EXPECT_LE(*std::max_element(samples.begin(), samples.end()), 0.9f); // headroom: no clipping
    }
}

TEST(SoundEffects, TheNameSeedsEachVariant)
{
    // The same name must give equal samples on a second call, while one changed digit must alter
    // them.
    EXPECT_EQ(SoundEffects::synthesise("impact_stone2"), SoundEffects::synthesise("impact_stone2"));
    EXPECT_NE(SoundEffects::synthesise("impact_stone2"), SoundEffects::synthesise("impact_stone3"));
    try
    {
        SoundEffects::synthesise("interface/nonsense1");
        FAIL() << "a name without a recipe was accepted";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "No sound recipe for \"interface/nonsense1\"");
    }
}
