#pragma once
// The showcases' sample database with many orders, for the benchmarks: a
// copy of the sample with `orders` generated orders in place of its own,
// one customer per hundred orders (at least the six of the sample) and the
// sample's nine products, which the orders go round. Returns the number of
// customers; throws std::runtime_error on failure.
#include <filesystem>

namespace showcase::bench {

long MakeSampleDatabase(const std::filesystem::path& sample, const std::filesystem::path& file, long orders);

}  // namespace showcase::bench
