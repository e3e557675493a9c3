// The local player flying its craft. The state handles no input event: it
// polls three game actions each frame instead, "Enter Ship" (82), "Build
// Mode" (81) and "Toggle Free Camera" (77), in that order, and moves its
// camera: the free camera while that is on (with or without a craft), else
// the chase camera of the current control style behind the craft (none
// without a craft).
//
// "Build Mode" asks ClientPlayer::canBuild: allowed, the next state becomes
// building; refused, the refusal text shows as an error notification from
// "Server" and the state stays. "Enter Ship" looks the selected object up and
// changes nothing.
//
// Threads: the main thread only.
#pragma once

#include "PlayerState.h"

class PlayerFlyingState final : public PlayerState
{
public:
    // Chase camera, next state stay.
    explicit PlayerFlyingState(ClientPlayer& player);
    // The same, then the whole state of the previous camera is copied, so the
    // view goes on without a jump.
    PlayerFlyingState(ClientPlayer& player, const GameCamera& previous);

    // Not dispatched: flying handles no input event.
    bool receive(InputEvent& event) override;
    void update(float dt) override;
    int nextState() override { return next; }
    int getKind() const override { return flying; }
    void handleInput() override;

    void requestBuildingMode();
    bool isFreeCamera() const { return freeCamera; }

private:
    // "Enter Ship": looks up the selected object with its owner; nothing
    // changes yet.
    void lookAtSelectedObject() const;

    bool freeCamera = false;
    int next = stay;
};
