/*
 * Carries a scene's script payload with the scene's sector behind it.
 */
#include "SceneScriptMessage.h"

#include "Persistence/CoordinatesEncoding.h"
#include "Scene/Scene.h"

SceneScriptMessage::SceneScriptMessage() : ScriptMessage(MessageType::MESSAGE_SCENESCRIPT)
{
}

SceneScriptMessage::SceneScriptMessage(const Scene& scene)
    : ScriptMessage(MessageType::MESSAGE_SCENESCRIPT, scene), sector(scene.getSector())
{
}

void SceneScriptMessage::serialize(IOutDataStream& stream) const
{
    ScriptMessage::serialize(stream);
    stream << sector;
}

void SceneScriptMessage::deserialize(IInDataStream& stream)
{
    // The payload must be read to its end first, because the sector starts right after it.
    ScriptMessage::deserialize(stream);
    stream >> sector;
}
