// The set of the keys in a table's key column, so that a keyed new row checks
// for a duplicate in constant time instead of walking the whole column.
//
// The table owns it through BaseKeyIndex and rebuilds it from the key column
// whenever that column is replaced; between rebuilds every key appended to
// the column is added here too. Not locked, like its table.
#pragma once

#include "ColumnValueHash.h"

#include <unordered_set>
#include <vector>

class BaseKeyIndex
{
public:
    virtual ~BaseKeyIndex() = default;
};

template <typename T> class KeyIndex final : public BaseKeyIndex
{
public:
    explicit KeyIndex(const std::vector<T>& keys) : keys(keys.begin(), keys.end()) {}

    bool contains(const T& key) const { return keys.find(key) != keys.end(); }
    void add(const T& key) { keys.insert(key); }

private:
    std::unordered_set<T, ColumnValueHash<T>> keys;
};
