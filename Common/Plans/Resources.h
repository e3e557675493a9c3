// An amount of each of the seven materials: what a player owns, what a mail
// carries, what a block or a plan is worth.
//
// Entry i is the amount of material tier i. Every constructor except copying
// makes exactly seven entries; only reading the stream form can give another
// count (the count stored), and adding or subtracting a longer value grows
// this one to its count. Amounts may be negative.
//
// A plain value: copy it freely; one thread at a time per object.
#pragma once

#include "Persistence/DataTable.h"
#include "Persistence/Serializable.h"
#include "Plans/Material.h"

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <vector>

class Resources : public Serializable
{
public:
    static constexpr size_t materialCount = 7;

    // Seven zero amounts.
    Resources();
    // The values in tier order, cut or padded with zeros to seven entries.
    Resources(std::initializer_list<int32_t> values);
    explicit Resources(const std::vector<int32_t>& values);

    // Seven zero amounts again, whatever the count was.
    void reset();

    // No bounds check: the index must lie below the count.
    int32_t& operator[](int index) { return amounts[size_t(index)]; }
    int32_t operator[](int index) const { return amounts[size_t(index)]; }
    int32_t& operator[](const Material& material) { return amounts[size_t(material.tier)]; }
    int32_t operator[](const Material& material) const { return amounts[size_t(material.tier)]; }

    const std::vector<int32_t>& getAmounts() const { return amounts; }

    // Grow this value to the other's count first, then add or subtract entry by entry.
    Resources& operator+=(const Resources& other);
    Resources& operator-=(const Resources& other);

    // Every amount times the factor in double precision, truncated toward zero.
    Resources operator*(double factor) const;

    // Same count and the same amounts.
    bool operator==(const Resources& other) const { return amounts == other.amounts; }

    // The sum of all amounts (32-bit arithmetic).
    int32_t total() const;
    // Sets every negative amount to 0.
    void clampNegative();

    // uint32 count, then the int32 amounts. The reader keeps the stored count.
    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    // The int columns "resources0" .. "resources<count - 1>" of one table row.
    // Saving creates a missing column (0 in its other rows). Loading fills only
    // the entries this value has, with 0 where the table lacks the column.
    // A column of that name but another element type throws std::bad_cast.
    virtual void saveToTable(const DataTable::Row& row) const;
    virtual void loadFromTable(const DataTable::Row& row);

private:
    void growTo(size_t count);

    std::vector<int32_t> amounts;
};

Resources operator+(const Resources& left, const Resources& right);
Resources operator-(const Resources& left, const Resources& right);

// "150 Iron, 20 Devoriv": the positive amounts of the seven tiers in tier
// order, each with the material's name; nothing when no amount is positive.
// Missing entries count as 0.
std::ostream& operator<<(std::ostream& stream, const Resources& resources);
