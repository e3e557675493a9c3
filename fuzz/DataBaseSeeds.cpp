// Writes valid database files into the folder given as the only argument:
// the seed corpus of DataBaseFuzz. Between them they hold every column type,
// keyed and unkeyed tables, and tables with and without rows.

#include "Persistence/DataBase.h"

#include <boost/filesystem/path.hpp>
#include <iostream>
#include <utility>

namespace fs = boost::filesystem;

namespace
{

// One column per element type, named after its id, over two rows: the value
// a new cell gets, then the value-initialised one (a zero quaternion, say).
template <size_t... TypeIds> void fillEveryType(DataTable& table, std::index_sequence<TypeIds...>)
{
    const DataTable::Row first = table.newRow();
    const DataTable::Row second = table.newRow();
    (first.set("type " + std::to_string(TypeIds), defaultColumnValue<ColumnElementType<TypeIds>>()), ...);
    (second.set("type " + std::to_string(TypeIds), ColumnElementType<TypeIds>()), ...);
}

void saveEmpty(const fs::path& folder)
{
    DataBase database;
    database.save(folder / "empty.db");
}

void saveEveryType(const fs::path& folder)
{
    DataBase database;
    database.version = gameVersion();
    fillEveryType(*database.createTable("types"), std::make_index_sequence<size_t(columnTypeCount)>());
    database.createTable("no rows");
    database.save(folder / "types.db");
}

void saveKeyed(const fs::path& folder)
{
    DataBase database;
    DataTable* crew = database.createTable("crew", columnTypeId<std::string>);
    crew->newRow(std::string("Mara")).set("level", 3);
    crew->newRow(std::string("Ilo")).set("level", 5);
    DataTable* sectors = database.createTable("sectors", columnTypeId<glm::ivec2>);
    sectors->newRow(glm::ivec2(4, -2)).set("name", "Home");
    DataTable* values = database.createTable("values", columnTypeId<int>);
    for (int key : {7, -1, 3})
        values->newRow(key).set("value", double(key) / 3);
    database.save(folder / "keyed.db");
}

} // namespace

int main(int argumentCount, char** arguments)
{
    if (argumentCount != 2)
    {
        std::cerr << "usage: DataBaseSeeds <corpus folder>\n";
        return 2;
    }
    const fs::path folder = arguments[1];
    saveEmpty(folder);
    saveEveryType(folder);
    saveKeyed(folder);
    return 0;
}
