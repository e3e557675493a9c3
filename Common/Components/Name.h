// The entity's name, with receivers that hear of every change.
//
// setName and the assignment announce the name to replication and tell
// every receiver, even when the name stays the same. Reading the full form
// does both only when the name read differs; loading from a table never does.
// Receivers insert themselves into the receivers set and are never removed.
//
// Full form: the name (uint32 length, then the bytes). No update form. Table
// form: "name" (string; empty when missing).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <set>
#include <string>

namespace cp
{

class Name final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Name;

    class CallbackReceiver
    {
    public:
        virtual void onNameChanged(Name& name) = 0;

    protected:
        ~CallbackReceiver() = default;
    };

    explicit Name(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    // Copies the name but no receiver.
    BaseComponent* clone() const override;

    void setName(const std::string& value);
    Name& operator=(const std::string& value);
    const std::string& getName() const { return name; }

    std::set<CallbackReceiver*> receivers;

private:
    Name(const Name& other);

    void announceChange();

    std::string name;
};

} // namespace cp
