// A set of named tables saved together as one file. Records that are more
// than a plain byte sequence (script values, a player's data, craft styles)
// write themselves as rows of such tables; every table knows the database
// that made it, so that sibling tables find each other.
//
// Byte form: the version, the table count (uint32), then per table in name
// order its name and its DataTable form. File form: one chunk file whose root
// chunk has id 0, no children and the byte form as its data, rewritten through
// FileSecurer. Saving and loading log nothing.
//
// The tables are owned here; the pointers handed out stay valid until the
// database is destroyed or deserialize or load replaces its tables. Not
// locked: a database lives as a local object of its user.
#pragma once

#include "DataTable.h"
#include "Serializable.h"
#include "Version.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

class DataBase final : public Serializable
{
public:
    DataBase();
    ~DataBase() override;

    // Tables point back at their database, so a database is never copied.
    DataBase(const DataBase&) = delete;
    DataBase& operator=(const DataBase&) = delete;

    // nullptr when there is no table of that name.
    DataTable* findTable(const std::string& name) const;
    // Throws std::runtime_error "table <name> doesn't exist".
    DataTable* getTable(const std::string& name) const;
    // A new table without keys; throws std::runtime_error "table <name> exists
    // already" when the name is taken.
    DataTable* createTable(const std::string& name);
    // A new keyed table whose key column has the column type id; the same error
    // for a taken name, "unknown data type" for an unknown id.
    DataTable* createTable(const std::string& name, int32_t keyTypeId);
    // The existing table whatever its keys, else a new one as createTable makes it.
    DataTable* getOrCreateTable(const std::string& name);
    DataTable* getOrCreateTable(const std::string& name, int32_t keyTypeId);

    void serialize(IOutDataStream& stream) const override;
    // Replaces version and tables. Of two tables with one name the first stays;
    // the second is still read, so the stream stays in step. A damaged stream
    // throws and leaves the tables read before it.
    void deserialize(IInDataStream& stream) override;

    // Writes the file form. A failed write throws std::runtime_error and
    // leaves the previous file in place.
    void save(const boost::filesystem::path& path) const;
    // Repairs an interrupted save first; then 1 when the file does not exist
    // (nothing changes), else 0 once it is read. A damaged file throws and
    // leaves version and tables as they were.
    int load(const boost::filesystem::path& path);
    // One text file per table, DataTable::print's text and one more line end,
    // named like the table inside the existing folder. Tables whose name is no
    // plain file name (empty, ".", "..", or with a path separator), and files
    // that cannot be opened, are skipped. A table whose text would pass 1 GiB
    // is skipped too, with a line in the log naming it.
    void exportText(const boost::filesystem::path& folder) const;

    // Written ahead of the tables; default-constructed, and not checked on loading.
    Version version;

private:
    DataTable* insertTable(const std::string& name, std::shared_ptr<DataTable> table);
    // The table count and the tables of the byte form, owned by this database.
    void readTables(IInDataStream& stream, std::map<std::string, std::shared_ptr<DataTable>>& into);

    std::map<std::string, std::shared_ptr<DataTable>> tables;
};
