// One saved ship in the saved-ships window's grid: the file it stands for, a
// copy of the plan read from it and its thumbnail. Its tooltip is one plain
// white line, the file's name (ship3.xml).
//
// The thumbnail (a 512 x 512 RGBA texture) is drawn on first use: the plan
// copy is moved so that the centre of its bounding box lies at the origin,
// and it stays moved, so from then on the item holds the centred plan. The
// picture looks along (-1, -1, -1). Copies share the thumbnail.
//
// GL names: the thumbnail, shared by the item and its copies; the last one
// of them must die while the GL context lives. Threads: the main thread only.
#pragma once

#include "Ildermoor/UI/UISelectionItem.h"
#include "Plans/BlockPlan.h"

#include <boost/filesystem/path.hpp>
#include <memory>

class Texture;

class ShipSelectionItem : public UISelectionItem
{
public:
    static constexpr int thumbnailSide = 512;

    ShipSelectionItem(BlockPlan plan, const boost::filesystem::path& path);
    ~ShipSelectionItem() override;

    // The tooltip, the plan and the path copied, the thumbnail shared.
    UISelectionItem* clone() const override;
    // The thumbnail, drawn first when there is none.
    Texture* getTexture() const override;

    // A copy of the plan replaces the item's, and the thumbnail (made first
    // when missing) is drawn again from it.
    void setPlan(const BlockPlan& plan);
    // A copy of the plan replaces the item's and the item lets go of its
    // thumbnail (copies keep theirs): the next one is drawn when first asked
    // for, and the plan is centred then.
    void setPlanUndrawn(const BlockPlan& plan);

    const BlockPlan& getPlan() const { return plan; }
    const boost::filesystem::path& getPath() const { return path; }
    const std::shared_ptr<Texture>& getThumbnail() const { return thumbnail; }

private:
    // Centres the plan and draws it into the thumbnail, made when missing.
    void renderThumbnail() const;

    // Both change when the thumbnail is first drawn, which getTexture may do.
    mutable BlockPlan plan;
    mutable std::shared_ptr<Texture> thumbnail;
    boost::filesystem::path path;
};
