#include "Utilities/CityHash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One row of the reference file: the input and the nine expected values.
struct ReferenceRow
{
    std::string label;
    std::vector<char> input;
    uint32_t city32 = 0;
    uint64_t city64 = 0;
    uint64_t city64Seed0 = 0;
    uint64_t city64SeedK2 = 0;
    uint64_t city64Seeds12 = 0;
    city::Uint128 city128;
    city::Uint128 city128Seed34;
};

// The 1024-byte buffer from which the reference file's 'buf' rows take their
// input: the top byte of each step of a 64-bit linear congruential sequence.
std::vector<char> referenceBuffer()
{
    std::vector<char> buffer(1024);
    uint64_t x = 0x9E3779B97F4A7C15ULL;
    for (char& byte : buffer)
    {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        byte = static_cast<char>(x >> 56);
    }
    return buffer;
}

// "OFFSET+LEN" into the bytes of the buffer, or a quoted text into its bytes.
std::vector<char> parseInput(const std::string& kind, const std::string& input)
{
    if (kind == "text")
        return std::vector<char>(input.begin() + 1, input.end() - 1);
    static const std::vector<char> buffer = referenceBuffer();
    const std::size_t plus = input.find('+');
    const std::size_t offset = std::stoul(input.substr(0, plus));
    const std::size_t length = std::stoul(input.substr(plus + 1));
    return std::vector<char>(buffer.begin() + offset, buffer.begin() + offset + length);
}

uint64_t hex(const std::string& text)
{
    return std::stoull(text, nullptr, 16);
}

std::vector<ReferenceRow> readReferenceRows()
{
    std::ifstream file(std::string(VANTREL_SOURCE_DIR) + "/Common/Utilities/tests/cityhash-1.1-vectors.tsv");
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(file, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');)
            fields.push_back(field);
        if (fields.size() != 11)
        {
            ADD_FAILURE() << "malformed row: " << line;
            continue;
        }
        ReferenceRow row;
        row.label = fields[0] + " " + fields[1];
        row.input = parseInput(fields[0], fields[1]);
        row.city32 = static_cast<uint32_t>(hex(fields[2]));
        row.city64 = hex(fields[3]);
        row.city64Seed0 = hex(fields[4]);
        row.city64SeedK2 = hex(fields[5]);
        row.city64Seeds12 = hex(fields[6]);
        row.city128 = {hex(fields[7]), hex(fields[8])};
        row.city128Seed34 = {hex(fields[9]), hex(fields[10])};
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

TEST(CityHash, MatchesEveryPublishedReferenceValue)
{
    const std::vector<ReferenceRow> rows = readReferenceRows();
    ASSERT_GT(rows.size(), 300u) << "reference file missing or truncated";

    for (const ReferenceRow& row : rows)
    {
        SCOPED_TRACE(row.label);
        // Each input lies in a block of its own size, so that the sanitizer
        // reports any read past its end.
        const char* bytes = row.input.data();
        const std::size_t length = row.input.size();

        EXPECT_EQ(city::CityHash32(bytes, length), row.city32);
        EXPECT_EQ(city::CityHash64(bytes, length), row.city64);
        EXPECT_EQ(city::CityHash64WithSeed(bytes, length, 0), row.city64Seed0);
        EXPECT_EQ(city::CityHash64WithSeed(bytes, length, 0x9ae16a3b2f90404fULL), row.city64SeedK2);
        EXPECT_EQ(city::CityHash64WithSeeds(bytes, length, 1, 2), row.city64Seeds12);
        const city::Uint128 hash128 = city::CityHash128(bytes, length);
        EXPECT_EQ(hash128.low, row.city128.low);
        EXPECT_EQ(hash128.high, row.city128.high);
        const city::Uint128 seeded128 = city::CityHash128WithSeed(bytes, length, {3, 4});
        EXPECT_EQ(seeded128.low, row.city128Seed34.low);
        EXPECT_EQ(seeded128.high, row.city128Seed34.high);
    }
}
