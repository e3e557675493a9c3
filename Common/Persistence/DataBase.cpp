#include "DataBase.h"

#include "CheckedInputFile.h"
#include "Chunk.h"
#include "DataStream.h"
#include "SecureFileAccess.h"
#include "Utilities/Logger.h"
#include "ValueEncoding.h"

#include <fstream>
#include <stdexcept>

namespace
{

// The root chunk of a database file.
constexpr int32_t rootChunkId = 0;

// A table whose text would be larger is not exported: a small hostile file
// (thousands of columns, one of them very long) would otherwise fill the disk.
constexpr uint64_t maximumExportedBytes = uint64_t(1) << 30;

// A name that stays inside the folder it is joined to.
bool isPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

} // namespace

DataBase::DataBase() = default;
DataBase::~DataBase() = default;

DataTable* DataBase::findTable(const std::string& name) const
{
    const auto found = tables.find(name);
    return found == tables.end() ? nullptr : found->second.get();
}

DataTable* DataBase::getTable(const std::string& name) const
{
    DataTable* table = findTable(name);
    if (!table)
        throw std::runtime_error("table " + name + " doesn't exist");
    return table;
}

DataTable* DataBase::createTable(const std::string& name)
{
    if (findTable(name))
        throw std::runtime_error("table " + name + " exists already");
    return insertTable(name, std::make_shared<DataTable>(this));
}

DataTable* DataBase::createTable(const std::string& name, int32_t keyTypeId)
{
    if (findTable(name))
        throw std::runtime_error("table " + name + " exists already");
    return insertTable(name, std::make_shared<DataTable>(this, keyTypeId));
}

DataTable* DataBase::getOrCreateTable(const std::string& name)
{
    DataTable* table = findTable(name);
    return table ? table : createTable(name);
}

DataTable* DataBase::getOrCreateTable(const std::string& name, int32_t keyTypeId)
{
    DataTable* table = findTable(name);
    return table ? table : createTable(name, keyTypeId);
}

DataTable* DataBase::insertTable(const std::string& name, std::shared_ptr<DataTable> table)
{
    return tables.emplace(name, std::move(table)).first->second.get();
}

void DataBase::serialize(IOutDataStream& stream) const
{
    stream << version << uint32_t(tables.size());
    for (const auto& [name, table] : tables)
        stream << name << *table;
}

void DataBase::deserialize(IInDataStream& stream)
{
    stream >> version;
    tables.clear();
    readTables(stream, tables);
}

void DataBase::readTables(IInDataStream& stream, std::map<std::string, std::shared_ptr<DataTable>>& into)
{
    uint32_t count = 0;
    stream >> count;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string name;
        stream >> name;
        auto table = std::make_shared<DataTable>(this);
        stream >> *table;
        into.emplace(std::move(name), std::move(table)); // a repeated name keeps the first table
    }
}

void DataBase::save(const boost::filesystem::path& path) const
{
    DataStream bytes;
    serialize(bytes);
    const Chunk root(rootChunkId, bytes);
    writeFileSecurely(path, std::ios::binary, [&root](std::ostream& file) { root.write(file); });
}

int DataBase::load(const boost::filesystem::path& path)
{
    if (!existsAfterRepair(path))
        return 1;
    Chunk root(rootChunkId);
    readFileSecurely(path, anyFileSize, [&root](CheckedInputFile& file) { root.read(file.getStream()); });
    // Neither the root's id nor any children are looked at.
    DataStream& bytes = root.getData();
    bytes.readPosition = 0;
    // Read aside, so that a damaged file leaves every table as it was.
    Version loadedVersion;
    std::map<std::string, std::shared_ptr<DataTable>> loadedTables;
    bytes >> loadedVersion;
    readTables(bytes, loadedTables);
    version = loadedVersion;
    tables.swap(loadedTables);
    return 0;
}

void DataBase::exportText(const boost::filesystem::path& folder) const
{
    for (const auto& [name, table] : tables)
    {
        // Names come from files too, and must not lead out of the folder.
        if (!isPlainFileName(name))
            continue;
        const uint64_t bytes = table->getPrintedSize() + 1; // and one more line end
        if (bytes > maximumExportedBytes)
        {
            Logger::getInstance().getStream() << "Not exporting table " << name << ": its text would take " << bytes
                                              << " bytes, more than 1 GiB" << std::endl;
            continue;
        }
        std::ofstream file((folder / name).string());
        if (!file)
            continue;
        table->print(file);
        file << std::endl;
    }
}
