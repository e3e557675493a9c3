// The shader level the renderer runs at: Compatibility uses GLSL 1.20, every
// other value GLSL 3.30. Stored in "settings.ini" as its integer value; a
// value outside the list is kept as it is.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

enum class ShaderLevel : int32_t
{
    Compatibility = 0,
    High = 1,
};

// "Compatibility", "High"; "ShaderLevelUnkown" for any other value (the
// spelling the log has always had).
std::ostream& operator<<(std::ostream& stream, ShaderLevel level);

// The lines every shader source of the level starts with: "#version 120"
// and "#define LOW" for Compatibility, "#version 330 core" and "#define HIGH"
// for High; none for a value outside the list.
std::vector<std::string> shaderHeaderLines(ShaderLevel level);
