/*
 * Checks list helpers that shuffle, take out, split and de-duplicate the elements of a vector, and
 * a helper that sets the layer of a scene object with or without its descendants. The list tests
 * share a fixture that seeds the random generator and captures the log, so draws repeat and a
 * failing call can be matched to its message. A test that compares draws seeds again right before
 * the calls it measures. The last test runs on an engine fixture instead, because it builds a
 * small object tree.
 */
#include "core/list_extension.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/scene_object_extension.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "support/test_support.hpp"

using engine::LogLevel;
using Strings = std::vector<std::string>;

namespace {

// GoogleTest builds a new fixture object for each test, so the seed and an empty capture are in
// place whatever earlier tests drew or logged.
class ListExtensionTest : public ::testing::Test {
protected:
    ListExtensionTest() { engine::Random::InitState(7); }
    engine::LogCapture log;
};

TEST_F(ListExtensionTest, ShuffleDrawsOncePerElementFromTheWholeList) {
    std::vector<int> empty;
    EXPECT_EQ(&ListExtension::Shuffle(empty), &empty);
    // If Shuffle draws nothing, this is the first draw after seeding with 7, the same as the one
    // after the reseed. A draw inside Shuffle would make it the second one, 976413892 instead of
    // 327741615.
    const uint32_t next = engine::Random::NextU32();
    engine::Random::InitState(7);
    EXPECT_EQ(engine::Random::NextU32(), next);  // an empty list made no draw

    // A one-element list still draws once, so later draws do not shift (seed 7: 327741615, then
    // 976413892).
    engine::Random::InitState(7);
    std::vector<int> one{4};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
    EXPECT_EQ(engine::Random::NextU32(), 976413892u);

    // Position i swaps with a draw from 0..count-1 (not only from i on): with seed 11 the eight
    // draws modulo 8 swap 0..7 into this order.
    engine::Random::InitState(11);
    // Each value equals its starting index, so the result reads as a map of the moves: 2 ends up
    // first, 7 is last again.
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7};
    ListExtension::Shuffle(list);
    EXPECT_EQ(list, (std::vector<int>{2, 4, 1, 3, 5, 6, 0, 7}));
}

