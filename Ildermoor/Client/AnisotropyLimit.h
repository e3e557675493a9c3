// How much anisotropic filtering the textures of this run may have, chosen
// once at start-up from the renderer's name (GL_RENDERER) and the player's
// VANTREL_MAX_ANISOTROPY, before the renderer makes its first texture.
//
// Mesa's software rasterizers (llvmpipe, softpipe, swrast) filter a texture
// with anisotropy above 1 by visiting every texel under the pixel, without a
// bound: a minified texture at 16 can hold a single frame for seconds, and
// once held the game for minutes. There the game filters at 1 unless the
// player's variable says otherwise; a graphics card keeps the largest its
// driver offers. A plain value; any thread.
#pragma once

#include <optional>
#include <string>

struct AnisotropyLimit
{
    // For Texture::limitAnisotropy; none leaves the context's largest.
    std::optional<float> limit;
    // The one line for the log that says what was chosen and why; empty when
    // there is nothing to say.
    std::string logLine;
};

// variable is VANTREL_MAX_ANISOTROPY's value, null (or empty) when unset:
// - a number (as strtof reads it whole): that limit on any renderer, no line;
// - unset: 1 on a software renderer (its name holds "llvmpipe", "softpipe",
//   "swrast" or "software rasterizer" in any letter case), with a line that
//   names the renderer; no limit on any other, no line;
// - anything else: as unset, with a line that says it is no number.
AnisotropyLimit chooseAnisotropyLimit(const std::string& renderer, const char* variable);
