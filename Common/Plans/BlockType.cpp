#include "BlockType.h"

namespace
{

constexpr int hullBlockTypeId = 1;

} // namespace

std::unordered_map<int, BlockType>& getBlockTypes()
{
    // Function-local, so the first registrar can fill it whatever the order in
    // which the units are initialised.
    static std::unordered_map<int, BlockType> blockTypes = [] {
        std::unordered_map<int, BlockType> types;
        types.max_load_factor(1.0f);
        return types;
    }();
    return blockTypes;
}

const BlockType& getBlockType(int id)
{
    const std::unordered_map<int, BlockType>& blockTypes = getBlockTypes();
    const auto found = blockTypes.find(id);
    if (found != blockTypes.end())
        return found->second;
    return blockTypes.at(hullBlockTypeId);
}
