// The data folder's binary assets as set-up left them: each file of the
// manifest opens with the library the game reads it with and has the format
// the manifest gives; the manifest holds every name the game loads; a second
// generator run writes the same bytes; the licence list names every source.

#include "ImageFormat.h"
#include "Manifest.h"

#include "Utilities/ProcessLauncher.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <sndfile.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::filesystem::path root = VANTREL_SOURCE_DIR;

// Reads the file anew on each call, so callers keep the result in a local for as long as they use
// its entries.
Manifest manifest()
{
    return Manifest::read(root / "tools/assets/manifest.txt");
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string, so
// searches for expected text in it fail.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

bool isPowerOfTwo(int value)
{
    // A power of two has a single bit set, and subtracting 1 clears it: 128 & 127 is 0, while 96 &
    // 95 is 64. The first test keeps 0 out, which would pass the second.
    return value > 0 && (value & (value - 1)) == 0;
}

// Each check returns what is wrong with the file, or "" when it is right.

std::string imageProblem(const AssetEntry& entry)
{
    const ImageFormat format = ImageFormat::parse(entry.format);
    const std::string path = (root / entry.path).string();
    // The deleter closes the file on every return below. This handle serves only the encoding
    // test; IMG_Load opens the path again by itself.
    std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> file(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
    if (!file)
        return "missing";
    // These functions look at the file's first bytes, not its name, so a PNG stored as .bmp is
    // caught here even though SDL_image could load it. An ending outside this table counts as a
    // problem, so a new image type needs an entry.
    const std::map<std::string, int (*)(SDL_RWops*)> encodings = {
        {".png", IMG_isPNG}, {".bmp", IMG_isBMP}, {".jpg", IMG_isJPG}, {".ico", IMG_isICO}};
    const auto encoding = encodings.find(entry.extension());
    if (encoding == encodings.end() || !encoding->second(file.get()))
        return "not encoded as its ending says";
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> image(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (!image)
        return std::string("does not load: ") + IMG_GetError();
    if (image->w != format.width || image->h != format.height)
        return "is " + std::to_string(image->w) + "x" + std::to_string(image->h);
    // The loaded surface must keep the channel count of the manifest: 3 bytes per pixel for rgb, 4
    // for rgba. A palette image has 1 and fails.
    if (image->format->BytesPerPixel != format.channels)
        return "has " + std::to_string(image->format->BytesPerPixel) + " bytes per pixel";
    // Only the kind "texture" is held to this; icons and sheets may have other sizes.
    if (entry.kind == "texture" && !(isPowerOfTwo(image->w) && isPowerOfTwo(image->h)))
        return "has a size that is no power of two";
    return "";
}

std::string soundProblem(const AssetEntry& entry)
{
    // libsndfile wants the format field to be 0 when opening for reading, hence the zeroed struct.
    SF_INFO info{};
    SNDFILE* file = sf_open((root / entry.path).c_str(), SFM_READ, &info);
    if (!file)
        return std::string("does not open: ") + sf_strerror(nullptr);
    // A frame holds one sample for each channel, so the buffer is sized by both, while
    // sf_readf_short counts in frames.
    std::vector<short> samples(size_t(info.frames * info.channels));
    const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
    // Closed before the checks, so that none of the returns below leaks the handle; info and
    // samples stay usable.
    sf_close(file);
    if (info.channels != 1 || info.samplerate != 44100 || info.format != (SF_FORMAT_WAV | SF_FORMAT_PCM_16))
        return "is not 16-bit PCM mono at 44.1 kHz";
    const double seconds = double(info.frames) / info.samplerate;
    // Fewer frames read than the header promises means the file is cut short or damaged. That case
    // is reported with the length too, even when the length itself is in range.
    if (read != info.frames || seconds < 0.005 || seconds > 5.0)
        return "lasts " + std::to_string(seconds) + " s";
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit a short.
    for (short sample : samples)
        peak = std::max(peak, std::abs(int(sample)));
    // Clean: audible, and never at full scale, where it would clip.
    if (peak < 3000 || peak >= 32767)
        return "peaks at " + std::to_string(peak);
    return "";
}

// Checks the file twice: libsndfile tells the channels, rate and codec, then SDL_mixer must load
// it and recognise it as OGG. The second half needs the audio device that the fixture opens.
std::string musicProblem(const AssetEntry& entry)
{
    SF_INFO info{};
    SNDFILE* file = sf_open((root / entry.path).c_str(), SFM_READ, &info);
    if (!file)
        return std::string("does not open: ") + sf_strerror(nullptr);
    sf_close(file);
    if (info.channels != 2 || info.samplerate != 44100 || info.format != (SF_FORMAT_OGG | SF_FORMAT_VORBIS))
        return "is not Vorbis stereo at 44.1 kHz";

    Mix_Music* music = Mix_LoadMUS((root / entry.path).c_str());
    if (!music)
        return std::string("SDL_mixer cannot load it: ") + Mix_GetError();
    // Type and length are read before the music is freed, so that the checks can return without
    // clean-up.
    const Mix_MusicType type = Mix_GetMusicType(music);
    const double seconds = Mix_MusicDuration(music);
    Mix_FreeMusic(music);
    if (type != MUS_OGG)
        return "SDL_mixer does not take it for OGG";
    if (seconds < 60.0 || seconds > 180.0)
        return "lasts " + std::to_string(seconds) + " s";
    return "";
}

// Renders each character of a sample text with letters, digits, a point and spaces. The loop does
// not stop at a fault, so the last one found is reported and the face is released in a single
// place.
std::string fontProblem(FT_Library library, const AssetEntry& entry)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, (root / entry.path).c_str(), 0, &face) != 0)
        return "FreeType cannot open it";
    std::string problem;
    // A size must be set before glyphs can be loaded and rendered from a scalable font.
    FT_Set_Pixel_Sizes(face, 0, 24);
    for (char character : std::string("Vantrel Editor 0.8.6"))
    {
        const FT_UInt glyph = FT_Get_Char_Index(face, FT_ULong(character));
        // Index 0 is the font's "missing glyph" box. It would render without an error, so it has
        // to be tested for by itself. A space is rightly blank and is exempt from the empty bitmap
        // test below.
        if (glyph == 0 || FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0)
            problem = std::string("has no glyph for '") + character + "'";
        else if (character != ' ' && face->glyph->bitmap.rows == 0)
            problem = std::string("renders '") + character + "' empty";
    }
    FT_Done_Face(face);
    return problem;
}

