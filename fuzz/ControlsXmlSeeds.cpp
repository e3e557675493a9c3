// Writes "controls.xml" files into the folder given as the only argument: the
// seed corpus of ControlsXmlFuzz. The game's own file of the default
// bindings, one with rebound keys and the other style in use, and a
// hand-edited one whose binding names hold character references.

#include "Ildermoor/UI/Input/GameInput.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/Version.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <string>

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: ControlsXmlSeeds <corpus folder>\n";
        return 2;
    }
    const boost::filesystem::path folder = arguments[1];

    GameInput input;
    input.resetToDefaults();
    input.save((folder / "defaults.xml").string());
    input.setPrimaryKey(GameInput::TurnUp, 'i', GameInput::keyboard);
    input.setSecondaryKey(GameInput::PrimaryFire, 3, GameInput::mouse);
    input.setControlStyle(GameInput::ControlStyle::KeyboardSteering);
    input.getKeyBinding(GameInput::Brake).name = "Brake <&> \"now\"";
    input.save((folder / "rebound.xml").string());

    const Version version = gameVersion();
    writeFile(folder / "references.xml",
              "<Controls usedStyle=\"0\" major=\"" + std::to_string(version.major) + "\" minor=\"" +
                  std::to_string(version.minor) + "\" patch=\"" + std::to_string(version.patch) +
                  "\"><style type=\"0\"><controls><binding name=\"&#0;\" action=\"1\" primaryKey=\"115\"/>"
                  "<binding name=\"&#31;&#9;&#x41;\" action=\"2\"/></controls></style></Controls>");
    return 0;
}
