// Every kernel that this machine can run meets the same cases, with its input ending at an unreadable page.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "matching/dispatch.h"
#include "simd/dispatch.h"
#include "support/codes.h"
#include "support/system.h"

namespace iris::test {
namespace {

template <class Kernel>
class EachKernel : public testing::TestWithParam<KernelChoice<Kernel>> {
protected:
    // The kernel pointer exists even where the processor cannot run the kernel; calling it there
    // would end the whole test program with an illegal instruction.
    void SetUp() override {
        if (!isSupported(this->GetParam().needs)) GTEST_SKIP() << "this machine lacks the instructions";
    }
    Kernel kernel = this->GetParam().kernel;
    // Seeded anew for each test, so the kernels under one test draw the same numbers.
    Random random{1};
};
const auto nameOfKernel = [](const auto& test) { return test.param.name; };

using MatchKernel = EachKernel<CountBits*>;
INSTANTIATE_TEST_SUITE_P(Kernels, MatchKernel, testing::ValuesIn(countBitsChoices), nameOfKernel);

TEST_P(MatchKernel, CountsEveryTurnAndTellsOfALead) {
    for (int round = 0; round < 100; ++round) {
        const int density = round < 20 ? 100 : random.between(0, 100);
        ProbeVariants probe;
        // A code is 256 mask bytes followed by 256 sign bytes; turnCount of them laid end to end
        // fill the variants.
        std::memcpy(&probe, randomCodes(random, turnCount, density).data(), sizeof probe);
        Bytes code = randomCodes(random, 1, density);
        // One turn has all signs equal, or all opposite: the greatest counts there are.
        for (int i = 256; i < 512 && round < 40; ++i)
            code[i] = probe.turned[round % turnCount][i] ^ (round % 2 == 0 ? 0 : 255);
        // The spare byte shifts the code. Even rounds store 513 bytes, so the code starts at an
        // odd address; odd rounds store 512, so its last byte touches the unreadable page.
        code.push_back(0);
        const GuardedCopy stored({code.data(), code.size() - round % 2});

        CodeCounts counts;
        kernel(probe, stored.data(), 1, counts);
        int greatestLead = 0;
        for (int turn = 0; turn < turnCount; ++turn) {
            int valid = 0, differing = 0;
            for (int i = 0; i < 256; ++i) {
                const unsigned shared = code[i] & probe.turned[turn][i];
                valid += std::popcount(shared);
                differing += std::popcount(shared & (code[256 + i] ^ probe.turned[turn][256 + i]));
            }
            ASSERT_EQ(counts.turns[turn].valid, valid);
            // The lead is the agreeing bits minus the differing ones: 2048 shared bits give 2048
            // when all agree and -2048 when all differ.
            ASSERT_EQ(counts.turns[turn].lead, valid - 2 * differing);
            greatestLead = std::max(greatestLead, valid - 2 * differing);
        }
        // The return value tells whether some turn reaches the given lead. The threshold is kept
        // at 1 or more, so when no turn has a positive lead the answer must be false.
        EXPECT_EQ(kernel(probe, stored.data(), std::max(greatestLead, 1), counts), greatestLead > 0);
        EXPECT_FALSE(kernel(probe, stored.data(), greatestLead + 1, counts));
    }
}

using PixelKernel = EachKernel<const PixelKernels*>;
INSTANTIATE_TEST_SUITE_P(Kernels, PixelKernel, testing::ValuesIn(pixelKernelChoices), nameOfKernel);

TEST_P(PixelKernel, PlacesPointsWithHalvesRoundedUp) {
    std::vector<int16_t> dx{-32768, 32767, 16384, -16384, 0}, dy(dx.rbegin(), dx.rend());
    for (auto* steps : {&dx, &dy})
        while (steps->size() < 48) steps->push_back(static_cast<int16_t>(random.bits()));
    for (const int distance : {0, 1, 3, 86, 249, 468}) {
        std::vector<int32_t> offsets(dx.size());
        // Steps are fractions of 32768. At distance 1 a step of 16384 is one half and gives 32768
        // >> 15 = 1, while -16384 gives 0 >> 15 = 0, so both halves go up. A row counts 720
        // pixels.
        kernel->placeOnRays({dx.data(), dy.data(), 48}, distance, 720, offsets.data());
        for (size_t i = 0; i < dx.size(); ++i)
            EXPECT_EQ(offsets[i], ((dy[i] * distance + 16384) >> 15) * 720 + ((dx[i] * distance + 16384) >> 15));
    }
}

TEST_P(PixelKernel, SumsRunsUpToTheGreatestTotal) {
    Bytes pixels(1000, 255);
    for (const int count : {256, 4, 144}) {
        // The two fixed runs cover the first and the last pixels of the buffer, where reading too
        // far meets the unreadable page. In the first round 256 runs of white sum to 256 * 255 =
        // 65280, which still fits 16 bits.
        std::vector<int32_t> offsets{-500, 500 - runLength};
        while (std::ssize(offsets) < count) offsets.push_back(random.between(-500, 500 - runLength));
        std::array<uint16_t, runLength> sums{};
        kernel->sumRuns(GuardedCopy(pixels).data() + 500, offsets.data(), count, sums.data());
        for (int i = 0; i < runLength; ++i) {
            int expected = 0;
            for (const int offset : offsets) expected += pixels[500 + offset + i];
            EXPECT_EQ(sums[i], expected);
        }
        for (uint8_t& pixel : pixels) pixel = static_cast<uint8_t>(random.bits());
    }
}

TEST_P(PixelKernel, FiltersPairsOfAnySign) {
    std::vector<int16_t> values(600, -32768);
    for (size_t i = 2; i < values.size(); ++i) values[i] = static_cast<int16_t>(random.bits());
    const auto weight = [&] { return static_cast<int16_t>(random.between(-2000, 2000)); };
    for (const int length : {32, 128}) {
        const int lastOffset = 600 - 2 * length;
        // The second tap ends on the last stored value. The sums stay within 32 bits: the weights
        // add up to at most 30109 in the fixed taps and 28000 in the seven random ones, and 58109
        // * 32768 is 1904115712.
        std::vector<TapPair> taps{{0, {16330, -13777}}, {lastOffset, {1, -1}}};
        while (taps.size() < 9) taps.push_back({random.between(0, lastOffset), {weight(), weight()}});
        // Filled with 1 to show that the kernel overwrites the sums and does not add to them.
        std::vector<int32_t> sums(length, 1);
        const GuardedCopy stored({reinterpret_cast<const uint8_t*>(values.data()), 2 * values.size()});
        kernel->filterPairs(reinterpret_cast<const int16_t*>(stored.data()), taps.data(), 9, length, sums.data());
        for (int i = 0; i < length; ++i) {
            int expected = 0;
            for (const auto& [offset, weights] : taps)
                expected += values[offset + 2 * i] * weights[0] + values[offset + 2 * i + 1] * weights[1];
            EXPECT_EQ(sums[i], expected);
        }
    }
}

}  // namespace
}  // namespace iris::test
