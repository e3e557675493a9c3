// The start-up warning about OpenGL drivers known to cause trouble, chosen by
// the context's vendor and renderer texts. A plain function; any thread.
#pragma once

#include <string>

// Vendor and renderer joined without a separator and lower-cased: with
// "intel" in it the Intel text, with "mesa" the Mesa text, with both the
// combined text, each followed by the common text; empty otherwise.
std::string problematicDriverMessage(const std::string& vendor, const std::string& renderer);
