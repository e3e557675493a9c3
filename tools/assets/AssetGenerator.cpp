/*
 * Turns the manifest into files below the output root, one kind of asset after another. Each step
 * asks the manifest for its kind, gets output paths through target(), which also records them as
 * made, and draws, synthesises, encodes or copies the contents. Icons and fonts add their origins
 * to a shared licence collection on the way, which is written out once both are done. The contact
 * sheet reads back finished pictures, so it follows them. A final check compares the record with
 * the whole manifest before the stamp file is written.
 */
#include "AssetGenerator.h"

#include "BlockSurfaces.h"
#include "ContactSheet.h"
#include "DebianPackage.h"
#include "DrawnIcons.h"
#include "Freshness.h"
#include "HullPlates.h"
#include "IconCollection.h"
#include "Image.h"
#include "ImageFile.h"
#include "ImageFormat.h"
#include "MusicComposer.h"
#include "ParallelLoop.h"
#include "SkySprites.h"
#include "SoundEffects.h"
#include "WavFile.h"
#include "WindowIcon.h"

#include "Utilities/ProcessLauncher.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace
{

const char* const iconPackage = "tools/assets/npm/node_modules/@iconify-json/game-icons";

// The icon of the collection an icon file is made from: its own name unless
// the manifest names another.
std::string collectionIconOf(const AssetEntry& entry)
{
    return entry.source.empty() ? entry.stem() : entry.source.front();
}

// The word "drawn" in the first source column is a marker, not the name of a collection icon, so
// this must be asked before collectionIconOf() is used.
bool isDrawn(const AssetEntry& entry)
{
    return !entry.source.empty() && entry.source.front() == "drawn";
}

// Guards the indexing of source: a caller that reads source[0] and source[1] asks for two columns
// first, and a shorter manifest line ends in an error naming the asset.
void requireSource(const AssetEntry& entry, size_t columns)
{
    if (entry.source.size() < columns)
        throw std::runtime_error(entry.path + ": the manifest names no source package and file");
}

} // namespace

AssetGenerator::AssetGenerator(Manifest manifest, std::filesystem::path sourceRoot, std::filesystem::path outputRoot)
    : manifest(std::move(manifest)), sourceRoot(std::move(sourceRoot)), outputRoot(std::move(outputRoot))
{
}

void AssetGenerator::run()
{
    // The old stamp goes first, so a run that throws halfway leaves none behind to vouch for a
    // mixture of old and new files.
    std::filesystem::remove(Freshness::stampOf(outputRoot));
    makeTextures();
    makeIcons();
    makeWindowIcon();
    makeSounds();
    makeMusic();
    makeCopies();
    // Needs the sources and files that makeIcons() and makeCopies() register, so it has to stay
    // after both.
    makeLicenseList();
    makeContactSheet();
    checkEverythingMade();
    std::filesystem::create_directories(Freshness::stampOf(outputRoot).parent_path());
    std::ofstream stamp(Freshness::stampOf(outputRoot));
    stamp << "Written last by tools/assets: every file of the manifest is in place.\n";
}

// Creates the parent folder and notes the entry as made before anything is written, so whoever
// asks for a path must go on to write the file or throw.
std::filesystem::path AssetGenerator::target(const AssetEntry& entry)
{
    const std::filesystem::path path = outputRoot / entry.path;
    std::filesystem::create_directories(path.parent_path());
    made.insert(entry.path);
    return path;
}

// Collects all paths before a parallel loop starts, since target() inserts into the shared set
// "made" without a lock. Path i belongs to entry i, which the loops rely on.
std::vector<std::filesystem::path> AssetGenerator::targets(const std::vector<AssetEntry>& entries)
{
    std::vector<std::filesystem::path> paths;
    for (const AssetEntry& entry : entries)
        paths.push_back(target(entry));
    return paths;
}

// Measures from the previous report, not from the start of the step. A step that reports nothing
// is counted in the next one: the window icon's time shows up under the sounds.
void AssetGenerator::report(const std::string& kind, size_t count)
{
    const auto now = std::chrono::steady_clock::now();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now - stepStart).count();
    std::cout << "Made " << count << " " << kind << " in " << milliseconds / 1000.0 << " s" << std::endl;
    stepStart = now;
}

