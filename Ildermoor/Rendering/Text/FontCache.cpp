#include "FontCache.h"

#include "Font.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/ConsoleLog.h"

#include <algorithm>
#include <boost/filesystem/path.hpp>
#include <ostream>

namespace
{

int64_t fontCacheKey(const std::string& name, int size, bool bold)
{
    DataStream stream;
    stream << name << int32_t(size) << bold;
    return hashDataStream(stream, 0).value;
}

boost::filesystem::path fontFilePath(const std::string& name)
{
    const boost::filesystem::path fonts = boost::filesystem::path("data") / "fonts";
    for (const boost::filesystem::path& candidate : {fonts / (name + ".ttf"), fonts / (name + ".otf")})
        if (fileExists(candidate))
            return candidate;
    return boost::filesystem::path("data") / (name + ".otf");
}

} // namespace

std::unordered_map<int64_t, std::shared_ptr<Font>>& FontCache::getTable()
{
    static std::unordered_map<int64_t, std::shared_ptr<Font>> fonts;
    return fonts;
}

Font* FontCache::getFont(const std::string& name, int size, bool bold)
{
    std::shared_ptr<Font>& font = getTable()[fontCacheKey(name, size, bold)];
    if (font != nullptr)
        return font.get();
    const int servedSize = std::clamp(size, minimumFontSize, maximumFontSize);
    if (servedSize == size)
    {
        font = std::make_shared<Font>(fontFilePath(name), size, bold);
        return font.get();
    }
    // The size's own entry shares the font in range, so the line is written once.
    consoleLog << "font size " << size << " out of range " << minimumFontSize << " to " << maximumFontSize << ": using "
               << servedSize << std::endl;
    getFont(name, servedSize, bold);
    font = getTable()[fontCacheKey(name, servedSize, bold)];
    return font.get();
}

int FontCache::getGlyphAdvance(const std::string& fontName, int character, int size, bool bold)
{
    return int(getFont(fontName, size, bold)->getGlyph(character).advance);
}

void FontCache::clear()
{
    getTable().clear();
}
