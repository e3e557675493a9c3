/*
 * Holds a string and routes its changes through one announcement, which goes to replication first
 * and to the local receivers second. The setter, the assignment and a differing stream read end
 * there, while a table load bypasses it.
 */
#include "Name.h"

#include "Components/ComponentRegistrar.h"
#include "Components/Replication.h"
#include "Persistence/DataTable.h"
#include "Persistence/ValueEncoding.h"

namespace cp
{

Name::Name(Entity* owner) : BaseComponent(owner, componentType)
{
}

Name::Name(const Name& other) : BaseComponent(other), name(other.name)
{
}

void Name::serialize(IOutDataStream& stream) const
{
    stream << name;
}

void Name::deserialize(IInDataStream& stream)
{
    // Read into a temporary so that the old name is still there to compare with; an equal one
    // causes no announcement.
    std::string read;
    stream >> read;
    if (read == name)
        return;
    name = std::move(read);
    announceChange();
}

void Name::saveToTable(DataTable& table) const
{
    table.set("name", name);
}

void Name::loadFromTable(const DataTable& table)
{
    name = table.get("name", std::string());
}

BaseComponent* Name::clone() const
{
    return new Name(*this);
}

void Name::setName(const std::string& value)
{
    name = value;
    announceChange();
}

Name& Name::operator=(const std::string& value)
{
    setName(value);
    return *this;
}

// Call it only after the new name is stored, since receivers get this object and read the name
// from it. A receiver must not erase itself from the set during the call, which would invalidate
// the loop's iterator.
void Name::announceChange()
{
    sendComponentUpdate(this, true);
    for (CallbackReceiver* receiver : receivers)
        receiver->onNameChanged(*this);
}

} // namespace cp

const cp::ComponentRegistrar<cp::Name> nameInFactory(cp::ComponentType::Name);
