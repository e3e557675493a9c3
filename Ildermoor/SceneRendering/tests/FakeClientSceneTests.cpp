/*
 * Four of the fake scene's particle adders are called through the IClientScene interface, and the
 * lines the fake wrote down are then compared as text. Each line pins the order of the arguments,
 * the number format and the colour as alpha, red, green, blue.
 */
#include "FakeClientScene.h"

#include "Scene/IClientScene.h"
#include "Utilities/Color.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(FakeClientScene, WritesDownTheParticleAddersWithTheirArguments)
{
    FakeClientScene fake;
    IClientScene& scene = fake;
    scene.addGlow({1, 2, 3}, 4.5f, Color(0xFF102030u));
    scene.addSpark({1, 2, 3}, {0, 0, -10}, 0.5f, 1.25f, Color(0x80FFFFFFu));
    scene.addSparks({0, 1, 0}, {5, 0, 0}, 0.25f, 0.75f, Color(0xFFFF0000u), 0.3f, 17);
    // A fractional lifetime arrives as it was given: rocket smoke lasts 0.35 s.
    scene.addDust({7, 8, 9}, 2.0f, Color(0xC0808080u), 0.35f);

    // The whole list is compared, so a missing, extra or reordered line fails too.
    EXPECT_EQ(fake.calls, (std::vector<std::string>{
                              "glow (1, 2, 3) 4.5 #FF102030",
                              "spark (1, 2, 3) (0, 0, -10) 0.5 1.25 #80FFFFFF",
                              "sparks (0, 1, 0) (5, 0, 0) 0.25 0.75 #FFFF0000 0.3 17",
                              "dust puff (7, 8, 9) 2 #C0808080 0.35",
                          }));
}
