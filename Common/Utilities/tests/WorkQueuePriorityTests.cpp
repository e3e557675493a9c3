/*
 * Checks that ut::priority_queue gives its packets in the right order after their priorities
 * change while queued. The test keeps shared pointers to the packets, alters them inside
 * changePriorities and then empties the queue to read the order, greatest priority first.
 */
#include "Utilities/WorkQueue.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// A packet whose priority the test changes while it is queued.
class NamedPriorityPacket : public ut::WorkPacket
{
public:
    NamedPriorityPacket(std::string name, double priority) : name(std::move(name)), priority(priority) {}

    void work() override {}
    double getPriority() const override { return priority; }

    const std::string name;
    // Open to the test through its shared pointer; while a packet is queued it is written only
    // inside changePriorities, so the queue can restore its order.
    double priority;
};

// Removes the packets it names, so the queue is empty again once count equals the number queued.
// The cast throws std::bad_cast for a packet of another type.
std::vector<std::string> takenNames(ut::priority_queue& queue, std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t k = 0; k < count; ++k)
        names.push_back(dynamic_cast<const NamedPriorityPacket&>(*queue.pop()).name);
    return names;
}

} // namespace

TEST(WorkQueue, ChangedPrioritiesReorderThePriorityQueue)
{
    ut::priority_queue queue;
    auto a = std::make_shared<NamedPriorityPacket>("a", -100.0);
    auto b = std::make_shared<NamedPriorityPacket>("b", -1.0);
    auto c = std::make_shared<NamedPriorityPacket>("c", -50.0);
    for (const auto& packet : {a, b, c})
        queue.push(packet);

    // The packets went in as b (-1), c (-50), a (-100). Swapping the priorities of a and b must
    // turn that order around.
    queue.changePriorities(
        [&]
        {
            a->priority = -1.0;
            b->priority = -100.0;
        });
    EXPECT_EQ(takenNames(queue, 3), (std::vector<std::string>{"a", "c", "b"}));

    // A change that throws part way still leaves the queue in order.
    for (const auto& packet : {a, b, c})
        queue.push(packet);
    EXPECT_THROW(queue.changePriorities(
                     [&]
                     {
                         // This write happens before the throw and stays in force: b has 10, a
                         // still -1 and c -50, hence b, a, c. The exception must also reach the
                         // caller.
                         b->priority = 10.0;
                         throw std::runtime_error("half done");
                     }),
                 std::runtime_error);
    EXPECT_EQ(takenNames(queue, 3), (std::vector<std::string>{"b", "a", "c"}));
}
