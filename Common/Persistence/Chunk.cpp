/*
 * Writes and reads a tree of byte blocks by recursion: a chunk handles its 12-byte header and its
 * data, then hands the same stream to its children in order. No child count is stored; reading
 * derives from the kept size how many bytes belong to children and stops when their sizes have
 * used them up. The file functions wrap this in repair, logging and secure replacement.
 */
#include "Chunk.h"

#include "CheckedInputFile.h"
#include "IoLog.h"
#include "SecureFileAccess.h"
#include "Utilities/Logger.h"
#include "ValueEncoding.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace
{

constexpr uint32_t headerSize = 12;

// Says why the input stopped, once, after a record's header and data.
void checkInput(const std::istream& in)
{
    // A read cut short sets both eofbit and failbit, so eof has to be tested first to get its own
    // message.
    if (in.eof())
        throw std::out_of_range("Unexpected end of file");
    if (in.fail())
        throw std::out_of_range("An error occurred reading the file");
}

} // namespace

Chunk::Chunk(int32_t id) : id(id)
{
}

// Five data bytes give a size of 17; children are added to it later by addChild.
Chunk::Chunk(int32_t id, const DataStream& data)
    : id(id), size(headerSize + uint32_t(data.getBuffer().size())), data(data)
{
}

Chunk::Chunk(std::istream& in)
{
    read(in);
}

void Chunk::write(std::ostream& out) const
{
    const StreamBytes bytes = data.getBuffer();
    DataStream header;
    header << id << size << uint32_t(bytes.size());
    out.write(header.getBuffer().data(), std::streamsize(headerSize));
    if (!bytes.empty())
        out.write(bytes.data(), std::streamsize(bytes.size()));
    for (const std::unique_ptr<Chunk>& child : children)
        child->write(out);
}

void Chunk::read(std::istream& in)
{
    readAtDepth(in, 1);
}

void Chunk::readAtDepth(std::istream& in, int32_t depth)
{
    // A header cut short is never used.
    std::array<char, headerSize> headerBytes;
    in.read(headerBytes.data(), headerSize);
    checkInput(in);
    if (depth > maximumNesting)
        throw std::out_of_range("Chunks are nested more than " + std::to_string(maximumNesting) + " levels deep");
    DataStream header;
    header.write(headerBytes.data(), headerSize);
    int32_t length = 0;
    header >> id >> size >> length;
    if (length > 0)
        readData(in, length);
    // The header's check ran before the data was read, so a record that ends inside its data is
    // caught here.
    checkInput(in);

    // With size 40 and length 8, 20 bytes are left for children; one child of size 20 brings this
    // to 0 and ends the loop. A leaf starts at 0.
    auto remaining = int32_t(size - headerSize - uint32_t(length));
    while (remaining > 0)
    {
        auto child = std::make_unique<Chunk>(0);
        child->readAtDepth(in, depth + 1);
        remaining = int32_t(uint32_t(remaining) - child->size); // wraps like the int32 it is
        children.push_back(std::move(child));
    }
}

void Chunk::readData(std::istream& in, int32_t length)
{
    // Piece by piece, so that a damaged length cannot reserve more memory than the file holds.
    std::array<char, 65536> piece;
    for (int32_t left = length; left > 0 && in.good();)
    {
        const auto wanted = std::min<int32_t>(left, int32_t(piece.size()));
        in.read(piece.data(), wanted);
        data.write(piece.data(), uint32_t(in.gcount()));
        // Subtracting the wanted count is enough: a short read also clears good(), which ends the
        // loop, and the caller's checkInput reports it.
        left -= wanted;
    }
}

void Chunk::addChild(std::unique_ptr<Chunk> child)
{
    // The size must be taken before the move empties the pointer, and child must not be null.
    // Chunks above this one are not updated.
    size += child->size;
    children.push_back(std::move(child));
}

Chunk* Chunk::findChild(int32_t childId)
{
    return const_cast<Chunk*>(std::as_const(*this).findChild(childId));
}

const Chunk* Chunk::findChild(int32_t childId) const
{
    const auto found = std::find_if(children.begin(), children.end(),
                                    [childId](const std::unique_ptr<Chunk>& child) { return child->id == childId; });
    return found == children.end() ? nullptr : found->get();
}

void Chunk::saveToFile(const boost::filesystem::path& path) const
{
    logIo("writing Chunk to file: " + quotedPath(path));
    writeFileSecurely(path, std::ios::binary, [this](std::ostream& file) { write(file); });
}

int Chunk::loadFromFile(const boost::filesystem::path& path)
{
    // The repair has to come first, since an interrupted save may need it before the file can be
    // found at path.
    if (!existsAfterRepair(path))
        return 1;
    logIo("loading Chunk from file: " + quotedPath(path));
    readFileSecurely(path, anyFileSize, [this](CheckedInputFile& file) { read(file.getStream()); });
    return 0;
}

std::vector<std::string> Chunk::describe() const
{
    std::vector<std::string> texts;
    describeAtDepth(0, texts);
    return texts;
}

void Chunk::describeAtDepth(int32_t depth, std::vector<std::string>& texts) const
{
    // The id is shown unsigned, so -1 appears as 4294967295.
    texts.push_back(std::string(size_t(depth), '\t') + "[" + std::to_string(uint32_t(id)) + "], " +
                    std::to_string(size) + " byte, " + std::to_string(data.getBuffer().size()) + " byte");
    for (const std::unique_ptr<Chunk>& child : children)
        child->describeAtDepth(depth + 1, texts);
}
