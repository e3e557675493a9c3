// The collection of interface icons that set-up installs from the npm
// package @iconify-json/game-icons (tools/assets/setup.sh): one JSON file
// holding the SVG body of every icon on a 512 x 512 canvas, drawn in
// "currentColor". An icon is written as an SVG file with a white fill and
// rasterised by rsvg-convert (librsvg) into a PNG, white on transparent.
//
// Errors: a missing package, an icon the collection lacks or a failed
// rasteriser throw std::runtime_error naming the file or icon.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class IconCollection
{
public:
    // packageFolder: node_modules/@iconify-json/game-icons.
    explicit IconCollection(const std::filesystem::path& packageFolder);

    // Rasterises the icon into a width x height PNG; scratch holds the SVG.
    void rasterise(const std::string& icon, int width, int height, const std::filesystem::path& png,
                   const std::filesystem::path& scratch) const;

    // From the package's own description, for the licence list.
    const std::string& version() const { return packageVersion; }
    const std::string& title() const { return setName; }
    const std::string& author() const { return authorName; }
    const std::string& authorUrl() const { return authorLink; }
    const std::string& license() const { return licenseTitle; }
    const std::string& licenseUrl() const { return licenseLink; }

private:
    std::string svgOf(const std::string& icon) const;

    std::map<std::string, std::string> bodies;
    int canvasWidth = 512;
    int canvasHeight = 512;
    std::string packageVersion;
    std::string setName;
    std::string authorName;
    std::string authorLink;
    std::string licenseTitle;
    std::string licenseLink;
};