void AssetGenerator::makeTextures()
{
    const std::vector<AssetEntry> textures = manifest.ofKind("texture");
    const std::vector<std::filesystem::path> files = targets(textures);
    const HullPlates plates;
    const BlockSurfaces blocks;
    const SkySprites sky;
    // Tried in this order for each texture; the first family that returns an image wins and the
    // later ones are not asked.
    const TextureFamily* const families[] = {&plates, &blocks, &sky};
    parallelFor(textures.size(),
                [&](size_t i)
                {
                    const AssetEntry& entry = textures[i];
                    const ImageFormat format = ImageFormat::parse(entry.format);
                    // The ending is lower-cased but the stem is not, so "Plates0.BMP" is looked up
                    // as "Plates0.bmp".
                    const std::string fileName = entry.stem() + entry.extension();
                    std::optional<Image> image;
                    for (const TextureFamily* family : families)
                        if (!image)
                            image = family->draw(fileName, format);
                    if (!image)
                        throw std::runtime_error(entry.path + ": no texture recipe knows this name");
                    saveImage(*image, format.channels, files[i]);
                });
    report("textures", textures.size());
}

// Works in two passes: a sequential one that opens the collection and fills the licence list in
// manifest order, then a parallel one that only makes the pictures.
void AssetGenerator::makeIcons()
{
    const std::vector<AssetEntry> icons = manifest.ofKind("icon");
    const std::vector<std::filesystem::path> files = targets(icons);
    std::unique_ptr<IconCollection> collection;
    for (const AssetEntry& entry : icons)
        if (!isDrawn(entry))
        {
            // Opened at the first icon that needs it, so a manifest with nothing but drawn icons
            // does not need the npm package. The parallel loop dereferences it under the same
            // isDrawn() test, so it is set there.
            if (!collection)
                collection = std::make_unique<IconCollection>(sourceRoot / iconPackage);
            addIconSource(*collection, ImageFormat::parse(entry.format));
            const std::string icon = collectionIconOf(entry);
            // The original name is passed only where it differs: "shield.png" made from
            // "bordered-shield" records "bordered-shield", while one made from "shield" records an
            // empty string.
            licenses.addFile(entry.path, icon == entry.stem() ? "" : icon);
        }
    parallelFor(icons.size(),
                [&](size_t i)
                {
                    const AssetEntry& entry = icons[i];
                    const ImageFormat format = ImageFormat::parse(entry.format);
                    if (!isDrawn(entry))
                    {
                        collection->rasterise(collectionIconOf(entry), format.width, format.height, files[i],
                                              scratch.path());
                        return;
                    }
                    const std::optional<Image> image = DrawnIcons::draw(entry.stem(), format);
                    if (!image)
                        throw std::runtime_error(entry.path + ": no drawing for this icon");
                    saveImage(*image, format.channels, files[i]);
                });
    report("icons", icons.size());
}

void AssetGenerator::addIconSource(const IconCollection& collection, const ImageFormat& format)
{
    // Called for each collection icon, but the source must appear in the licence list once, so
    // only the first call adds it.
    if (iconSourceAdded)
        return;
    iconSourceAdded = true;
    licenses.addSource("Icons: " + collection.title(),
                       {"Source: npm package @iconify-json/game-icons " + collection.version() + ", the icon set \"" +
                            collection.title() + "\" by " + collection.author() + " (" + collection.authorUrl() + ")",
                        "Licence: " + collection.license() + " (" + collection.licenseUrl() + ")",
                        "Changes: each icon is filled white and rasterised to " + std::to_string(format.width) + " x " +
                            std::to_string(format.height) +
                            " pixels; names differ where the arrow shows the original."});
}

void AssetGenerator::makeWindowIcon()
{
    for (const AssetEntry& entry : manifest.ofKind("window-icon"))
        WindowIcon::writeIco(WindowIcon::draw(ImageFormat::parse(entry.format)), target(entry));
}

void AssetGenerator::makeSounds()
{
    const std::vector<AssetEntry> sounds = manifest.ofKind("sound");
    const std::vector<std::filesystem::path> files = targets(sounds);
    parallelFor(sounds.size(),
                [&](size_t i)
                {
                    // The writer below is fixed to one channel at sampleRate, so another format in
                    // the manifest is refused instead of being ignored.
                    if (sounds[i].format != "pcm16-mono-44100")
                        throw std::runtime_error(sounds[i].path + ": sounds are made as pcm16-mono-44100 only");
                    writeWav(files[i], SoundEffects::synthesise(sounds[i].name()), 1, sampleRate);
                });
    report("sounds", sounds.size());
}

