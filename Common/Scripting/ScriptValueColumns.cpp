/*
 * Stores a script value in a table row under a kind column and one value column, reads it back,
 * and prints it to a stream. Writing takes the kind number from the variant's index and reading
 * switches on it, so the two must agree on the order of the kinds.
 */
#include "ScriptValueColumns.h"

#include "ScriptTypeRegistry.h"

#include <ostream>
#include <type_traits>

// With the prefix "val_0", the double 2.5 sets "val_0type" to 2 and "val_0typed" to 2.5.
void writeScriptValue(const ScriptValue& value, DataTable::Row& row, const std::string& prefix)
{
    row.set<char>(prefix + "type", char(value.index()));
    std::visit(
        [&](const auto& content)
        {
            using Kind = std::decay_t<decltype(content)>;
            // A user object or nil matches no branch, so the kind column alone records it.
            if constexpr (std::is_same_v<Kind, int>)
                row.set<int>(prefix + "typei", content);
            else if constexpr (std::is_same_v<Kind, unsigned int>)
                row.set<unsigned int>(prefix + "typeui", content);
            else if constexpr (std::is_same_v<Kind, double>)
                row.set<double>(prefix + "typed", content);
            else if constexpr (std::is_same_v<Kind, std::string>)
                row.set<std::string>(prefix + "types", content);
        },
        value);
}

void readScriptValue(ScriptValue& value, const DataTable::Row& row, const std::string& prefix)
{
    // The kind picks the one value column that is looked at; what the row holds in the others is
    // ignored.
    switch (row.get<char>(prefix + "type", 0))
    {
    case 0:
        value = row.get<int>(prefix + "typei", 0);
        break;
    case 1:
        value = row.get<unsigned int>(prefix + "typeui", 0u);
        break;
    case 2:
        value = row.get<double>(prefix + "typed", 0.0);
        break;
    case 3:
        value = row.get<std::string>(prefix + "types", std::string());
        break;
    case 4:
        value = ScriptValue();
        break;
    default:
        break;
    }
}

std::ostream& operator<<(std::ostream& stream, const ScriptValue& value)
{
    std::visit(
        [&stream](const auto& content)
        {
            using Kind = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<Kind, std::string>)
                stream << '"' << content << '"';
            else if constexpr (std::is_same_v<Kind, UserObject*>)
            {
                if (content == nullptr)
                    stream << "nil";
                else
                    getScriptTypeInfo(*content); // checked like every value; an object has no text
            }
            else
                stream << content;
        },
        value);
    return stream;
}
