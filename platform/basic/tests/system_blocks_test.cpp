// Blocks of memory for stores of many rows: usable over their whole size
// whatever it is, and large ones given back to the system when freed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "growing_array.h"
#include "system_blocks.h"

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

TEST(SystemBlocks, SmallAndLargeBlocksHoldWhatIsWrittenOverTheirWholeSize) {
    for (std::size_t bytes : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{64 * 1024 - 1},
                              std::size_t{64 * 1024}, std::size_t{300 * 1024 + 7}}) {
        vb::SystemBlock<std::uint8_t> block = vb::NewSystemBlock<std::uint8_t>(bytes);
        ASSERT_NE(block.get(), nullptr) << bytes;
        for (std::size_t i = 0; i < bytes; ++i) block[i] = static_cast<std::uint8_t>(i * 7);
        for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(block[i], static_cast<std::uint8_t>(i * 7)) << bytes;
    }
    vb::SystemBlock<std::uint64_t> values = vb::NewSystemBlock<std::uint64_t>(100000);
    values[99999] = 0x0123456789abcdefULL;
    EXPECT_EQ(values[99999], 0x0123456789abcdefULL);
    vb::SystemBlock<std::uint64_t> moved = std::move(values);
    EXPECT_EQ(moved[99999], 0x0123456789abcdefULL);
}

TEST(SystemBlocks, ALargeBlockLeavesTheProcessWhenFreedWhateverTheHeapHoldsAboveIt) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build takes every block from its own heap";
#endif
    constexpr std::size_t kBytes = 64u << 20;
    const long before = ResidentKb();
    auto block = vb::NewSystemBlock<char>(kBytes);
    std::memset(block.get(), 1, kBytes);
    // Heap memory allocated after the block, as a store's other rows are.
    auto after = std::make_unique<char[]>(1 << 20);
    std::memset(after.get(), 2, 1 << 20);
    EXPECT_GE(ResidentKb() - before, static_cast<long>(kBytes / 1024) - 1024);
    block.reset();
    EXPECT_LT(ResidentKb() - before, 16 * 1024) << "the block's pages are still in the process";
}

TEST(SystemBlocks, ABlockToBeFilledComesWithItsPagesAndLeavesWhenFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build takes every block from its own heap";
#endif
    constexpr std::size_t kBytes = 32u << 20;
    const long before = ResidentKb();
    vb::SystemBlock<std::uint8_t> block = vb::NewFilledSystemBlock<std::uint8_t>(kBytes);
    EXPECT_GE(ResidentKb() - before, static_cast<long>(kBytes / 1024) - 1024) << "its pages are not made yet";
    for (std::size_t i = 0; i < kBytes; i += 4096) block[i] = static_cast<std::uint8_t>(i >> 12);
    for (std::size_t i = 0; i < kBytes; i += 4096) ASSERT_EQ(block[i], static_cast<std::uint8_t>(i >> 12)) << i;
    block.reset();
    EXPECT_LT(ResidentKb() - before, 8 * 1024);
    // A small one comes from the heap like any other.
    vb::SystemBlock<char> small = vb::NewFilledSystemBlock<char>(100);
    std::memset(small.get(), 'x', 100);
    EXPECT_EQ(small[99], 'x');
}

// Arrays that grow in place of their pages, as list entries are kept.
TEST(GrowingArray, KeepsItsValuesThroughGrowthFromTheHeapToLargeSystemBlocks) {
    vb::GrowingArray<std::uint32_t> values;
    constexpr std::uint32_t kCount = 3'000'000;  // 12 MB, far past the heap's blocks
    for (std::uint32_t i = 0; i < kCount; ++i) values.push_back(i * 3);
    ASSERT_EQ(values.size(), kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(values[i], i * 3) << i;

    // A stretch of the array appended to itself while it has to grow.
    vb::GrowingArray<char> texts;
    texts.append("abcdef", 6);
    for (int round = 0; round < 16; ++round) texts.append(texts.data(), texts.size());
    ASSERT_EQ(texts.size(), std::size_t{6} << 16);
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(texts[i], "abcdef"[i % 6]) << i;

    values.clear();
    EXPECT_TRUE(values.empty());
    values.push_back(7);
    EXPECT_EQ(values[0], 7u);
}

TEST(GrowingArray, InsertsAndErasesInTheMiddleAndMovesItsBlock) {
    vb::GrowingArray<int> values;
    std::vector<int> expected;
    for (int i = 0; i < 40000; ++i) {
        const std::size_t at = static_cast<std::size_t>(i * 7919) % (expected.size() + 1);
        values.insert(at, i);
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), i);
    }
    values.insert(5, values[0]);  // a value of the array itself
    expected.insert(expected.begin() + 5, expected[0]);
    for (int i = 0; i < 10000; ++i) {
        const std::size_t at = static_cast<std::size_t>(i * 104729) % expected.size();
        values.erase(at);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
    }
    vb::GrowingArray<int> moved = std::move(values);
    EXPECT_TRUE(values.empty());
    ASSERT_EQ(moved.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(moved[i], expected[i]) << i;
}

TEST(GrowingArray, ACopyIsIndependentOfItsOriginal) {
    vb::GrowingArray<int> original;
    for (int i = 0; i < 100000; ++i) original.push_back(i);
    vb::GrowingArray<int> copy = original;
    copy[10] = -1;
    original[20] = -2;
    EXPECT_EQ(original[10], 10);
    EXPECT_EQ(copy[20], 20);
    vb::GrowingArray<int> small;
    small.push_back(1);
    small = copy;
    ASSERT_EQ(small.size(), copy.size());
    EXPECT_EQ(small[10], -1);
    small = vb::GrowingArray<int>();
    EXPECT_TRUE(small.empty());
}
