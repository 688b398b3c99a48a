#pragma once
// What a program's run along its path comes to, in its child process: the
// message boxes it showed (a path shows none) and whether it got through,
// said on stderr; the child's exit status.
#include <cstdio>
#include <string>

namespace bench {

template <class MessageBoxes>
int PathOutcome(const std::string& program, const MessageBoxes& boxes, bool through) {
    for (const auto& box : boxes)
        std::fprintf(stderr, "%s: message box %s: %s\n", program.c_str(), box.title.c_str(), box.text.c_str());
    if (!through) std::fprintf(stderr, "%s: the path did not get through\n", program.c_str());
    return through ? 0 : 1;
}

}  // namespace bench
