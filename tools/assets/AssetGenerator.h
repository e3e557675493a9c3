// Makes every file of the asset manifest below an output folder (usually the
// repository root): textures, icons, the window icon, sounds, music, fonts
// and licence texts, the licence list, and last the contact sheet, which reads
// the finished textures and icons back. Each kind has its own unit; this
// class only walks the manifest and hands each entry to it. Files of one kind
// are made on several threads (ParallelLoop.h).
//
// Every file depends only on its manifest line, the fixed seeds derived from
// its name and the installed packages, so two runs write the same bytes.
//
// Errors: an entry of an unknown kind, a name no recipe makes, a missing
// package or a failed tool throws std::runtime_error naming the file; the
// stamp of Freshness is then missing, so the next set-up tries again.
#pragma once

#include "LicenseList.h"
#include "Manifest.h"
#include "ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

class DebianPackage;
class IconCollection;
struct ImageFormat;

class AssetGenerator
{
public:
    // sourceRoot: the repository, where the icon package lies (tools/assets/npm).
    AssetGenerator(Manifest manifest, std::filesystem::path sourceRoot, std::filesystem::path outputRoot);

    void run();

private:
    void makeTextures();
    void makeIcons();
    void makeWindowIcon();
    void makeSounds();
    void makeMusic();
    void makeCopies();
    void makeLicenseList();
    void makeContactSheet();
    void checkEverythingMade() const;

    // The output path of the entry, its folder created; marks the entry made.
    std::filesystem::path target(const AssetEntry& entry);
    std::vector<std::filesystem::path> targets(const std::vector<AssetEntry>& entries);
    // The collection's line in the licence list, once, before its first icon.
    void addIconSource(const IconCollection& collection, const ImageFormat& format);
    void addFontSource(const AssetEntry& font, const DebianPackage& package, const std::filesystem::path& original);
    void report(const std::string& kind, size_t count);

    Manifest manifest;
    std::filesystem::path sourceRoot;
    std::filesystem::path outputRoot;
    ScratchFolder scratch;
    LicenseList licenses;
    std::set<std::string> made;
    bool iconSourceAdded = false;
    std::chrono::steady_clock::time_point stepStart = std::chrono::steady_clock::now();
};
