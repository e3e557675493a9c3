// A texture shown over the element's rectangle: an image file from the data
// folder (icons, logos), or a texture of the picture's own that other code
// renders into (previews, colour swatches). It can be tinted, drawn upside
// down (for a texture rendered into, whose first row is the bottom one),
// drawn with the menu's highlight effect, and framed in ui::borderColor one
// layer above the picture. Highlighted wins over flipped.
//
// Ownership: with an empty path the picture owns its texture (RGBA, width x
// height texels) and deletes it; with a path the texture belongs to the
// renderer's cache (Rendering::getTexture, never null: a missing file shows
// the "not found" picture).
//
// Every setter marks the picture dirty only when the value changes.
//
// Errors: a constructor or setPicture without a reachable Rendering throws
// std::runtime_error (own textures and file textures alike need one); the
// file-only constructor given an empty path throws std::invalid_argument.
// GL names owned: the own texture; destroy the picture while the context
// lives. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UIElement.h"

#include "Utilities/Color.h"

#include <glm/vec2.hpp>
#include <string>

class Rect;
class Texture;

class UIPicture : public UIElement
{
public:
    // An own texture of width x height for an empty path, else the file's;
    // the size is then only stored.
    UIPicture(const std::string& path, int width, int height, const glm::vec2& lower, const glm::vec2& upper);
    UIPicture(const std::string& path, int width, int height, const Rect& rect);
    // The file's texture, whose size becomes the picture's.
    UIPicture(const std::string& path, const glm::vec2& lower, const glm::vec2& upper);
    UIPicture(const std::string& path, const Rect& rect);
    // An own texture of width x height.
    UIPicture(int width, int height, const glm::vec2& lower, const glm::vec2& upper);
    UIPicture(int width, int height, const Rect& rect);
    ~UIPicture() override;

    // Fetches the texture again even for the current path: the cache's for a
    // file, a new empty own texture of the stored size for an empty path (so
    // an own texture loses its contents). Dirty only when the path changes.
    void setPicture(const std::string& newPath);
    void setColor(const Color& value);
    void setFramed(bool value);
    void setFlipped(bool value);
    void setHighlighted(bool value);
    // An own texture cleared to the colour (marked dirty); a file picture is
    // left alone. Subclasses give it their own meaning of showing one colour.
    virtual void fill(const Color& value);

    // The whole cell.
    glm::vec2 getPreferredSize(const Rect& cell) const override;
    // Nothing when hidden.
    void render(UIMenu& menu) override;

    const std::string& getPath() const { return path; }
    Texture* getTexture() const { return texture; }
    int getTextureWidth() const { return width; }
    int getTextureHeight() const { return height; }
    const Color& getColor() const { return color; }
    bool isFramed() const { return framed; }
    bool isFlipped() const { return flipped; }
    bool isHighlighted() const { return highlighted; }

private:
    std::string path;
    // Owned exactly when path is empty.
    Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Color color = Color(255, 255, 255);
    bool framed = false;
    bool flipped = false;
    bool highlighted = false;

    // A new own texture of the stored size for an empty path, else the cache's.
    Texture* fetchTexture(const std::string& forPath) const;
};
