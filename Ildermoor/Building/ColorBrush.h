// The brush that paints blocks. For now it holds the paint colour (0x00000000:
// the material's own colour); painting comes with the colour brush's own work.
//
// Threads: the main thread only.
#pragma once

#include "Brush.h"
#include "Utilities/Color.h"

class Client;

class ColorBrush final : public Brush
{
public:
    ColorBrush(Client& client, PlayerBuildingState& state);

    void update(float) override {}
    void render() override {}
    void accept(Visitor& visitor) override { visitor.visit(*this); }

    const Color& getPaintColor() const { return paintColor; }
    void setPaintColor(const Color& color) { paintColor = color; }

private:
    Color paintColor = Color(0u);
};
