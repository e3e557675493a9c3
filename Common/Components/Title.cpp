/*
 * Holds one string and moves it through stream, table and replication. The full and the update
 * form share one layout, so the update pair forwards to the full pair and the two cannot drift
 * apart.
 */
#include "Title.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Replication.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"

namespace cp
{

Title::Title(Entity* owner) : BaseComponent(owner, componentType)
{
}

void Title::serialize(IOutDataStream& stream) const
{
    stream << title;
}

void Title::deserialize(IInDataStream& stream)
{
    // Read into a local first, so a read that throws leaves the old title in place.
    std::string read;
    stream >> read;
    title = std::move(read);
}

void Title::serializeUpdate(IOutDataStream& stream) const
{
    serialize(stream);
}

void Title::deserializeUpdate(IInDataStream& stream)
{
    deserialize(stream);
}

void Title::saveToTable(DataTable& table) const
{
    table.set("title", title);
}

void Title::loadFromTable(const DataTable& table)
{
    title = table.get("title", std::string());
}

BaseComponent* Title::clone() const
{
    return new Title(*this);
}

void Title::setTitle(const std::string& value)
{
    title = value;
    // Sent after the assignment, so the component already holds the new title when it is
    // announced; an equal title is announced too.
    sendComponentUpdate(this, true);
}

Title& Title::operator=(const std::string& value)
{
    setTitle(value);
    return *this;
}

} // namespace cp

const cp::ComponentRegistrar<cp::Title> titleInFactory(cp::ComponentType::Title);
