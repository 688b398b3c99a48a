#pragma once
// What writing a file costs without making its contents: `bytes` bytes
// written into a new file in `folder` through the C library in blocks of
// 64 KB, the file removed afterwards. Seconds.
#include <string>

namespace bench {

double MeasureWriteLimit(const std::string& folder, long long bytes);

}  // namespace bench
