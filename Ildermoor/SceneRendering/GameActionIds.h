// The ids of the game actions that the client's components read through
// IGameInputView. The input layer above defines every action (GameInput's
// Action); these copies let the layers below it name theirs, and a test of
// the input layer keeps the two the same. The mouse style names some of the
// ids after its use: 1 "Up", 2 "Down", 3 "Right", 4 "Left", 7 "Forward",
// 8 "Backward", 70 "No Turning".
#pragma once

namespace game_action
{

constexpr int turnUp = 1;
constexpr int turnDown = 2;
constexpr int turnRight = 3;
constexpr int turnLeft = 4;
constexpr int rollRight = 5;
constexpr int rollLeft = 6;
constexpr int accelerate = 7;
constexpr int brake = 8;
constexpr int inverseVelocity = 9;
constexpr int primaryFire = 10;
// "Weapons 1" to "Weapons 9" follow it.
constexpr int allWeapons = 20;
constexpr int noTurning = 70;
constexpr int jumpBoost = 80;
constexpr int swapControls = 120;

} // namespace game_action
