#pragma once
// The benchmarks run the programs' real forms, which host the test control:
// this registers the control from the program folder into the registry in
// force (point ORVANTA_REGISTRY_DIR at a temporary folder first), as the
// setup does. Returns false, having said why on stderr, when it cannot.
#include <string>

namespace bench {

bool RegisterTestControl();

// A temporary folder named by prefix with a registry of its own in it, in
// force for this process, where the test control is registered. Empty, having
// said why on stderr, when the control cannot be registered.
std::string RegisteredBenchFolder(const std::string& prefix);

}  // namespace bench
