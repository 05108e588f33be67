/*
 * Runs the shared store contract against the in-memory store, then tests what only this class
 * offers: its key listing, its write and commit counters, and its view of committed values. The
 * counters tell apart writes, which count one by one, and commits, which count once for a whole
 * outermost scope.
 */
#include "engine/store/MemoryKeyValueStore.h"

#include "engine/store/KeyValueStoreContract.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{

using bagcheck_test::KeyValueStoreContract;
using bagcheck_test::StoreFactory;

INSTANTIATE_TEST_SUITE_P(Memory, KeyValueStoreContract,
                         testing::Values(StoreFactory{
                             "Memory",
                             [] {
                                 // Makes a new store on each call, so no test sees another's keys.
                                 return std::unique_ptr<engine::IKeyValueStore>(
                                     std::make_unique<engine::MemoryKeyValueStore>());
                             }}),
                         bagcheck_test::StoreFactoryName);

TEST(MemoryKeyValueStore, ListsKeysInByteOrderOncePerKey)
{
    engine::MemoryKeyValueStore store;
    store.SetInt("LineStep_1", 2);
    store.SetString("UnlockedCheck", "none");
    store.SetInt("Gold", 10);
    store.SetInt("LineStep_1", 3);
    store.SetString("Gold", "replaced");

    // Five writes leave three keys: rewriting LineStep_1, or giving Gold a text instead of a
    // number, adds no second entry.
    EXPECT_THAT(store.Keys(), testing::ElementsAre("Gold", "LineStep_1", "UnlockedCheck"));
}

TEST(MemoryKeyValueStore, CountsEveryWriteButNoRead)
{
    engine::MemoryKeyValueStore store;
    EXPECT_EQ(store.WriteCount(), 0);
    store.SetInt("Gold", 10);
    // Writing the same value again still counts, which brings the total to 3 with the text below.
    store.SetInt("Gold", 10);
    store.SetString("UnlockedCheck", "none");
    (void)store.GetInt("Gold");
    (void)store.GetString("UnlockedCheck");
    (void)store.HasKey("Level");
    EXPECT_EQ(store.WriteCount(), 3);
}

} // namespace

namespace
{

// What a process killed inside a scope would find on its next start, and how often values were kept.
TEST(MemoryKeyValueStore, AnOpenScopeReachesNothingUntilItsOutermostEnd)
{
    engine::MemoryKeyValueStore store;
    store.SetInt("Gold", 100);
    store.BeginScope();
    store.SetInt("NEW_LINE", 1);
    store.BeginScope();
    store.SetInt("Gold", 80);
    store.EndScope();

    // Taken while the outer scope is still open, so it holds the 100 written before the scope and
    // neither of the two later writes.
    const engine::MemoryKeyValueStore killed = store.Committed();
    EXPECT_EQ(killed.GetInt("Gold"), 100);
    EXPECT_FALSE(killed.HasKey("NEW_LINE"));
    EXPECT_THAT(store.Keys(), testing::ElementsAre("Gold", "NEW_LINE")) << "the open scope's keys count";
    // The one commit is the first write of Gold, made outside any scope; the inner EndScope added
    // none.
    EXPECT_EQ(store.CommitCount(), 1);

    store.EndScope();
    EXPECT_EQ(store.Committed().GetInt("Gold"), 80);
    EXPECT_EQ(store.Committed().GetInt("NEW_LINE"), 1);
    EXPECT_EQ(store.CommitCount(), 2) << "one commit for the whole scope";

    store.BeginScope();
    store.EndScope();
    EXPECT_EQ(store.CommitCount(), 2) << "a scope that wrote nothing commits nothing";
}

} // namespace
