// The brush that paints blocks: while the left button is held, the block
// under the mouse, and with mirroring on its mirror partner, gets the paint
// colour through one ChangeBlockMessage each, sent to Session::changeBlock as
// one undo step each. The all-zero colour stands for "No color": each block
// then gets its material's default colour.
//
// A block that already has the colour is left alone, and so is one this
// brush sent that colour to recently: paintedBlocks remembers what was sent
// until a second passes without a request (the session may refuse a request
// without the brush learning of it, and a block changed back by undo meanwhile
// is painted again after the pause). The block under the mouse shows a white
// wire box.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"
#include "Utilities/Color.h"

#include <map>

class Client;

class ColorBrush final : public Brush
{
public:
    // Seconds without a request after which paintedBlocks is forgotten.
    static constexpr float forgetSeconds = 1.0f;

    ColorBrush(Client& client, PlayerBuildingState& state);

    void update(float dt) override;
    void render() override;
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    // Sends the paint colour to the block, unless it has it or was sent it
    // recently; an index that names no block paints nothing.
    void paint(int blockIndex);

    const Color& getPaintColor() const { return paintColor; }
    void setPaintColor(const Color& color) { paintColor = color; }
    const std::map<int, Color>& getPaintedBlocks() const { return paintedBlocks; }
    float getForgetTimer() const { return forgetTimer; }

private:
    Color paintColor = Color(0u);
    std::map<int, Color> paintedBlocks;
    float forgetTimer = 0.0f;
};
