/*
 * Turns alignment flags into a translation: the side flags first set or add corner gaps on their
 * axes, then Center overwrites one axis or both, so a Left or Right given along with Top and
 * Center has no effect.
 */
#include "TextAlignment.h"

glm::vec2 alignText(const glm::vec2& boxLower, const glm::vec2& boxUpper, const glm::vec2& itemLower,
                    const glm::vec2& itemUpper, int flags)
{
    const auto isSet = [flags](int flag) { return (flags & flag) != 0; };
    glm::vec2 offset(isSet(TextAlignment::Left) ? boxLower.x - itemLower.x : 0.0f,
                     isSet(TextAlignment::Top) ? boxLower.y - itemLower.y : 0.0f);
    if (isSet(TextAlignment::Bottom))
        offset.y += boxUpper.y - itemUpper.y;
    if (isSet(TextAlignment::Right))
        offset.x += boxUpper.x - itemUpper.x;

    // Half of what the box's size exceeds the item's by: a box from 10 to 110 and an item from 0
    // to 40 give ((110 + 0) - (10 + 40)) / 2 = 30.
    const float centredX = ((boxUpper.x + itemLower.x) - (boxLower.x + itemUpper.x)) / 2.0f;
    const float centredY = ((boxUpper.y + itemLower.y) - (boxLower.y + itemUpper.y)) / 2.0f;
    if (!isSet(TextAlignment::Center))
        return offset;
    if (isSet(TextAlignment::Top) || isSet(TextAlignment::Bottom))
        offset.x = centredX;
    else if (isSet(TextAlignment::Left) || isSet(TextAlignment::Right))
        offset.y = centredY;
    else
        offset = glm::vec2(centredX, centredY);
    return offset;
}