TEST_F(ListExtensionTest, RemovalsTakeTheElementAndRemoveTheFirstEqualOne) {
    Strings aba{"a", "b", "a"};
    // The value is read at the index, but the removal goes by equality from the front. Index 2
    // yields the last "a", then the "a" at index 0 goes, which leaves b, a and not a, b.
    EXPECT_EQ(ListExtension::GetAndRemove(aba, 2), "a");
    EXPECT_EQ(aba, (Strings{"b", "a"}));

    Strings xy{"x", "y"};
    EXPECT_EQ(ListExtension::Pop(xy), "y");
    EXPECT_EQ(xy, Strings{"x"});
    Strings pq{"p", "q"};
    EXPECT_EQ(ListExtension::Dequeue(pq), "p");
    EXPECT_EQ(pq, Strings{"q"});

    // With one element there is a single possible pick, so the random calls have a certain result.
    std::vector<int> single{5};
    EXPECT_EQ(ListExtension::GetAtRandom(single), 5);
    EXPECT_EQ(single.size(), 1u);
    EXPECT_EQ(ListExtension::GetAndRemoveAtRandom(single), 5);
    EXPECT_TRUE(single.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ListExtensionTest, BadIndexesAndEmptyListsLogTheirMessageAndFailWithNothingRemoved) {
    // Pop and Dequeue don't use the index column. Their messages show the index they work out:
    // count - 1 for Pop, so 0 - 1 = -1 on an empty list, and 0 for Dequeue. An index equal to the
    // count, 3 of 3, is already out of range.
    const struct {
        int list;  // element count
        int op;    // 0 GetAndRemove, 1 Pop, 2 Dequeue
        int index;
        const char* message;
    } cases[] = {
        {3, 0, 3, "リストの範囲を超えています！(ListCount : 3, No : 3)"},
        {3, 0, -1, "リストの範囲を超えています！(ListCount : 3, No : -1)"},
        {0, 1, 0, "リストの範囲を超えています！(ListCount : 0, No : -1)"},
        {0, 2, 0, "リストの範囲を超えています！(ListCount : 0, No : 0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Without the clear, the second case would see two lines and miss the expected count of
        // one.
        log.Clear();
        std::vector<int> list(static_cast<size_t>(c.list), 1);
        const auto before = list;
        auto run = [&] {
            if (c.op == 0) return ListExtension::GetAndRemove(list, c.index);
            if (c.op == 1) return ListExtension::Pop(list);
            return ListExtension::Dequeue(list);
        };
        EXPECT_THROW(run(), std::out_of_range);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text, c.message);
        EXPECT_EQ(list, before);
    }

    log.Clear();
    std::vector<int> empty;
    EXPECT_THROW(ListExtension::GetAtRandom(empty), std::out_of_range);
    EXPECT_THROW(ListExtension::GetAndRemoveAtRandom(empty), std::out_of_range);
    EXPECT_EQ(log.Count("リストが空です！"), 2u);
}

TEST_F(ListExtensionTest, DevideMakesConsecutiveChunks) {
    std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Ten elements in chunks of 3 give three full chunks and one with the remaining element. The
    // nine below divide evenly and get no empty chunk at the end.
    const auto chunks = ListExtension::Devide(ten, 3);
    EXPECT_EQ(chunks, (std::vector<std::vector<int>>{{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9}}));
    EXPECT_EQ(ten.size(), 10u);
    std::vector<int> nine(ten.begin(), ten.begin() + 9);
    EXPECT_EQ(ListExtension::Devide(nine, 3).size(), 3u);
    EXPECT_TRUE(ListExtension::Devide(std::vector<int>{}, 3).empty());
    // The cast gives the null pointer an element type, which a bare nullptr could not supply. A
    // null list gives the same result as an empty one.
    EXPECT_TRUE(ListExtension::Devide(static_cast<const std::vector<int>*>(nullptr), 3).empty());
    EXPECT_THROW(ListExtension::Devide(ten, 0), std::invalid_argument);  // instead of a division by zero
}

TEST_F(ListExtensionTest, DuplicateFreeAddingKeepsTheFirstOccurrenceOrder) {
    Strings a{"a"};
    ListExtension::AddToNotDuplicate(a, std::string("a"));
    EXPECT_EQ(a, Strings{"a"});
    ListExtension::AddToNotDuplicate(a, std::string("b"));
    EXPECT_EQ(a, (Strings{"a", "b"}));

    Strings list{"a", "b", "a", "c", "b"};
    // Keeps a, b and c from positions 0, 1 and 3, and drops the repeats at positions 2 and 4.
    ListExtension::RemoveDuplicate(list);
    EXPECT_EQ(list, (Strings{"a", "b", "c"}));
}

using SceneObjectExtensionTest = testing_support::EngineTest;

TEST_F(SceneObjectExtensionTest, SetLayerReachesEveryDescendantOnlyWhenAsked) {
    engine::SceneObject* root = engine->CreateObject("Root");
    engine::SceneObject* child = engine->CreateObject("Child", root->transform());
    // Sits two levels below the root, so layer 8 reaches it only if the call goes deeper than
    // direct children.
    engine::SceneObject* grandchild = engine->CreateObject("Grandchild", child->transform());

    SceneObjectExtension::SetLayer(root, 5, false);
    EXPECT_EQ(root->layer, 5);
    EXPECT_EQ(child->layer, 0);
    SceneObjectExtension::SetLayer(root, 8, true);
    EXPECT_EQ(root->layer, 8);
    EXPECT_EQ(child->layer, 8);
    EXPECT_EQ(grandchild->layer, 8);
    SceneObjectExtension::SetLayer(nullptr, 3, true);  // ignored
}

}  // namespace
