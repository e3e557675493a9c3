// A tree of tagged byte blocks, saved as one chunk file.
//
// Each chunk has an id chosen by its user, its own bytes and any number of
// children. In a file a chunk is its record: id (int32), size (uint32: 12 +
// data length + the sizes of all children), data length (uint32), the data,
// then the children's records; all little-endian, with no file header.
//
// `size` is kept, not recomputed: the constructors set it and addChild adds
// the child's size of that moment. A tree is therefore built bottom-up, and
// bytes appended to a chunk's data later are not counted.
//
// Not thread-safe: one user at a time, and no two saves of one path at once.
#pragma once

#include "DataStream.h"

#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Chunk
{
public:
    // Deeper records are refused when reading, so a damaged file cannot exhaust the stack.
    static constexpr int32_t maximumNesting = 256;

    explicit Chunk(int32_t id);
    // The data is a copy of the stream, positions included.
    Chunk(int32_t id, const DataStream& data);
    // Reads one record with all its children.
    explicit Chunk(std::istream& in);

    // Writes the record and all child records.
    void write(std::ostream& out) const;
    // Reads one record with its children: id and size are replaced, data and
    // children are appended to what the chunk holds. Throws std::out_of_range
    // "Unexpected end of file" when the input ends inside a record, "An error
    // occurred reading the file" when it fails otherwise.
    void read(std::istream& in);

    void addChild(std::unique_ptr<Chunk> child);
    // The first direct child with the id; nullptr when there is none.
    Chunk* findChild(int32_t childId);
    const Chunk* findChild(int32_t childId) const;

    // Logs "writing Chunk to file: " and rewrites the file through FileSecurer.
    // A failed write throws and leaves the previous file in place.
    void saveToFile(const boost::filesystem::path& path) const;
    // Repairs an interrupted save, then returns 1 when the file does not exist
    // (nothing read, nothing logged), or reads the file into this (freshly
    // constructed) chunk and returns 0.
    int loadFromFile(const boost::filesystem::path& path);

    // One text per chunk in tree order, for debugging: a tab per nesting level,
    // then "[id], size byte, data length byte".
    std::vector<std::string> describe() const;

    int32_t getId() const { return id; }
    uint32_t getSize() const { return size; }
    DataStream& getData() { return data; }
    const DataStream& getData() const { return data; }
    const std::vector<std::unique_ptr<Chunk>>& getChildren() const { return children; }

private:
    void readAtDepth(std::istream& in, int32_t depth);
    void readData(std::istream& in, int32_t length);
    void describeAtDepth(int32_t depth, std::vector<std::string>& texts) const;

    int32_t id = 0;
    uint32_t size = 12;
    DataStream data;
    std::vector<std::unique_ptr<Chunk>> children;
};