// Holds the libraries that the file checks need: SDL audio with an open mixer, and FreeType. They
// are set up once for the suite, not for each test, and are closed in the reverse order.
class AssetFiles : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Music loads through an open audio device; the silent driver needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        ASSERT_EQ(FT_Init_FreeType(&fonts), 0);
    }
    static void TearDownTestSuite()
    {
        FT_Done_FreeType(fonts);
        Mix_CloseAudio();
        SDL_Quit();
    }

    // Static because the suite's set-up runs without a fixture object; null until FreeType is
    // initialised.
    static FT_Library fonts;
};

FT_Library AssetFiles::fonts = nullptr;

// The names as the game's code loads them: textures and icons by path,
// sounds by name below data/sfx/, numbered ones from a pattern and a range.
struct SoundRange
{
    std::string pattern; // "%i" stands for the number
    // Both ends are included, so 0 to 6 makes seven names. A pattern without "%i" uses 0 to 0,
    // which yields its name once; a wider range would repeat it.
    int first;
    int last;
};

// The ranges expand to 120 paths, the number of sounds the manifest test expects. A change here
// needs the same change in the manifest and in that count.
const SoundRange soundsTheGameLoads[] = {
    // Buttons, check boxes, grids and windows.
    {"interface/button_click", 0, 0},
    {"interface/checkbox", 0, 0},
    {"interface/mouseover", 0, 0},
    {"interface/select", 0, 0},
    {"interface/close_window", 0, 0},
    // The registered sound groups.
    {"explosion%i", 0, 6},
    {"rock_smash%i", 1, 6},
    {"rock_explosion%i", 1, 3},
    {"interface/error%i", 1, 2},
    {"interface/place_turret%i", 1, 3},
    {"impact_metal%i", 1, 11},
    {"impact_metal_plasma%i", 1, 3},
    {"impact_stone%i", 1, 6},
    {"impact_shield%i", 1, 3},
    {"weapon/beam_activate%i", 1, 10},
    // The weapon sound sets.
    {"weapon/cannon1_%i", 1, 1},
    {"weapon/cannon2_%i", 1, 1},
    {"weapon/chaingun1_%i", 1, 5},
    {"weapon/chaingun2_%i", 1, 5},
    {"weapon/railgun1_%i", 1, 5},
    {"weapon/railgun2_%i", 1, 5},
    {"weapon/plasma1_%i", 1, 5},
    {"weapon/plasma2_%i", 1, 5},
    {"weapon/plasma3_%i", 1, 5},
    {"weapon/bolter1_%i", 1, 5},
    {"weapon/launcher1_%i", 1, 5},
    // The sound components of craft.
    {"engine", 0, 0},
    {"boost", 0, 0},
    {"boost_startship", 0, 0},
    {"boost_startdrone", 0, 0},
    {"place", 0, 0},
    {"shield_ambient", 0, 0},
    {"shield_deactivate", 0, 0},
    {"weapon/beam4", 0, 0},
    // Collisions in the client scene, messages of the HUD.
    {"collisionmetal%i", 0, 2},
    {"collisionstone%i", 0, 0},
    {"interface/info", 0, 0},
    {"interface/warning", 0, 0},
};

