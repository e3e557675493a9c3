#include "FontCache.h"

#include "Font.h"
#include "FontAtlasPool.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataStreamHash.h"
#include "Persistence/FileHelpers.h"
#include "Persistence/ValueEncoding.h"
#include "Utilities/ConsoleLog.h"

#include <algorithm>
#include <boost/filesystem/path.hpp>
#include <iterator>
#include <list>
#include <ostream>
#include <unordered_map>
#include <unordered_set>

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

int fontSizeInRange(int size)
{
    return std::clamp(size, minimumFontSize, maximumFontSize);
}

} // namespace

// The fonts from the most recently used on, found by key, and the sum of
// their atlases' bytes as last counted (at making and at each growth).
struct FontCache::Table
{
    struct Entry
    {
        int64_t key = 0;
        std::shared_ptr<Font> font;
        size_t atlasBytes = 0;
        // The frame that used the font last.
        uint64_t frame = 0;
    };

    std::list<Entry> byRecentUse;
    std::unordered_map<int64_t, std::list<Entry>::iterator> byKey;
    size_t atlasBytes = 0;
    // The keys of the sizes out of range that were written about.
    std::unordered_set<int64_t> sizesReported;
    // Counts the frames ended.
    uint64_t frame = 0;

    // The entry of the key made the most recently used, in this frame; null
    // when none.
    Entry* use(int64_t key)
    {
        const auto found = byKey.find(key);
        if (found == byKey.end())
            return nullptr;
        byRecentUse.splice(byRecentUse.begin(), byRecentUse, found->second);
        found->second->frame = frame;
        return &*found->second;
    }

    // Drops the least recently used fonts but the one kept (if any) until
    // the atlases take at most the limit; with sparing, only those that the
    // given frame did not use.
    void dropDownTo(size_t limit, const Font* kept, const uint64_t* sparedFrame)
    {
        for (auto entry = byRecentUse.end(); atlasBytes > limit && entry != byRecentUse.begin();)
        {
            entry = std::prev(entry);
            const bool spared = sparedFrame != nullptr && entry->frame == *sparedFrame;
            if (!spared && entry->font.get() != kept)
                entry = drop(entry);
        }
    }

    // Forgets the entry; its font goes unless a holder shares it, and no
    // longer reports its growth.
    std::list<Entry>::iterator drop(std::list<Entry>::iterator entry)
    {
        atlasBytes -= entry->atlasBytes;
        entry->font->setGrowthHook(nullptr);
        byKey.erase(entry->key);
        return byRecentUse.erase(entry);
    }
};

FontCache::Table& FontCache::getTable()
{
    static Table table;
    return table;
}

Font* FontCache::getFont(const std::string& name, int size, bool bold)
{
    return shareFont(name, size, bold).get();
}

std::shared_ptr<Font> FontCache::shareFont(const std::string& name, int size, bool bold)
{
    Table& table = getTable();
    const int servedSize = fontSizeInRange(size);
    if (servedSize != size && table.sizesReported.insert(fontCacheKey(name, size, bold)).second)
        consoleLog << "font size " << size << " out of range " << minimumFontSize << " to " << maximumFontSize
                   << ": using " << servedSize << std::endl;

    const int64_t key = fontCacheKey(name, servedSize, bold);
    if (const Table::Entry* entry = table.use(key))
        return entry->font;
    auto font = std::make_shared<Font>(fontFilePath(name), servedSize, bold);
    table.byRecentUse.push_front(Table::Entry{key, font, font->getAtlas().pixels.size(), table.frame});
    table.byKey[key] = table.byRecentUse.begin();
    table.atlasBytes += font->getAtlas().pixels.size();
    font->setGrowthHook([key] { noteGrowth(key); });
    dropLeastRecentlyUsed(*font);
    return font;
}

Font* FontCache::findFont(const std::string& name, int size, bool bold)
{
    const Table::Entry* entry = getTable().use(fontCacheKey(name, fontSizeInRange(size), bold));
    return entry != nullptr ? entry->font.get() : nullptr;
}

int FontCache::getGlyphAdvance(const std::string& fontName, int character, int size, bool bold)
{
    return int(getFont(fontName, size, bold)->getGlyph(character).advance);
}

void FontCache::clear()
{
    Table& table = getTable();
    while (!table.byRecentUse.empty())
        table.drop(table.byRecentUse.begin());
    table.sizesReported.clear();
    FontAtlasPool::clear();
}

void FontCache::endFrame()
{
    Table& table = getTable();
    // The fonts of the frame that ends stay: the next frame is likely to draw
    // them again. They may go as soon as that one makes or grows a font.
    table.dropDownTo(maximumAtlasBytes, nullptr, &table.frame);
    ++table.frame;
}

size_t FontCache::getAtlasBytes()
{
    return getTable().atlasBytes;
}

void FontCache::noteGrowth(int64_t key)
{
    Table& table = getTable();
    const auto found = table.byKey.find(key);
    if (found == table.byKey.end())
        return;
    Table::Entry& entry = *found->second;
    const size_t bytes = entry.font->getAtlas().pixels.size();
    table.atlasBytes = table.atlasBytes - entry.atlasBytes + bytes;
    entry.atlasBytes = bytes;
    dropLeastRecentlyUsed(*entry.font);
}

void FontCache::dropLeastRecentlyUsed(const Font& kept)
{
    Table& table = getTable();
    table.dropDownTo(maximumAtlasBytes, &kept, &table.frame);
    table.dropDownTo(maximumFrameAtlasBytes, &kept, nullptr);
}
