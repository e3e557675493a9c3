// Loads arbitrary bytes as a database file, the way a damaged or hostile save
// reaches the game, and then uses what loaded as its readers would: prints
// every table and writes the database again. Every input must either load or
// fail with an exception; crashes, leaks and hangs are the fuzzer's findings.

#include "Persistence/DataBase.h"
#include "Persistence/DataStream.h"
#include "Persistence/FileHelpers.h"

#include <boost/filesystem/operations.hpp>
#include <cstdint>
#include <exception>
#include <string>

namespace fs = boost::filesystem;

namespace
{

// One folder per fuzzing process. libFuzzer ends without the exit handlers,
// so run-fuzzer.sh points the temporary folder into its work folder, which it
// clears before each run.
const fs::path& workFolder()
{
    static const fs::path folder = []
    {
        fs::path path = fs::temp_directory_path() / fs::unique_path("vantrel-fuzz-%%%%-%%%%-%%%%");
        fs::create_directories(path / "export");
        return path;
    }();
    return folder;
}

void useLoaded(DataBase& database)
{
    database.exportText(workFolder() / "export");
    DataStream written;
    database.serialize(written);
    DataBase reread;
    reread.deserialize(written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path file = workFolder() / "input.db";
    writeFile(file, std::string(reinterpret_cast<const char*>(data), size));
    DataBase database;
    try
    {
        if (database.load(file) == 0)
            useLoaded(database);
    }
    catch (const std::exception&)
    {
        // A damaged file is refused; that is all it may do.
    }
    return 0;
}