void AssetGenerator::makeMusic()
{
    const std::vector<AssetEntry> tracks = manifest.ofKind("music");
    const std::vector<std::filesystem::path> files = targets(tracks);
    parallelFor(tracks.size(),
                [&](size_t i)
                {
                    const AssetEntry& entry = tracks[i];
                    if (entry.format != "vorbis-stereo-44100")
                        throw std::runtime_error(entry.path + ": music is made as vorbis-stereo-44100 only");
                    // The index keeps tracks that are encoded at the same time from sharing a
                    // scratch file. It also sets the serial number below, the third track getting
                    // 1002, so moving a track within the manifest changes its bytes.
                    const std::filesystem::path wav = scratch.path() / ("track" + std::to_string(i) + ".wav");
                    writeWav(wav, MusicComposer::compose(entry.name()), 2, sampleRate);
                    // A fixed serial number per track: the encoder would otherwise pick a
                    // random one, and the bytes would differ from run to run.
                    const int exitCode = runProgram({"oggenc", "--quiet", "--serial", std::to_string(1000 + i),
                                                     "--quality", "3", "--output", files[i].string(), wav.string()});
                    if (exitCode != 0)
                        throw std::runtime_error(entry.path + ": oggenc failed (exit code " + std::to_string(exitCode) +
                                                 ")");
                    // Removed as soon as it is encoded, so uncompressed audio of finished tracks
                    // does not pile up in the scratch folder.
                    std::filesystem::remove(wav);
                });
    report("music tracks", tracks.size());
}

void AssetGenerator::makeCopies()
{
    size_t copies = 0;
    for (const std::string kind : {"font", "license"})
        for (const AssetEntry& entry : manifest.ofKind(kind))
        {
            if (entry.source.empty())
                continue; // made by the licence list
            // Both columns are read below: the Debian package, then the file, whose path is used
            // as it stands and not joined to sourceRoot.
            requireSource(entry, 2);
            const DebianPackage package(entry.source[0]);
            const std::filesystem::path original = entry.source[1];
            // Without overwrite_existing a second run into the same output folder would fail,
            // because copy_file reports an error when the target exists.
            std::filesystem::copy_file(original, target(entry), std::filesystem::copy_options::overwrite_existing);
            ++copies;
            if (kind == std::string("font"))
                addFontSource(entry, package, original);
        }
    report("copies of fonts and licence texts", copies);
}

void AssetGenerator::addFontSource(const AssetEntry& font, const DebianPackage& package,
                                   const std::filesystem::path& original)
{
    // The licence text lies beside the font as <name>.license.txt.
    const std::string licenseText = std::filesystem::path(font.path).replace_extension(".license.txt").generic_string();
    // For "data/fonts/a.ttf" the text would be "data/fonts/a.license.txt"; it is mentioned only if
    // the manifest has that entry, so the list does not point to a file that is not part of the
    // assets.
    licenses.addSource(
        "Font " + font.path,
        {"Source: Debian package " + package.name() + " " + package.version() + ", file " + original.string(),
         "Licence: " + package.license() + (manifest.find(licenseText) ? "; full text in " + licenseText : "")});
    licenses.addFile(font.path, original.filename().string());
}

void AssetGenerator::makeLicenseList()
{
    // Licence entries with a source were copied by makeCopies(); the ones without are the
    // generated list itself.
    for (const AssetEntry& entry : manifest.ofKind("license"))
        if (entry.source.empty())
            licenses.write(target(entry));
}

void AssetGenerator::makeContactSheet()
{
    // These are paths of files already written by the texture and icon steps, in manifest order.
    // Sheets are left out, so a sheet does not try to show itself.
    std::vector<std::filesystem::path> pictures;
    for (const AssetEntry& entry : manifest.entries())
        if (entry.kind == "texture" || entry.kind == "icon")
            pictures.push_back(outputRoot / entry.path);
    for (const AssetEntry& entry : manifest.ofKind("sheet"))
    {
        const ImageFormat format = ImageFormat::parse(entry.format);
        saveImage(ContactSheet::compose(pictures, format), format.channels, target(entry));
    }
    report("contact sheets", manifest.ofKind("sheet").size());
}

// Catches manifest entries that no step asked for, such as a misspelt kind: "textures" would match
// no ofKind() call, never pass through target() and so be missing from "made".
void AssetGenerator::checkEverythingMade() const
{
    for (const AssetEntry& entry : manifest.entries())
        if (!made.contains(entry.path))
            throw std::runtime_error(entry.path + ": nothing makes files of the kind \"" + entry.kind + "\"");
}
