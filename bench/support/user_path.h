#pragma once
// Benchmarks along a user's path, the measuring side: the program runs in a
// process of its own (forked from this one) and goes through its forms in the
// user's order, marking its phases with a PathRecorder. Each program run is
// followed by the limit runs of its phases, so that program and limit runs
// alternate (A B A B ...) on a machine whose load changes; the table gives
// the fastest and the median of each, their ratios, and each phase's memory.
#include <functional>
#include <string>
#include <vector>

#include "path_recorder.h"
#include "temp_folder.h"

namespace bench {

// One kind of process on the path: its name and what it does. The function
// runs in the child process and returns 0 when it got through.
struct PathProgram {
    std::string name;
    std::function<int(PathRecorder&)> run;
};

// A phase's figures over the runs: medians and fastest.
struct PhaseSummary {
    std::string name;
    double programBest = 0, programMedian = 0;
    double limitBest = 0, limitMedian = 0;
    long long limitRows = 0;
    std::size_t statements = 0;
    long peakKb = 0, residentBeforeKb = 0, residentAfterKb = 0;  // medians
};

struct PathTable {
    std::string title;
    long rows = 0;
    std::vector<PhaseSummary> phases;
};

// Runs each program `runs` times in turn, each run followed by its limits,
// and prints the table for `rows`. Returns false when a run failed (the
// table then holds what the others gave).
bool RunUserPath(const std::string& title, long rows, const std::vector<PathProgram>& programs, int runs,
                 PathTable& table);

// Runs `work` in a child process (making a database there keeps its memory
// out of the runs forked later); false when it failed.
bool InChildProcess(const std::function<void()>& work);

// How the phases' time grew from one size to the next, against their limits'.
void PrintGrowth(const std::vector<PathTable>& tables);

// The sizes on the command line (rows), or `defaults`; the runs from
// BENCH_RUNS (default 3).
std::vector<long> SizesFromArguments(int argc, char** argv, std::vector<long> defaults);
int RunsFromEnvironment();

// The median of the values (the mean of the middle two for an even count).
double Median(std::vector<double> values);

}  // namespace bench
