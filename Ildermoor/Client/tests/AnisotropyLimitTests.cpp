/*
 * Runs a table of renderer names and variable texts through chooseAnisotropyLimit and compares
 * both the limit and the log line. The rows fix the precedence: a variable that reads as a number
 * wins on software renderers and graphics cards alike and logs nothing. Otherwise a software
 * renderer gets 1 with a log line, and a card gets no cap.
 */
#include "Ildermoor/Client/AnisotropyLimit.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

TEST(AnisotropyLimit, SoftwareRenderersGetOneUnlessThePlayersVariableSaysOtherwise)
{
    const std::string llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    // Opens with the quote that closes the renderer's name, so an expected line is prefix +
    // renderer + why.
    const std::string why = "\": above 1 it samples every texel under a pixel, which can stall a frame for seconds "
                            "(VANTREL_MAX_ANISOTROPY sets another cap)";
    const std::string capped = "Anisotropy capped at 1 on the software renderer \"";
    const std::string noNumberCapped = " is no number: anisotropy capped at 1 on the software renderer \"";
    const std::string geForce = "NVIDIA GeForce RTX 3060/PCIe/SSE2";
    const std::optional<float> none;
    struct Case
    {
        std::string renderer;
        const char* variable; // null: unset
        std::optional<float> limit;
        std::string logLine;
    };
    // A number with text after it is refused whole: "16x" gives 1 on llvmpipe, not 16. The Radeon
    // row contains "LLVM" yet expects no cap, so that word alone must not mark a software
    // renderer.
    const Case cases[] = {
        {llvmpipe, nullptr, 1.0f, capped + llvmpipe + why},
        {llvmpipe, "", 1.0f, capped + llvmpipe + why}, // empty counts as unset
        {llvmpipe, "1", 1.0f, ""},
        {llvmpipe, "16", 16.0f, ""},
        {llvmpipe, "2.5", 2.5f, ""},
        {llvmpipe, "16x", 1.0f, "VANTREL_MAX_ANISOTROPY=16x" + noNumberCapped + llvmpipe + why},
        {llvmpipe, "nan", 1.0f, "VANTREL_MAX_ANISOTROPY=nan" + noNumberCapped + llvmpipe + why},
        {"softpipe", nullptr, 1.0f, capped + "softpipe" + why},
        {"Gallium 0.4 on SoftPipe", nullptr, 1.0f, capped + "Gallium 0.4 on SoftPipe" + why},
        {"Mesa DRI swrast", nullptr, 1.0f, capped + "Mesa DRI swrast" + why},
        {"Software Rasterizer", nullptr, 1.0f, capped + "Software Rasterizer" + why},
        // Graphics cards keep the driver's largest, under Mesa's drivers too.
        {geForce, nullptr, none, ""},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", nullptr, none, ""},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "", none, ""},
        {geForce, "1", 1.0f, ""},
        {geForce, "16", 16.0f, ""},
        {geForce, "sixteen", none, "VANTREL_MAX_ANISOTROPY=sixteen is no number: anisotropy not capped"},
        // A context that names no renderer is not taken for a software one.
        {"", nullptr, none, ""},
    };
    for (const Case& test : cases)
    {
        // The null check comes first because appending a null pointer to a std::string is
        // undefined.
        SCOPED_TRACE(test.renderer + " / " + (test.variable == nullptr ? "unset" : test.variable));
        const AnisotropyLimit choice = chooseAnisotropyLimit(test.renderer, test.variable);
        EXPECT_EQ(choice.limit, test.limit);
        EXPECT_EQ(choice.logLine, test.logLine);
    }
}
