#pragma once
#include <string>

namespace bench {

// A new empty folder under the system's temporary folder, named after
// `prefix`. Throws std::runtime_error when none can be made.
std::string MakeTempFolder(const std::string& prefix);

}  // namespace bench
