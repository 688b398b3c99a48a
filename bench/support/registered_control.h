#pragma once
// The benchmarks run the programs' real forms, which host the test control:
// this registers the control from the program folder into the registry in
// force (point ORVANTA_REGISTRY_DIR at a temporary folder first), as the
// setup does. Returns false, having said why on stderr, when it cannot.
#include <string>
#include <vector>

namespace bench {

bool RegisterTestControl();

// A temporary folder named by prefix with a registry of its own in it, in
// force for this process, where the test control is registered. Empty, having
// said why on stderr, when the control cannot be registered.
std::string RegisteredBenchFolder(const std::string& prefix);

// What a bench along the user's path starts from: Qt's offscreen platform
// unless another is chosen, the sizes on the command line (10k, 100k and
// 1M rows by default), the runs from BENCH_RUNS, and a registered folder
// named by `prefix` (empty, having said why, when it cannot be made).
struct PathBenchStart {
    std::vector<long> sizes;
    int runs = 0;
    std::string root;
};
PathBenchStart StartPathBench(int argc, char** argv, const std::string& prefix);

}  // namespace bench
