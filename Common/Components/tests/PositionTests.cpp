/*
 * Checks how cp::Position keeps a current and a previous state and whom it tells about changes.
 * The tests change a position through its own methods, by a scene update or by reading a stored
 * form, then compare both states with what a RecordingReceiver wrote into a log. Plain moves leave
 * the previous state behind, while jumps and loads carry it along, and an update brings it up to
 * the current one. A receiver hears only what happens after listenTo, so it is attached before the
 * call under test.
 */
#include "Components/Position.h"
#include "GeometryTesting.h"
#include "Persistence/DataStream.h"
#include "Persistence/DataTable.h"
#include "Persistence/tests/StreamTesting.h"
#include "RecordingReceivers.h"
#include "Scene/tests/TestScene.h"
#include "Utilities/Transforms.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::UnorderedElementsAre;

namespace
{

// These match the lines of a RecordingReceiver named "r", which writes its name, a space and the
// event; a receiver with another name would need other strings.
const std::string moved = "r onTranslationChanged";
const std::string turned = "r onOrientationChanged";

// A position away from the defaults in every field.
EntityPosition somewhere()
{
    // The first two arguments are the translation and the centre of rotation, which the
    // stored-form and clone tests read back as (1, 2, 3) and (0.5, 0, 0).
    return EntityPosition({1, 2, 3}, {0.5f, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
}

} // namespace

TEST(Position, EachOperationTellsItsReceiversAndJumpsAlsoSetThePreviousState)
{
    // The lambdas below capture this matrix by reference, so it has to live as long as the table.
    const Matrix turn = rotate(Matrix(), 0.5f, glm::vec3(0, 1, 0));
    struct Case
    {
        const char* name;
        std::function<void(cp::Position&)> operation;
        std::vector<std::string> told;
        // True when the previous state must equal the current one after the operation. The notify
        // rows pass no new value, so there it says just that the states do not differ.
        bool previousFollows;
    };
    const Case cases[] = {
        {"moveBy dvec3", [](cp::Position& p) { p.moveBy(glm::dvec3(1, 0, 0)); }, {moved}, false},
        {"moveBy vec3", [](cp::Position& p) { p.moveBy(glm::vec3(1, 0, 0)); }, {moved}, false},
        {"setTranslation dvec3", [](cp::Position& p) { p.setTranslation(glm::dvec3(4, 0, 0)); }, {moved}, false},
        {"setTranslation vec3", [](cp::Position& p) { p.setTranslation(glm::vec3(4, 0, 0)); }, {moved}, false},
        {"setRotation", [&](cp::Position& p) { p.setRotation(turn); }, {turned}, false},
        {"setOrientation",
         [](cp::Position& p) {
             p.setOrientation({1, 0, 0}, {0, 1, 0});
         },
         {turned},
         false},
        {"setTransform", [&](cp::Position& p) { p.setTransform(turn); }, {moved, turned}, false},
        {"setEntityPosition", [](cp::Position& p) { p.setEntityPosition(somewhere()); }, {moved, turned}, true},
        {"jumpTo vec3", [](cp::Position& p) { p.jumpTo(glm::vec3(4, 0, 0)); }, {moved}, true},
        {"jumpTo dvec3", [](cp::Position& p) { p.jumpTo(glm::dvec3(4, 0, 0)); }, {moved}, true},
        {"jumpRotation", [&](cp::Position& p) { p.jumpRotation(turn); }, {turned}, true},
        {"jumpOrientation",
         [](cp::Position& p) {
             p.jumpOrientation({1, 0, 0}, {0, 1, 0});
         },
         {turned},
         true},
        {"setCenterOfRotation",
         [](cp::Position& p) {
             // Although not named a jump, this reports a translation change and sets the previous
             // state too.
             p.setCenterOfRotation({0, 2, 0});
         },
         {moved},
         true},
        {"notifyTranslationChanged", [](cp::Position& p) { p.notifyTranslationChanged(); }, {moved}, true},
        {"notifyOrientationChanged", [](cp::Position& p) { p.notifyOrientationChanged(); }, {turned}, true},
    };
    for (const Case& operation : cases)
    {
        SCOPED_TRACE(operation.name);
        std::vector<std::string> log;
        RecordingReceiver receiver(log, "r");
        // A new position and log for each row keep one operation's state and events out of the
        // next row's result.
        cp::Position position;
        receiver.listenTo(position);

        operation.operation(position);

        // Order and number both count: setTransform must give the translation line first, then the
        // orientation line, and nothing more.
        EXPECT_THAT(log, ElementsAreArray(operation.told));
        // Both states are written to streams and compared there, which covers whatever fields the
        // stream operator writes without naming them here.
        DataStream current, previous;
        current << position.getCurrent();
        previous << position.getPrevious();
        EXPECT_EQ(current == previous, operation.previousFollows);
    }
}

TEST(Position, OrientationFromLookAndUpIsOrthonormal)
{
    cp::Position position;
    // Neither vector has unit length and they are not perpendicular. Up × look = (0, 1, 1) × (0,
    // 0, 2) = (2, 0, 0), normalised to right (1, 0, 0); look × right then gives up (0, 1, 0), so
    // look keeps its direction and up gives way.
    position.setOrientation({0, 0, 2}, {0, 1, 1});
    EXPECT_TRUE(nearlyEqual(position.getCurrent().getRight(), glm::vec3(1, 0, 0)));
    EXPECT_TRUE(nearlyEqual(position.getCurrent().getUp(), glm::vec3(0, 1, 0)));
    EXPECT_TRUE(nearlyEqual(position.getCurrent().getLook(), glm::vec3(0, 0, 1)));

    // Look and up are parallel, so their cross product is zero. Right and up must come out as
    // exact zero vectors, not NaN, while look is still taken over, in the previous state as well.
    position.jumpOrientation({0, 0, 1}, {0, 0, 3});
    EXPECT_EQ(position.getCurrent().getRight(), glm::vec3(0.0f));
    EXPECT_EQ(position.getCurrent().getUp(), glm::vec3(0.0f));
    EXPECT_EQ(position.getPrevious().getLook(), glm::vec3(0, 0, 1));
}

TEST(Position, MovingBySinglePrecisionFarOutLosesTheLowDigits)
{
    const glm::dvec3 far(1e8 + 0.25, 0, 0);
    cp::Position exact, rounded;
    exact.setTranslation(far);
    // Both positions start from the same double value, so the difference below comes from moveBy
    // alone.
    rounded.setTranslation(far);

    exact.moveBy(glm::dvec3(0.5, 0, 0));
    // 0.5f is exact, so a rounded offset alone would still give 1e8 + 0.75. The result 1e8 shows
    // that the stored translation passes through float as well, losing even its earlier 0.25.
    rounded.moveBy(glm::vec3(0.5f, 0, 0));

    EXPECT_EQ(exact.getCurrent().getTranslation().x, 1e8 + 0.75);
    EXPECT_EQ(rounded.getCurrent().getTranslation().x, 1e8); // 1e8 is a float; its neighbours lie 8 apart
}

TEST(Position, TheAwakeUpdateKeepsTheStartOfTheStepAndTellsNobody)
{
    TestScene scene;
    EntityDescriptor descriptor;
    descriptor.addComponent(cp::Position());
    Entity* entity = scene.createEntity(descriptor);
    auto& position = entity->get<cp::Position>();
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "r");
    receiver.listenTo(position);
    EXPECT_FLOAT_EQ(position.getTimeStep(), 0.01f);

    position.moveBy(glm::dvec3(3, 0, 0));
    // Drops the line that moveBy caused, so that an empty log below speaks for the update alone.
    log.clear();
    scene.update(0.02f);

    // The update copies the current state to the previous one, and a later move in the same step
    // would leave (3, 0, 0) as its start.
    EXPECT_EQ(position.getPrevious().getTranslation(), glm::dvec3(3, 0, 0));
    EXPECT_FLOAT_EQ(position.getTimeStep(), 0.02f);
    EXPECT_TRUE(log.empty());

    // A sleeping entity's position is not updated: the current x goes to 4, but the previous one
    // stays at 3.
    scene.putToSleep(entity);
    position.moveBy(glm::dvec3(1, 0, 0));
    scene.update(0.03f);
    EXPECT_EQ(position.getPrevious().getTranslation(), glm::dvec3(3, 0, 0));
}

TEST(Position, StoredFormsTellTranslationReceiversBeforeOrientationReceivers)
{
    cp::Position source;
    source.setEntityPosition(somewhere());
    // Takes the translation from (1, 2, 3) to (1, 2, 8), the value both reads must return.
    source.moveBy(glm::dvec3(0, 0, 5));
    source.update(0.25f);
    DataStream stream;
    source.serialize(stream);
    ASSERT_EQ(bytesOf(stream).size(), 124u);
    DataTable table(nullptr);
    table.newRow();
    source.saveToTable(table);
    // The columns come in alphabetical order and hold one state; neither the previous state nor
    // the time step has a column.
    EXPECT_THAT(table.getColumnNames(), ElementsAre("center_of_rotation", "look", "right", "translation", "up"));

    const std::function<void(cp::Position&)> reads[] = {
        [&](cp::Position& p) { p.deserialize(stream); },
        [&](cp::Position& p) { p.loadFromTable(table); },
    };
    for (const auto& read : reads)
    {
        std::vector<std::string> log;
        RecordingReceiver first(log, "a"), second(log, "b");
        cp::Position target;
        first.listenTo(target);
        second.listenTo(target);
        // Rewinds the stream so that deserialize reads from its beginning; the table read does not
        // depend on it.
        stream.resetPositions();

        read(target);

        // Within one set the receivers are told in address order, which the test does not fix.
        ASSERT_EQ(log.size(), 4u);
        // The fatal size check above guarantees that begin() + 2 lies inside the log.
        EXPECT_THAT(std::vector<std::string>(log.begin(), log.begin() + 2),
                    UnorderedElementsAre("a onTranslationChanged", "b onTranslationChanged"));
        EXPECT_THAT(std::vector<std::string>(log.begin() + 2, log.end()),
                    UnorderedElementsAre("a onOrientationChanged", "b onOrientationChanged"));
        EXPECT_EQ(target.getCurrent().getTranslation(), glm::dvec3(1, 2, 8));
        EXPECT_EQ(target.getCurrent().getCenterOfRotation(), glm::vec3(0.5f, 0, 0));
    }
}

TEST(Position, ATableRowSetsBothStatesAndAnyMissingAxisGivesTheDefaultOnes)
{
    DataTable table(nullptr);
    table.newRow();
    table.set("translation", glm::dvec3(1, 2, 3));
    table.set("look", glm::vec3(1, 0, 0));
    // The row has no "up" yet, which makes its axes incomplete.
    table.set("right", glm::vec3(0, 0, -1));
    cp::Position position;
    // Gives the time step a value other than 0, so that its reset by the load can be seen.
    position.update(0.5f);

    position.loadFromTable(table);

    const EntityPosition& current = position.getCurrent();
    EXPECT_EQ(current.getTranslation(), glm::dvec3(1, 2, 3));
    // The row's look (1, 0, 0) is dropped along with its right: one missing axis replaces all
    // three, so given and default axes are never mixed.
    EXPECT_EQ(current.getLook(), glm::vec3(0, 0, 1));
    EXPECT_EQ(current.getRight(), glm::vec3(1, 0, 0));
    EXPECT_EQ(current.getUp(), glm::vec3(0, 1, 0));
    EXPECT_EQ(current.getCenterOfRotation(), glm::vec3(0.0f));
    EXPECT_EQ(position.getPrevious().getTranslation(), glm::dvec3(1, 2, 3));
    EXPECT_EQ(position.getTimeStep(), 0.0f);

    // With all three axes the row is taken as it stands, unnormalised.
    table.set("up", glm::vec3(0, 2, 0));
    // The same row, now complete, is loaded again: up keeps its length of 2.
    position.loadFromTable(table);
    EXPECT_EQ(position.getCurrent().getUp(), glm::vec3(0, 2, 0));
    EXPECT_EQ(position.getCurrent().getLook(), glm::vec3(1, 0, 0));
}

TEST(Position, ACloneKeepsTheStatesButNoReceiver)
{
    cp::Position position;
    position.setEntityPosition(somewhere());
    // Copies the state with its centre of rotation into the previous one, where the clone's last
    // check looks for it.
    position.update(0.5f);
    std::vector<std::string> log;
    RecordingReceiver receiver(log, "r");
    // Must come before clone(), or the empty receiver sets below would prove nothing.
    receiver.listenTo(position);

    // The caller owns what clone() returns, hence the unique_ptr.
    const std::unique_ptr<cp::BaseComponent> copy(position.clone());
    auto& clone = static_cast<cp::Position&>(*copy);

    EXPECT_TRUE(clone.translationReceivers.empty());
    EXPECT_TRUE(clone.orientationReceivers.empty());
    EXPECT_EQ(clone.getTimeStep(), 0.5f);
    EXPECT_EQ(clone.getPrevious().getCenterOfRotation(), glm::vec3(0.5f, 0, 0));
}