// Expands the table into paths: "rock_explosion%i" with 1 to 3 becomes
// data/sfx/rock_explosion1.wav up to rock_explosion3.wav.
std::vector<std::string> soundPaths()
{
    std::vector<std::string> paths;
    for (const SoundRange& range : soundsTheGameLoads)
        for (int number = range.first; number <= range.last; ++number)
        {
            std::string name = range.pattern;
            const size_t at = name.find("%i");
            // Without a placeholder find gives npos, and replace would throw on that position.
            if (at != std::string::npos)
                name.replace(at, 2, std::to_string(number));
            paths.push_back("data/sfx/" + name + ".wav");
        }
    return paths;
}

// Lists the textures and then the icons: 7 tiers x 7 endings, 10 backgrounds, 10 fogs, 3 stars and
// 19 single files make 91 textures, followed by 62 icons. The manifest test checks both totals.
std::vector<std::string> texturePaths()
{
    std::vector<std::string> paths;
    // Each tier needs all seven endings; tier 0 gives plates0.bmp, plates0_n.bmp and so on.
    for (int tier = 0; tier <= 6; ++tier)
        for (const std::string ending :
             {".bmp", "_n.bmp", "_armor.bmp", "_cargo.bmp", "_cargo_n.bmp", "_windows.png", "_manywindows.png"})
            paths.push_back("data/textures/plates" + std::to_string(tier) + ending);
    for (int i = 0; i <= 9; ++i)
    {
        paths.push_back("data/textures/bg" + std::to_string(i) + ".png");
        paths.push_back("data/textures/fog" + std::to_string(i) + ".bmp");
    }
    for (int i = 0; i <= 2; ++i)
        paths.push_back("data/textures/star" + std::to_string(i) + ".bmp");
    for (const std::string file : {"plates2_glow.png", "plates6_glow.png", "plates4_overlay.png", "plates6_overlay.png",
                                   "plates.bmp", "rock.png", "rock_n.bmp", "framework.bmp", "dock.png", "dock_n.png",
                                   "shieldgenerator.png", "generator.png", "battery.png", "integritygenerator.png",
                                   "computercore.png", "particle.bmp", "clouds.jpg", "beam.png", "notfound.png"})
        paths.push_back("data/textures/" + file);
    for (const std::string icon : {"aerosol",
                                   "anticlockwise-rotation",
                                   "auto-repair",
                                   "backup",
                                   "beam",
                                   "bolter-gun",
                                   "cancel",
                                   "cargo-crane",
                                   "circuitry",
                                   "clockwise-rotation",
                                   "cross-mark",
                                   "cubestack",
                                   "drill",
                                   "earwig",
                                   "echo-ripples",
                                   "edge-crack",
                                   "electric",
                                   "fighter",
                                   "flame",
                                   "freedom-dove",
                                   "gear-hammer",
                                   "gears",
                                   "hazard-sign",
                                   "health-normal",
                                   "helmet",
                                   "help",
                                   "horizontal-flip",
                                   "hypersonic-bolt",
                                   "info",
                                   "integrity",
                                   "laser-blast",
                                   "laser-heal",
                                   "law-star",
                                   "lightning-branches",
                                   "linesa",
                                   "linesb",
                                   "linesc",
                                   "linesd",
                                   "look-at",
                                   "lucifer-cannon",
                                   "merge",
                                   "minigun",
                                   "mining",
                                   "missile-swarm",
                                   "rank1",
                                   "rank2",
                                   "rank3",
                                   "reticule",
                                   "save",
                                   "select",
                                   "select-frame",
                                   "sentry-gun",
                                   "shaking-hands",
                                   "shield",
                                   "tesla-turret",
                                   "thrusters",
                                   "tinker",
                                   "triple-block",
                                   "turret",
                                   "vanilla-body",
                                   "vortex",
                                   "winged-shield"})
        paths.push_back("data/textures/icons/" + icon + ".png");
    return paths;
}

} // namespace

// Sends each manifest entry to the check for its kind and expects an empty answer. The loop goes
// on after a failure, so one run reports all faulty files, each with its path from the trace.
TEST_F(AssetFiles, EachFileOpensInItsFormat)
{
    const Manifest listed = manifest();
    for (const AssetEntry& entry : listed.entries())
    {
        SCOPED_TRACE(entry.path);
        std::string problem;
        if (entry.kind == "texture" || entry.kind == "icon" || entry.kind == "window-icon" || entry.kind == "sheet")
            problem = imageProblem(entry);
        else if (entry.kind == "sound")
            problem = soundProblem(entry);
        else if (entry.kind == "music")
            problem = musicProblem(entry);
        else if (entry.kind == "font")
            problem = fontProblem(fonts, entry);
        else if (entry.kind == "license")
            problem = std::filesystem::file_size(root / entry.path) > 0 ? "" : "is empty";
        else
            problem = "is of the unknown kind " + entry.kind;
        EXPECT_EQ(problem, "");
    }
}

