#include "ShaderLevel.h"

#include <ostream>

std::ostream& operator<<(std::ostream& stream, ShaderLevel level)
{
    switch (level)
    {
    case ShaderLevel::Compatibility:
        return stream << "Compatibility";
    case ShaderLevel::High:
        return stream << "High";
    }
    return stream << "ShaderLevelUnkown";
}
