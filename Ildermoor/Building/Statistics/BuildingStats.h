// Building mode's statistics panel: a column at the right edge of the screen
// listing the statistics of the edited craft, each line with its change to
// the left of it, the change the ghost of the active brush (blocks, a
// template or turrets) would bring if it were placed.
//
// The craft described is the entity building mode edits, else the player's
// craft (null without one): its statistics are measured on the main thread
// every frame (currentStats). The statistics with the ghost (previewStats)
// are measured on a copy of that craft kept in a sandbox scene of the
// panel's own: for ghost plans by a StatsWork job on statsWorkerPool, whose
// result the panel takes in update once the job is done (a new list cancels
// the job before it; only the newest result arrives); for ghost turrets at
// once on the main thread. Without ghosts, previewStats is currentStats,
// taken in every update.
//
// The column always compares the craft as it is with the craft plus the
// ghosts shown: when the craft changes (undo, redo, a plan set over it, a
// block destroyed, a turret or an upgrade removed), update renews the copy
// and measures the ghosts shown again on it, ghost plans by a new job (which
// cancels the one before, as a new list does; until it delivers, previewStats
// keeps the previous result), ghost turrets at once.
//
// Copies: a copy is made when none matches the craft's structure
// (CraftStructure: components, blocks, turrets, upgrades, crew, consumption)
// or, found in update, when the craft's statistics are no longer those it
// had when the newest copy was made (a block of another material, size or
// type in place of one), and reused otherwise. A copy handed to a job is the
// job's alone until the pool lets go of the job; the next job, or the ghost
// turrets, take a free copy, and a new one is made only while every copy is
// held by a job. Jobs and copies are released on the main thread, in update
// and in the destructor, which cancels the jobs and waits for the one that
// runs.
//
// Lines: CraftStat numbers in groups (separatorLine between groups, never
// first, last or twice in a row), chosen by the components of the craft.
// Drawing: a shadow 250 px wide at the right edge, lineHeight × lines + 30 px
// high, centred vertically; names left and values right in "Arial" at
// lineHeight px, a separator half a line; a change ends 260 px from the
// right edge, green when it is for the better, red when not, white for the
// counts that are neither (volume, blocks, crew, turrets).
//
// Errors: setGhostTurrets throws std::invalid_argument "collections must all
// have the same size" before changing anything; a copy that cannot be made
// throws the sandbox scene's errors. A job that throws is logged by the
// pool's worker, and previewStats keeps its values until the next job.
//
// Threads: the main thread only; see StatsWork for the job's side.
#pragma once

#include "CraftStructure.h"
#include "Game/CraftStatRules.h"
#include "Game/CraftStatistics.h"
#include "Ildermoor/UI/UIElement.h"
#include "Utilities/Color.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

class BlockPlan;
class Entity;
class Rect;
class Session;
class StatsWork;
class TextRenderer;
class TurretTemplate;
class UISandboxScene;

class BuildingStats : public UIElement
{
public:
    // The entity whose statistics the panel shows, or null.
    using CraftSource = std::function<Entity*()>;

    static constexpr int separatorLine = -1;
    static constexpr float panelWidth = 250.0f;
    // Between the text and the right and bottom edges of the screen.
    static constexpr float textMargin = 10.0f;

    // Describes the craft that building mode edits in the session, else the
    // session's craft.
    explicit BuildingStats(Session* session);
    // Describes whatever the source gives; for previews without a session.
    explicit BuildingStats(CraftSource describedCraft);
    ~BuildingStats() override;

    // One plan per ghost, shared with the brush, which must not change a
    // plan once handed over (the job reads it on its thread); an empty list
    // drops the ghosts (a second empty list in a row posts nothing).
    void setGhostPlans(const std::vector<std::shared_ptr<BlockPlan>>& plans);
    void clearGhostPlans();
    // One turret per entry: the block it would stand on and its template.
    // Drops the ghost plans and cancels their job.
    void setGhostTurrets(const std::vector<int>& blockIndices, const std::vector<TurretTemplate>& templates);

    // Measures the craft, renews a stale copy, takes a finished job's result,
    // and measures the ghosts shown again when the copy was renewed.
    void update() override;
    // Drops the ghosts: no line shows a change.
    void onShow() override;
    void render(UIMenu& menu) override;
    void renderOverlay() override;
    // The whole cell.
    glm::vec2 getPreferredSize(const Rect& cell) const override;

