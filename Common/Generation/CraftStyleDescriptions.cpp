/*
 * Fills a style description with random traits for a ship or a station. Each of the two makers
 * resets the description, then draws colours, scales and flags, and finally the list of element
 * kinds, whose order is the order of placement. The values come from one random source in
 * sequence, so adding, removing or moving a draw changes what the same seed yields from there on.
 * Counts are therefore drawn before the tests that may discard them, and unused draws stay in
 * place.
 */
#include "Generation/CraftStyleDescriptions.h"

#include "Generation/CraftStyleDescription.h"
#include "Utilities/ColorHSV.h"
#include "Utilities/Random.h"

#include <iterator>

namespace
{

// Transparent enough that plans of one style still show their blocks' shading.
constexpr float styleColorAlpha = 0.3f;

void drawStyleColors(CraftStyleDescription& description, Random& random)
{
    // The ranges overlap between 150 and 170, so the second grey can come out as bright as the
    // first or brighter.
    const int light = random.getInt(150, 255);
    const int dark = int(random.getFloat(50.0f, 170.0f));
    description.color1 = Color(light, light, light);
    description.color2 = Color(dark, dark, dark);

    const float value = random.getFloat(0.5f, 1.0f);
    const float saturation = random.getFloat(0.9f, 1.0f);
    const float hue = random.getFloat(0.0f, 360.0f);
    description.color3 = ColorHSV(hue, saturation, value);

    // Runs after the three assignments above, since each of them replaces the whole colour, alpha
    // included.
    for (Color* color : {&description.color1, &description.color2, &description.color3})
        color->setAlpha(styleColorAlpha);
    // Exchanges the greys in about half of the descriptions, so code that uses color1 must not
    // count on it being the lighter one.
    if (random.getBool())
        std::swap(description.color1, description.color2);
}

void appendKinds(std::list<int>& kinds, int kind, int count)
{
    for (int i = 0; i < count; ++i)
        kinds.push_back(kind);
}

void prependKinds(std::list<int>& kinds, int kind, int count)
{
    for (int i = 0; i < count; ++i)
        kinds.push_front(kind);
}

// A draw whose value nothing reads; it keeps the places of the later draws.
void skipFloat(Random& random)
{
    random.getFloat(1.0f, 3.0f);
}

// Builds the list in three parts: one arm in front, a shuffled middle, then engines and spikes.
// With 2 arms, 5 short arms and 1 body, the middle holds 5 + 1 + 1 = 7 entries and the second arm
// may land anywhere in it.
void drawShipKinds(CraftStyleDescription& description, Random& random, bool flag)
{
    const int arms = random.getInt(0, 2);
    const int shortArms = random.getInt(5, 10);
    const int engines = random.getInt(2, 5);
    const int bodies = random.getInt(1, 5);
    int spikes = random.getInt(2, 6);
    // With the flag set the test is not evaluated and takes no draw, so the same seed gives
    // different later values for the two settings of flag.
    if (!flag && random.test(0.8f))
        spikes = 0;

    std::list<int>& kinds = description.kinds;
    appendKinds(kinds, 2, shortArms);
    // One arm is held back for the front of the list. With no arms the count is -1, and
    // appendKinds then adds nothing.
    appendKinds(kinds, 1, arms - 1);
    appendKinds(kinds, 0, bodies);
    shuffleKinds(kinds, random);
    // The first arm always grows from the root, before any other element.
    if (arms > 0)
        kinds.push_front(1);
    // Added after the shuffle, so engines and then spikes stay behind the arms and bodies.
    appendKinds(kinds, 3, engines);
    appendKinds(kinds, 4, spikes);
}

// Gives one of the two z directions in 75% of the cases, 37.5% for each, no preference (-1) in
// 12.5% and a drawn raw direction value in the remaining 12.5%. The number of draws depends on the
// path: two or three.
int drawShipPreferredDirection(Random& random)
{
    // Mostly lengthwise, so that ships come out long.
    if (random.test(0.75f))
        return random.test(0.5f) ? int(DirectionType::NegativeZ) : int(DirectionType::PositiveZ);
    if (random.test(0.5f))
        return -1;
    return random.getInt(0, 4);
}

void drawStationKinds(CraftStyleDescription& description, Random& random)
{
    const int shortArms = random.getInt(4, 15);
    const int arms = random.getInt(4, 12);
    const int bodies = random.getInt(2, 8);
    int spikes = random.getInt(2, 6);
    int discs = random.getInt(2, 8);
    int spindles = random.getInt(1, 8);
    // The three tests are drawn whatever the counts are, so dropping a kind does not shift the
    // draws that follow.
    if (random.test(0.6f))
        spindles = 0;
    if (random.test(0.6f))
        spikes = 0;
    if (random.test(0.6f))
        discs = 0;

    std::list<int>& kinds = description.kinds;
    appendKinds(kinds, 2, shortArms);
    appendKinds(kinds, 1, arms);
    appendKinds(kinds, 0, bodies);
    // The two orders differ in what the shuffle covers: here spindles stay in front and discs
    // behind the shuffled arms and bodies, while in the other branch both are mixed in with them.
    if (random.test(0.5f))
    {
        // Spindles first, perhaps along the station's vertical axis only.
        shuffleKinds(kinds, random);
        prependKinds(kinds, 6, spindles);
        // The bound is drawn anew before every pass. With one spindle, a first draw of 0 ends the
        // loop at once; a draw of 1 adds both directions, and the next check, 1 < getInt(0, 1),
        // cannot hold. The loop thus ends after at most as many passes as there are spindles.
        for (int pass = 0; pass < random.getInt(0, spindles); ++pass)
        {
            // The map entry is created here, inside the loop, so that without a pass kind 6 has no
            // entry and may take any direction. Further passes append the same pair again.
            std::list<Direction>& directions = description.directionsByKind[6];
            directions.push_back(DirectionType::PositiveY);
            directions.push_back(DirectionType::NegativeY);
        }
        appendKinds(kinds, 5, discs);
    }
    else
    {
        prependKinds(kinds, 6, spindles);
        appendKinds(kinds, 5, discs);
        shuffleKinds(kinds, random);
    }
    // Outside both branches, so spikes close the list in either order.
    appendKinds(kinds, 4, spikes);
}

} // namespace

