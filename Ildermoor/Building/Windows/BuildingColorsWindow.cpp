/*
 * Turns a list of colours into grid items and keeps one rendered icon for each colour asked for.
 * The refresh without arguments fetches the player's list and passes it to the other, which
 * empties the grid, sorts the list and refills the cells in order through addColorItem. Refreshing
 * leaves the icon cache alone, so colours already drawn are not rendered again.
 */
#include "BuildingColorsWindow.h"

#include "ColorSelectionItem.h"
#include "Game/Player.h"
#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Ildermoor/SceneRendering/Icons/IconRendering.h"
#include "Ildermoor/Session/Player/ClientPlayer.h"
#include "Ildermoor/Session/Session.h"
#include "Ildermoor/UI/UISelection.h"

#include <algorithm>
#include <glm/vec2.hpp>
#include <memory>
#include <utility>
#include <vector>

BuildingColorsWindow::BuildingColorsWindow(UIMenu* menu, Session* session)
    : BuildingGridWindow(menu, glm::vec2(355.0f, 335.0f), "Building Colors", columns), session(session)
{
}

// Defined here because destroying the cached icons needs the complete Texture type, which the
// header only declares.
BuildingColorsWindow::~BuildingColorsWindow() = default;

void BuildingColorsWindow::refresh()
{
    std::vector<Color> colors;
    // Without a session or player the list stays empty, and the grid gets one row of ten "No
    // color" items.
    if (session != nullptr && session->getPlayer() != nullptr)
        colors = session->getPlayer()->getColors();
    refresh(std::move(colors));
}

void BuildingColorsWindow::refresh(std::vector<Color> colors)
{
    getSelection()->clear();
    std::stable_sort(colors.begin(), colors.end(),
                     [](const Color& a, const Color& b) { return a.getHue() < b.getHue(); });

    const Color noColor(0u);
    int cell = 0;
    addColorItem(noColor, cell++);
    for (const Color& color : colors)
        addColorItem(color, cell++);
    // Fill the last row, so the grid never ends in a partial row.
    const int fillers = columns - int((colors.size() + 1) % columns);
    // With 12 colours, 13 % 10 = 3 gives 7 fillers and 20 cells; with 9 colours, 10 % 10 = 0 gives
    // 10 fillers, also 20 cells.
    for (int i = 0; i < fillers; ++i)
        addColorItem(noColor, cell++);
}

Texture* BuildingColorsWindow::getColorTexture(const Color& color)
{
    const auto cached = colorIcons.find(color);
    if (cached != colorIcons.end())
        return cached->second.get();
    auto texture = std::make_unique<Texture>(iconSide, iconSide, GL_RGB);
    ui::renderColorToTexture(*texture, color);
    texture->discardFrameBuffer();
    // The cache keeps ownership; callers get a plain pointer that stays valid as long as the
    // window's cache.
    return colorIcons.emplace(color, std::move(texture)).first->second.get();
}

void BuildingColorsWindow::addColorItem(const Color& color, int cell)
{
    // The cells are filled in order after a clear, so each item's cell is the
    // first free one; naming it spares the grid a search per item.
    const ColorSelectionItem prototype(session, this, color);
    std::unique_ptr<UISelectionItem> item(prototype.clone());
    // Cell 23 goes to column 3, row 2. The unique_ptr lets go only after the insertion, so an
    // exception thrown there would still free the item.
    getSelection()->insertItem(item.get(), glm::ivec2(cell % columns, cell / columns));
    item.release();
}