    // The copy that stands for the described craft, made anew when the
    // craft's structure changed; null without a craft. While a job holds it,
    // it is the job's: compare it, do not read it.
    Entity* getPreviewCraft();
    // A new, empty sandbox scene for the next copy.
    void resetPreviewScene();
    std::vector<int> getLines() const;
    // The name, value and unit of a line, from currentStats.
    void formatLine(int stat, std::string& name, std::string& value, std::string& unit);
    // The change of a statistic by the ghosts (previewStats - currentStats),
    // scaled as its value is, and its text; returns the scaled change.
    double formatDelta(int stat, std::string& text, std::string& unit);
    Color deltaColor(int stat);
    // Critical, warning or plain white.
    Color lineColor(int stat);

    Entity* getDescribedCraft() const;
    bool areGhostsEmpty() const { return ghostsEmpty; }
    // The ghost plans of the newest job (empty once the ghosts are dropped).
    const std::vector<std::shared_ptr<BlockPlan>>& getGhostPlans() const { return ghostPlans; }
    const std::shared_ptr<UISandboxScene>& getPreviewScene() const { return previewScene; }
    // A reference kept past the panel makes its destructor wait for it.
    const std::shared_ptr<StatsWork>& getCurrentJob() const { return currentJob; }
    // Posted jobs the pool may still hold, the current one included.
    std::size_t getJobsInFlight() const { return lentCopies.size(); }
    int getLineHeight() const { return lineHeight; }

    // The described craft's statistics, measured every frame, and those with
    // the ghosts (a copy of currentStats without ghosts); the texts read them.
    CraftStatistics currentStats;
    CraftStatistics previewStats;

private:
    // One copy of the craft with the structure it was made from.
    struct PreviewCopy
    {
        std::shared_ptr<UISandboxScene> scene;
        Entity* craft = nullptr;
        // Copies of an older structure are dropped when they come back.
        int generation = 0;
        // A job left the statistics of its ghosts in the copy's plan.
        bool carriesGhostStatistics = false;
    };

    // A copy handed to a job, until the pool lets go of the job.
    struct LentCopy
    {
        std::shared_ptr<StatsWork> job;
        PreviewCopy copy;
        // Taken back from a job that never started.
        bool returned = false;
    };

    // Drops the copies of the craft as it was and makes one of it as it is.
    void renewPreviewCopy(const Entity& described, CraftStructure structure);
    PreviewCopy makeCopy(const Entity& described);
    PreviewCopy takeFreeCopy();
    void giveBack(PreviewCopy copy);
    // Takes back the copies of superseded jobs that never started, and
    // releases the jobs the pool has let go of.
    void collectLentCopies();
    void measureWithGhostTurrets(PreviewCopy& copy, const std::vector<int>& blockIndices,
                                 const std::vector<TurretTemplate>& templates);
    // The ghosts shown, on the newest copy.
    void measureGhostsAgain();
    float blockHeight() const;
    void markDirtyWhenShapeChanges();

    // Not owned; null for a panel made from a source.
    Session* session = nullptr;
    int lineHeight = 14;
    bool ghostsEmpty = true;
    std::vector<std::shared_ptr<BlockPlan>> ghostPlans;
    // The ghost turrets shown (empty while ghost plans or none are).
    std::vector<int> ghostTurretBlocks;
    std::vector<TurretTemplate> ghostTurretTemplates;
    // The generation of the copy the ghosts shown were last measured on.
    int measuredGeneration = 0;
    // The scene of the newest copy.
    std::shared_ptr<UISandboxScene> previewScene;
    // The last posted job until its result is taken or it is superseded.
    std::shared_ptr<StatsWork> currentJob;

    CraftSource describedCraft;
    // The newest copy and the structure and statistics of the craft when it
    // was made.
    Entity* previewCraft = nullptr;
    CraftStructure previewStructure;
    CraftStatValues previewCraftValues;
    int generation = 0;
    std::vector<PreviewCopy> freeCopies;
    std::vector<LentCopy> lentCopies;
    std::unique_ptr<TextRenderer> textRenderer;
    // What the menu's batch was last built for.
    std::size_t drawnLineCount = 0;
    glm::vec2 drawnResolution = glm::vec2(0.0f);
};
