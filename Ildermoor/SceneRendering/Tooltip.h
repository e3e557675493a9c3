// The text lines of an entity that the target display shows: numbered lines
// of a left and a right text, which the display inserts at the line's
// number into its two columns, and keyed texts that the client keeps but
// does not read. Both start empty.
//
// A clone copies the entity reference and both maps. No stored form, no
// update.
//
// Threads: the scene's thread only.
#pragma once

#include "Components/BaseComponent.h"

#include <map>
#include <string>
#include <utility>

namespace cp
{

class Tooltip final : public BaseComponent
{
public:
    static constexpr ComponentType componentType = ComponentType::Tooltip;

    explicit Tooltip(Entity* owner = nullptr);

    BaseComponent* clone() const override;

    std::map<int, std::string> texts;
    // Line number to (left text, right text).
    std::map<int, std::pair<std::string, std::string>> lines;
};

} // namespace cp