// Looks up every wanted name, then compares the totals by kind. The lookups find names that are
// missing; the totals find entries that the lists above do not know.
TEST(AssetManifest, HoldsEveryNameTheGameLoads)
{
    const Manifest listed = manifest();
    std::vector<std::string> wanted = texturePaths();
    const std::vector<std::string> sounds = soundPaths();
    wanted.insert(wanted.end(), sounds.begin(), sounds.end());
    // Names of other kinds, which neither list covers and no total counts.
    wanted.insert(wanted.end(), {"data/fonts/Xolonium.ttf", "data/fonts/Arial.ttf", "Ildermoor/icon.ico"});
    for (const std::string& path : wanted)
        EXPECT_NE(listed.find(path), nullptr) << path;

    EXPECT_EQ(listed.ofKind("texture").size(), 91u);
    EXPECT_EQ(listed.ofKind("icon").size(), 62u);
    EXPECT_EQ(listed.ofKind("sound").size(), 120u);
    std::map<std::string, int> tracksPerList;
    // The list is the part of the name before the slash: "menu/far_harbour" counts for "menu". A
    // new key starts at 0.
    for (const AssetEntry& track : listed.ofKind("music"))
        ++tracksPerList[track.name().substr(0, track.name().find('/'))];
    // Must come before the loop below, whose [] would add a missing list with a count of 0 and so
    // hide it from this check.
    EXPECT_EQ(tracksPerList.size(), 3u);
    for (const std::string list : {"menu", "background", "action"})
    {
        SCOPED_TRACE(list);
        EXPECT_GE(tracksPerList[list], 2);
        EXPECT_LE(tracksPerList[list], 3);
    }
}

// Looks for fixed phrases about the sources and licences first, then for the path of each file
// that was taken from elsewhere.
TEST(AssetLicenses, NameTheSourceAndLicenceOfEveryTakenFile)
{
    const std::string licenses = contentsOf(root / "data/LICENSES");
    EXPECT_NE(licenses.find("npm package @iconify-json/game-icons 1.2.4"), std::string::npos);
    EXPECT_NE(licenses.find("Licence: CC BY 3.0"), std::string::npos);
    EXPECT_NE(licenses.find("Debian package fonts-dejavu-core"), std::string::npos);
    EXPECT_NE(licenses.find("Debian package fonts-liberation2"), std::string::npos);
    EXPECT_NE(licenses.find("full text in data/fonts/Xolonium.license.txt"), std::string::npos);
    const Manifest listed = manifest();
    for (const AssetEntry& entry : listed.entries())
    {
        // Fonts count as taken, and so do icons unless their first source word is "drawn". An icon
        // with no source at all counts as taken too; empty() is tested first because front() needs
        // an element.
        const bool taken =
            (entry.kind == "icon" && (entry.source.empty() || entry.source.front() != "drawn")) || entry.kind == "font";
        if (taken)
        {
            // The two spaces match the indent of a listed file, so a path that appears within
            // running text does not count unless indented alike.
            EXPECT_NE(licenses.find("  " + entry.path), std::string::npos) << entry.path;
        }
    }
    // An icon whose file name differs from its source name: the list must give both.
    EXPECT_NE(licenses.find("data/textures/icons/beam.png  <- ringed-beam"), std::string::npos);
    EXPECT_EQ(licenses.find("select-frame.png  <-"), std::string::npos); // drawn here, not taken
}

// Runs the generator into a temporary folder and compares each manifest file there with the one in
// the repository. Anything in the output that varies between runs, such as a time or an unseeded
// random value, would show up here.
TEST(AssetGenerator, ASecondRunWritesTheSameBytes)
{
    // The process id keeps test runs at the same time out of each other's folder.
    const std::filesystem::path output =
        std::filesystem::temp_directory_path() / ("vantrel-asset-rerun-" + std::to_string(getpid()));
    // Clears what an earlier run with the same id may have left, since old files could pass for
    // new ones.
    std::filesystem::remove_all(output);
    // Stops here if the generator fails, as comparing its files would only add noise.
    ASSERT_EQ(runProgram({VANTREL_ASSET_GENERATOR, "--output", output.string(), root.string()}), 0);
    const Manifest listed = manifest();
    for (const AssetEntry& entry : listed.entries())
    {
        SCOPED_TRACE(entry.path);
        // Compared inside EXPECT_TRUE so that a mismatch does not print the binary contents of
        // both files.
        EXPECT_TRUE(contentsOf(root / entry.path) == contentsOf(output / entry.path));
    }
    std::filesystem::remove_all(output);
}
