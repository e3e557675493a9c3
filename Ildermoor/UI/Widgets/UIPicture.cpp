/*
 * Shows a texture that comes either from a file through Rendering or from a blank one made here.
 * The path tells the two apart and with it the ownership: an empty path means that the picture
 * owns its texture and must delete it, otherwise the texture belongs to the cache. So path and
 * texture have to change together, as setPicture does.
 */
#include "UIPicture.h"

#include "Ildermoor/UI/UIChange.h"
#include "Ildermoor/UI/UIMenu.h"
#include "Ildermoor/UI/UIPalette.h"

#include "Ildermoor/Rendering/GL/OpenGL.h"
#include "Ildermoor/Rendering/GL/Rendering.h"
#include "Ildermoor/Rendering/GL/RequireRendering.h"
#include "Ildermoor/Rendering/Textures/Texture.h"
#include "Utilities/Rect.h"

#include <stdexcept>

UIPicture::UIPicture(const std::string& path, int width, int height, const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), path(path), width(width), height(height)
{
    // Called in the body because a blank texture takes its size from the width and height members,
    // which must be set by then.
    texture = fetchTexture(path);
}

UIPicture::UIPicture(const std::string& path, int width, int height, const Rect& rect)
    : UIPicture(path, width, height, rect.lower, rect.upper)
{
}

UIPicture::UIPicture(const std::string& path, const glm::vec2& lower, const glm::vec2& upper)
    : UIElement(lower, upper), path(path)
{
    // An empty path would make the picture delete the cache's texture.
    if (path.empty())
        throw std::invalid_argument("UIPicture: a picture from a file needs the file's path");
    texture = fetchTexture(path);
    width = texture->getWidth();
    height = texture->getHeight();
}

UIPicture::UIPicture(const std::string& path, const Rect& rect) : UIPicture(path, rect.lower, rect.upper)
{
}

UIPicture::UIPicture(int width, int height, const glm::vec2& lower, const glm::vec2& upper)
    : UIPicture(std::string(), width, height, lower, upper)
{
}

UIPicture::UIPicture(int width, int height, const Rect& rect) : UIPicture(width, height, rect.lower, rect.upper)
{
}

UIPicture::~UIPicture()
{
    if (path.empty())
        delete texture;
}

Texture* UIPicture::fetchTexture(const std::string& forPath) const
{
    // Asked for before the path is looked at, so a blank texture needs a reachable Rendering too.
    Rendering& rendering = requireRendering("UIPicture");
    if (forPath.empty())
        return new Texture(width, height, GL_RGBA);
    return rendering.getTexture(forPath);
}

void UIPicture::setPicture(const std::string& newPath)
{
    // The new texture first: should fetching fail, the picture stays whole.
    Texture* const fetched = fetchTexture(newPath);
    // Tests the old path, which still describes the old texture; path is therefore overwritten
    // last. Width and height stay, so a later blank texture takes the earlier size.
    if (path.empty())
        delete texture;
    texture = fetched;
    if (newPath != path)
        dirty = true;
    path = newPath;
}

void UIPicture::setColor(const Color& value)
{
    changeMarkingDirty(*this, color, value);
}

void UIPicture::setFramed(bool value)
{
    changeMarkingDirty(*this, framed, value);
}

void UIPicture::setFlipped(bool value)
{
    changeMarkingDirty(*this, flipped, value);
}

void UIPicture::setHighlighted(bool value)
{
    changeMarkingDirty(*this, highlighted, value);
}

void UIPicture::fill(const Color& value)
{
    // A texture from a file is shared through the cache, so clearing it would change it for its
    // other users as well.
    if (!path.empty())
        return;
    texture->clear(value);
    dirty = true;
}

glm::vec2 UIPicture::getPreferredSize(const Rect& cell) const
{
    return cell.upper - cell.lower;
}

void UIPicture::render(UIMenu& menu)
{
    if (hidden)
        return;
    // The highlight wins: a picture both highlighted and flipped is drawn unflipped.
    if (highlighted)
        menu.drawHighlightedPicture(lower, upper, color, texture, layer);
    else if (flipped)
        menu.drawPictureFlipped(lower, upper, color, texture, layer);
    else
        menu.drawPicture(lower, upper, color, texture, layer);
    if (framed)
        menu.drawFrame(lower, upper, ui::borderColor(), layer + 1);
}