// The swap empties kinds, and splice then moves list nodes over one by one without copying, so the
// multiset of kinds is unchanged. For three entries the upper bounds are 2, 1 and 0. An empty list
// makes no draw.
void shuffleKinds(std::list<int>& kinds, Random& random)
{
    std::list<int> remaining;
    remaining.swap(kinds);
    while (!remaining.empty())
    {
        const auto chosen = std::next(remaining.begin(), random.getInt(0, int(remaining.size()) - 1));
        kinds.splice(kinds.end(), remaining, chosen);
    }
}

void makeShipStyleDescription(CraftStyleDescription& description, Random& random, bool flag)
{
    // Needed when a description is reused: the kinds are appended to, so old entries would
    // otherwise remain. Fields a ship does not draw, such as discScale and spindleScale, keep
    // their default of 0.
    description = CraftStyleDescription();
    drawStyleColors(description, random);

    description.symmetric = random.test(0.2f) ? 0 : 1;
    description.scale = random.getFloat(1.7f, 2.5f);
    description.baseSize = random.getVector(glm::vec3(0.15f, 0.15f, 0.15f), glm::vec3(0.35f, 0.35f, 0.5f));

    // At least 1, which keeps base / variation at or below base * variation when the generator
    // draws sizes between them.
    description.variation = random.getFloat(1.0f, 1.25f);
    description.armScale = random.getFloat(1.0f, 3.0f);
    description.engineScale = random.getFloat(1.0f, 2.0f);
    description.bodyScale = random.getFloat(1.0f, 4.0f);
    description.ringScale = random.getFloat(0.8f, 1.5f);
    description.spikeScale = random.getFloat(0.5f, 1.0f);
    skipFloat(random);

    description.maxAntennas = random.getInt(0, 2);
    // The result is unused; the call keeps the later draws in their places.
    random.getBool();
    description.armWeight = random.getInt(1, 4);
    description.mirrorAxis = random.test(0.66f) ? 0 : 1;
    description.allowRings = random.getBool();
    description.allowDecorations = random.getBool();
    description.createEngines = true;
    description.createDocks = false;
    description.crossConnect = false;

    drawShipKinds(description, random, flag);
    // Restricts the long arms, kind 1, to one shared lengthwise direction; short arms are kind 2
    // and stay unrestricted.
    description.directionsByKind[1] = {random.getBool() ? DirectionType::NegativeZ : DirectionType::PositiveZ};
    description.preferredDirection = drawShipPreferredDirection(random);
}

void makeStationStyleDescription(CraftStyleDescription& description, Random& random)
{
    description = CraftStyleDescription();
    drawStyleColors(description, random);

    description.symmetric = random.test(0.2f) ? 0 : 1;
    description.scale = random.getFloat(1.0f, 2.5f);
    description.baseSize = random.getVector(0.15f, 0.25f);

    description.variation = random.getFloat(1.0f, 1.25f);
    description.armScale = random.getFloat(1.0f, 3.0f);
    description.engineScale = random.getFloat(1.0f, 3.0f);
    description.bodyScale = random.getFloat(2.0f, 6.0f);
    skipFloat(random);
    description.discScale = random.getFloat(0.25f, 0.6f);
    description.spikeScale = random.getFloat(0.5f, 1.25f);
    description.spindleScale = random.getFloat(0.25f, 1.25f);
    description.ringScale = random.getFloat(1.0f, 1.5f);

    description.maxAntennas = random.getInt(0, 2);
    random.getBool();
    description.armWeight = random.getInt(2, 4);
    // About three in ten stations get a mirror axis, each of the three being possible; the others
    // get -1, and then the axis draw is not made.
    description.mirrorAxis = random.test(0.3f) ? random.getInt(0, 2) : -1;
    description.allowRings = random.getBool();
    description.allowDecorations = random.getBool();
    description.createDocks = true;
    description.createEngines = false;
    description.crossConnect = random.test(0.5f);
    description.preferredDirection = -1;

    drawStationKinds(description, random);
}
