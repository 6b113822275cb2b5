/*
 * Measures how fast a gallery is searched, once for each bit-counting kernel that the processor
 * supports and for three gallery sizes.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "matching/matcher.h"
#include "support/codes.h"

namespace iris::test {
namespace {

constexpr int distinctCodes = 1000;

/// A stranger is looked up in a gallery of the size given as the argument.
void search(benchmark::State& timer, CountBits* countBits) {
    const auto codeCount = static_cast<int>(timer.range(0));
    Random random(1);
    const Bytes probe = randomCodes(random, 1);
    const Bytes distinct = randomCodes(random, distinctCodes);
    Bytes gallery;
    // Adds whole copies of the 1000 codes: a count of 1 still stores 1000 but searches one, and a
    // million takes 1000 copies.
    for (int i = 0; i < codeCount; i += distinctCodes) gallery.insert(gallery.end(), distinct.begin(), distinct.end());

    while (timer.KeepRunning())
        benchmark::DoNotOptimize(matchIrisCodes(gallery.data(), probe.data(), codeCount, kind1Threshold, countBits));
    // Makes the library report codes compared per second, so that the gallery sizes can be set
    // side by side.
    timer.SetItemsProcessed(timer.iterations() * codeCount);
}

const bool registered = [] {
    for (const auto& [name, needs, kernel] : countBitsChoices)
        if (isSupported(needs))
            benchmark::RegisterBenchmark((std::string("search/") + name).c_str(), search, kernel)
                ->Arg(1)
                ->Arg(1000)
                ->Arg(1000000);
    return true;
}();

}  // namespace
}  // namespace iris::test
