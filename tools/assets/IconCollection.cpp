/*
 * Holds the icon set in memory and turns single icons into PNG files. The constructor reads all
 * three JSON files of the package once; afterwards no method changes the object. rasterise gets
 * the finished SVG text from svgOf, writes it to the scratch folder and lets the external program
 * rsvg-convert draw it, so that program must be installed.
 */
#include "IconCollection.h"

#include "Utilities/ProcessLauncher.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include <fstream>
#include <stdexcept>

namespace
{

boost::property_tree::ptree readJson(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file))
        throw std::runtime_error("Missing " + file.string() + ": set-up installs it (tools/assets/setup.sh)");
    boost::property_tree::ptree tree;
    boost::property_tree::read_json(file.string(), tree);
    return tree;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every position.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

IconCollection::IconCollection(const std::filesystem::path& packageFolder)
{
    const boost::property_tree::ptree icons = readJson(packageFolder / "icons.json");
    canvasWidth = icons.get<int>("width", 512);
    canvasHeight = icons.get<int>("height", 512);
    for (const auto& [name, icon] : icons.get_child("icons"))
        bodies[name] = icon.get<std::string>("body");

    const boost::property_tree::ptree package = readJson(packageFolder / "package.json");
    packageVersion = package.get<std::string>("version");
    const boost::property_tree::ptree info = readJson(packageFolder / "info.json");
    setName = info.get<std::string>("name");
    // The dot descends into a nested object: name inside author. Fields read without a default
    // throw when they are absent, the links merely stay empty.
    authorName = info.get<std::string>("author.name");
    authorLink = info.get<std::string>("author.url", "");
    licenseTitle = info.get<std::string>("license.title");
    licenseLink = info.get<std::string>("license.url", "");
}

std::string IconCollection::svgOf(const std::string& icon) const
{
    const auto body = bodies.find(icon);
    if (body == bodies.end())
        throw std::runtime_error("The icon collection has no icon \"" + icon + "\"");
    const std::string canvas = std::to_string(canvasWidth) + " " + std::to_string(canvasHeight);
    // A file on its own inherits no text colour, so currentColor would come out black; white is
    // written in its place.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + canvas + "\">" +
           replaceAll(body->second, "currentColor", "#ffffff") + "</svg>\n";
}

void IconCollection::rasterise(const std::string& icon, int width, int height, const std::filesystem::path& png,
                               const std::filesystem::path& scratch) const
{
    const std::filesystem::path svg = scratch / (icon + ".svg");
    {
        // The inner block closes the stream, so the whole SVG is on disk before rsvg-convert opens
        // it.
        std::ofstream file(svg, std::ios::binary);
        file << svgOf(icon);
        if (!file)
            throw std::runtime_error("Cannot write " + svg.string());
    }
    const int exitCode =
        runProgram({"rsvg-convert", "--width", std::to_string(width), "--height", std::to_string(height), "--format",
                    "png", "--output", png.string(), svg.string()});
    if (exitCode != 0)
        throw std::runtime_error("rsvg-convert failed on the icon \"" + icon + "\" (exit code " +
                                 std::to_string(exitCode) + ")");
}
