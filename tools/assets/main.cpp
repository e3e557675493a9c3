// The asset generator: makes the binary files of the data folder listed in
// tools/assets/manifest.txt. Set-up (tools/assets/setup.sh) runs it when
// --check says the files are missing or stale.
//
//   vantrel-assets [--check] [--output FOLDER] [REPOSITORY]
//
// REPOSITORY is where the manifest and the icon package are read (default:
// the current folder); FOLDER is where the files go (default: REPOSITORY).
// --check makes nothing and exits with 0 when the files are up to date, 1
// when not. Errors are printed and exit with 2.

#include "AssetGenerator.h"
#include "Freshness.h"
#include "Manifest.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace
{

struct Options
{
    bool check = false;
    std::filesystem::path source = ".";
    std::filesystem::path output;
};

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--check")
            options.check = true;
        else if (argument == "--output" && i + 1 < argc)
            options.output = argv[++i];
        else if (!argument.starts_with("--"))
            options.source = argument;
        else
            throw std::runtime_error("usage: vantrel-assets [--check] [--output FOLDER] [REPOSITORY]");
    }
    if (options.output.empty())
        options.output = options.source;
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        const Options options = parse(argc, argv);
        const std::filesystem::path manifestFile = options.source / "tools/assets/manifest.txt";
        Manifest manifest = Manifest::read(manifestFile);
        if (options.check)
            return Freshness::isFresh(manifest, options.output, std::filesystem::read_symlink("/proc/self/exe"),
                                      manifestFile)
                       ? 0
                       : 1;
        AssetGenerator(std::move(manifest), options.source, options.output).run();
        return 0;
    }
    catch (const std::exception& error)
    {
        std::cerr << "vantrel-assets: " << error.what() << std::endl;
        return 2;
    }
}
