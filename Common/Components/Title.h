// A second, free text shown with the entity, stored exactly as given and
// never formatted here.
//
// setTitle and the assignment announce the title to replication; reading a
// stored form assigns without. Full and update form: the title (uint32
// length, then the bytes). Table form: "title" (string; empty when missing).
//
// Threads: the scene's thread only; no lock.
#pragma once

#include "Components/BaseComponent.h"

#include <string>

namespace cp
{

class Title final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Title;

    explicit Title(Entity* owner = nullptr);

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;
    void serializeUpdate(IOutDataStream& stream) const override;
    void deserializeUpdate(IInDataStream& stream) override;
    void saveToTable(DataTable& table) const override;
    void loadFromTable(const DataTable& table) override;
    BaseComponent* clone() const override;

    void setTitle(const std::string& value);
    Title& operator=(const std::string& value);
    const std::string& getTitle() const { return title; }

private:
    Title(const Title&) = default;

    std::string title;
};

} // namespace cp
