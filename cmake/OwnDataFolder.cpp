// The data folder of every test and benchmark program: a fresh folder of the
// process's own below the system's temporary folder, removed at the process's
// end, so that no test or benchmark reads or writes the player's settings
// folder (client.ini, settings.ini, the ships).
//
// The settings folder is searched for first in $XDG_DATA_HOME
// (Common/Persistence/PlatformFolders.h), at the first use of anything that
// keeps a file there: GraphicsTuning::instance() reads client.ini on first
// use and writes it back at once. So this unit points the variable at the
// folder before any other object of the program is made (the earliest
// priority a program may use), and removes the folder after every ordinary
// static object has ended, which may still save on its way out. The programs
// that tests start (the game, a death test's new run of its program) inherit
// the variable; a program makes a folder of its own all the same and never
// takes over one it inherited. A test program started by another makes its
// folder inside its parent's, which takes it along at the latest: a death
// test's run that ends by abort() or a signal never removes its own.

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{

class OwnDataFolder
{
public:
    OwnDataFolder() : owner(::getpid())
    {
        std::string name = (parentFolder() / "vantrel-data-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            failWithoutFolder("cannot make \"" + name + "\": " + std::strerror(errno));
        folder = name;
        ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
        ::setenv(folderVariable, folder.c_str(), 1);
    }

    ~OwnDataFolder()
    {
        // A child forked without a new program (a death test, a save killed
        // on purpose) ends with a copy of this object: the folder is still
        // its parent's.
        if (::getpid() != owner)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    OwnDataFolder(const OwnDataFolder&) = delete;
    OwnDataFolder& operator=(const OwnDataFolder&) = delete;

private:
    // Names the folder of the test program that started this one, as long as
    // that folder is still the data folder handed down.
    static constexpr const char* folderVariable = "VANTREL_TEST_PROGRAM_DATA_FOLDER";

    static std::filesystem::path parentFolder()
    {
        const char* parent = std::getenv(folderVariable);
        const char* inherited = std::getenv("XDG_DATA_HOME");
        std::error_code error;
        if (parent != nullptr && inherited != nullptr && std::strcmp(parent, inherited) == 0 &&
            std::filesystem::is_directory(parent, error))
            return parent;
        const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
        if (error)
            failWithoutFolder("no temporary folder: " + error.message());
        return temporary;
    }

    // Without a folder of its own the program would work in the player's.
    [[noreturn]] static void failWithoutFolder(const std::string& why)
    {
        std::fprintf(stderr, "The program's own data folder could not be made (%s); it does not run.\n", why.c_str());
        std::_Exit(1);
    }

    pid_t owner;
    std::string folder;
};

__attribute__((init_priority(101))) OwnDataFolder ownDataFolder;

} // namespace
