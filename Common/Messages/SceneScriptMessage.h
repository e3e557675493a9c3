// A scene's script list and its sector (ScriptMessage.h).
//
// Byte layout: the type (int32, 41), the payload (uint32 byte count, then the
// bytes), then the sector (x, y int16 each, clamped on reading): the sector
// follows the payload, not the type. An empty one is 12 bytes.
//
// Threads: the main thread only; no lock.
#pragma once

#include "ScriptMessage.h"
#include "Utilities/Coordinates.h"

class Scene;

class SceneScriptMessage final : public ScriptMessage
{
public:
    // An empty payload, sector (0, 0).
    SceneScriptMessage();
    // The scene's script list and its own sector.
    explicit SceneScriptMessage(const Scene& scene);
    SceneScriptMessage(const SceneScriptMessage& other) = default;
    SceneScriptMessage& operator=(const SceneScriptMessage& other) = default;

    void serialize(IOutDataStream& stream) const override;
    void deserialize(IInDataStream& stream) override;

    Coordinates sector;
};
