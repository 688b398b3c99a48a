#include "write_limit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace bench {

double MeasureWriteLimit(const std::string& folder, long long bytes) {
    const std::filesystem::path path = std::filesystem::path(folder) / "write-limit.txt";
    std::vector<char> block(64 * 1024, 'x');
    const auto start = std::chrono::steady_clock::now();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) throw std::runtime_error("cannot write " + path.string());
    for (long long left = bytes; left > 0;) {
        const auto n = static_cast<std::size_t>(std::min<long long>(left, static_cast<long long>(block.size())));
        std::fwrite(block.data(), 1, n, out);
        left -= static_cast<long long>(n);
    }
    std::fclose(out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove(path);
    return seconds;
}

}  // namespace bench
