/*
 * Writes script values to a stream as a tag byte followed by the payload. Plain values, tables and
 * user objects take separate branches, and the entries of a table are written in the same tagged
 * form, so the recursion follows the nesting of the data.
 */
#include "ScriptValueEncoding.h"

#include "Persistence/Serializable.h"
#include "ScriptTypeRegistry.h"
#include "Utilities/Format.h"

#include <stdexcept>

namespace
{

// Values 0 to 3 equal the ScriptValue index, and the reader switches on the same numbers, so
// existing ones must keep their meaning.
enum class Tag : char
{
    integer = 0,
    unsignedInteger = 1,
    number = 2,
    text = 3,
    nil = 4,
    table = 5,
    userObject = 6,
};

IOutDataStream& operator<<(IOutDataStream& stream, Tag tag)
{
    return stream << char(tag);
}

void writePlainValue(IOutDataStream& stream, const ScriptValue& value)
{
    switch (value.index())
    {
    case 0:
        stream << Tag::integer << std::get<int>(value);
        break;
    case 1:
        stream << Tag::unsignedInteger << std::get<unsigned int>(value);
        break;
    case 2:
        stream << Tag::number << std::get<double>(value);
        break;
    case 3:
        stream << Tag::text << std::get<std::string>(value);
        break;
    // Kind 4 is nil or an object; serializeLuaValue picks the tag.
    default:
        serializeLuaValue(stream, std::get<UserObject*>(value));
        break;
    }
}

} // namespace

IOutDataStream& operator<<(IOutDataStream& stream, const ScriptTableValue& value)
{
    if (value.isTable())
        stream << Tag::table << value.table();
    else
        writePlainValue(stream, value.plain());
    return stream;
}

void serializeLuaValue(IOutDataStream& stream, const UserObject* object)
{
    if (object == nullptr)
    {
        stream << Tag::nil;
        return;
    }
    // Checked before the tag goes out, so a refusal leaves no partial object in the stream.
    const auto* serializable = dynamic_cast<const Serializable*>(object);
    if (serializable == nullptr)
        throw std::runtime_error(ut::format("type %s is not serializable", getScriptTypeName(*object)));
    stream << Tag::userObject << getScriptTypeId(*object);
    serializable->serialize(stream);
}
