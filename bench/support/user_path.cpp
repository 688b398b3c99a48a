#include "user_path.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "sqlite_limit.h"
#include "write_limit.h"

namespace bench {

namespace {

double LoadAverage() {
    double load = -1;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = -1;
        std::fclose(f);
    }
    return load;
}

// Runs one program in a child process; false when it did not get through.
bool RunChild(const PathProgram& program, const std::string& file, PathRun& run) {
    const bool through = InChildProcess([&] {
        PathRecorder recorder;
        if (program.run(recorder) != 0) throw std::runtime_error(program.name + ": the run did not get through");
        SavePathRun(recorder.Finish(), file);
    });
    if (!through) {
        std::printf("  %s: the run failed\n", program.name.c_str());
        return false;
    }
    run = LoadPathRun(file);
    std::filesystem::remove(file);
    return true;
}

struct Samples {
    std::vector<double> program, limit, peakKb, beforeKb, afterKb, written;
    long long limitRows = 0;
    std::size_t statements = 0;
    std::vector<std::string> shown;  // the first run's statements
};

std::string Thousands(long long n) {
    std::string digits = std::to_string(n < 0 ? -n : n), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

double Ratio(double a, double b) { return b > 0 ? a / b : 0.0; }

// A ratio for the table: "-" where there is nothing to divide by.
std::string RatioText(double a, double b) {
    if (b <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", a / b);
    return text;
}

}  // namespace

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool InChildProcess(const std::function<void()>& work) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        int rc = 0;
        try {
            work();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            rc = 1;
        }
        std::fflush(stderr);
        _exit(rc);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace {

// A phase's limit, measured in a process of its own as an outside tool
// would run it: the bench's own use of SQLite stays out of the programs it
// starts afterwards, and theirs out of the limit. False when it failed.
bool MeasureLimitInChild(const std::string& database, const std::vector<std::string>& statements, LimitRun& run) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const bool through = InChildProcess([&] {
        close(fds[0]);
        const LimitRun measured = MeasureSqliteLimit(database, statements);
        if (write(fds[1], &measured, sizeof measured) != static_cast<ssize_t>(sizeof measured))
            throw std::runtime_error("the limit's figures could not be passed on");
        close(fds[1]);
    });
    close(fds[1]);
    const bool read = ::read(fds[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
    close(fds[0]);
    return through && read;
}

}  // namespace

bool RunUserPath(const std::string& title, long rows, const std::vector<PathProgram>& programs, int runs,
                 PathTable& table) {
    const std::string folder = MakeTempFolder("user-path-runs");
    const double loadBefore = LoadAverage();
    std::vector<std::string> order;
    std::map<std::string, Samples> phases;
    std::map<std::string, std::vector<double>> processPeaks;
    bool ok = true;
    for (int r = 0; r < runs; ++r) {
        for (const PathProgram& program : programs) {
            PathRun run;
            if (!RunChild(program, folder + "/run.txt", run)) {
                ok = false;
                continue;
            }
            processPeaks[program.name].push_back(static_cast<double>(run.processPeakKb));
            for (const PhaseRecord& phase : run.phases) {
                double limit = 0;
                long long limitRows = 0;
                if (!phase.statements.empty()) {
                    LimitRun sqlite;
                    if (!MeasureLimitInChild(phase.database, phase.statements, sqlite)) {
                        ok = false;
                        continue;
                    }
                    limit = sqlite.seconds;
                    limitRows = sqlite.rows;
                }
                if (phase.writtenBytes > 0) limit += MeasureWriteLimit(folder, phase.writtenBytes);
                if (!phases.count(phase.name)) order.push_back(phase.name);
                Samples& s = phases[phase.name];
                s.program.push_back(phase.seconds);
                s.limit.push_back(limit);
                s.peakKb.push_back(static_cast<double>(phase.peakKb));
                s.beforeKb.push_back(static_cast<double>(phase.residentBeforeKb));
                s.afterKb.push_back(static_cast<double>(phase.residentAfterKb));
                s.written.push_back(static_cast<double>(phase.writtenBytes));
                s.limitRows = limitRows;
                s.statements = phase.statements.size();
                if (s.program.size() == 1) s.shown = phase.statements;
            }
        }
    }
    std::filesystem::remove_all(folder);

    table.title = title;
    table.rows = rows;
    table.phases.clear();
    std::printf("\n%s at %s rows: %d runs of each process, load average %.1f at the start, %.1f at the end\n",
                title.c_str(), Thousands(rows).c_str(), runs, loadBefore, LoadAverage());
    std::printf("%-44s %17s %17s %13s %21s %7s %15s\n", "phase", "program s", "limit s", "ratio",
                "statements", "peak", "resident MB");
    std::printf("%-44s %8s %8s %8s %8s %6s %6s %21s %7s %7s %7s\n", "", "best", "median", "best", "median", "best",
                "median", "(rows read)", "MB", "before", "after");
    for (const std::string& name : order) {
        const Samples& s = phases[name];
        PhaseSummary p;
        p.name = name;
        p.programBest = *std::min_element(s.program.begin(), s.program.end());
        p.programMedian = Median(s.program);
        p.limitBest = *std::min_element(s.limit.begin(), s.limit.end());
        p.limitMedian = Median(s.limit);
        p.limitRows = s.limitRows;
        p.statements = s.statements;
        p.peakKb = static_cast<long>(Median(s.peakKb));
        p.residentBeforeKb = static_cast<long>(Median(s.beforeKb));
        p.residentAfterKb = static_cast<long>(Median(s.afterKb));
        const std::string statements = Thousands(static_cast<long long>(p.statements)) + " (" +
                                       Thousands(p.limitRows) + ")";
        std::printf("%-44s %8.3f %8.3f %8.3f %8.3f %6s %6s %21s %7.1f %7.1f %7.1f\n", name.c_str(),
                    p.programBest, p.programMedian, p.limitBest, p.limitMedian,
                    RatioText(p.programBest, p.limitBest).c_str(), RatioText(p.programMedian, p.limitMedian).c_str(),
                    statements.c_str(), p.peakKb / 1024.0, p.residentBeforeKb / 1024.0, p.residentAfterKb / 1024.0);
        if (const double written = Median(s.written); written > 0)
            std::printf("%-44s wrote %.1f MB into its file; the limit writes as many\n", "", written / 1048576.0);
        table.phases.push_back(p);
    }
    for (const PathProgram& program : programs) {
        const std::vector<double>& peaks = processPeaks[program.name];
        if (peaks.empty()) continue;
        std::printf("process peak over the whole run, %s: %.1f MB (median; highest %.1f MB)\n", program.name.c_str(),
                    Median(peaks) / 1024.0, *std::max_element(peaks.begin(), peaks.end()) / 1024.0);
    }
    if (std::getenv("BENCH_SHOW_STATEMENTS")) {
        for (const std::string& name : order) {
            const std::vector<std::string>& shown = phases[name].shown;
            std::printf("statements of %s:\n", name.c_str());
            for (std::size_t i = 0; i < shown.size() && i < 8; ++i) std::printf("    %s\n", shown[i].c_str());
            if (shown.size() > 8) std::printf("    ... and %zu more\n", shown.size() - 8);
        }
    }
    std::fflush(stdout);
    return ok;
}

void PrintGrowth(const std::vector<PathTable>& tables) {
    for (std::size_t i = 1; i < tables.size(); ++i) {
        const PathTable& from = tables[i - 1];
        const PathTable& to = tables[i];
        std::printf("\n%s: growth of the medians from %s to %s rows\n", to.title.c_str(), Thousands(from.rows).c_str(),
                    Thousands(to.rows).c_str());
        std::printf("%-44s %9s %9s %9s\n", "phase", "program", "limit", "excess");
        for (const PhaseSummary& p : to.phases) {
            const auto before = std::find_if(from.phases.begin(), from.phases.end(),
                                             [&](const PhaseSummary& q) { return q.name == p.name; });
            if (before == from.phases.end()) continue;
            const double program = Ratio(p.programMedian, before->programMedian);
            const double limit = Ratio(p.limitMedian, before->limitMedian);
            if (limit > 0)
                std::printf("%-44s %8.1fx %8.1fx %8.2fx\n", p.name.c_str(), program, limit, program / limit);
            else
                std::printf("%-44s %8.1fx %9s %9s\n", p.name.c_str(), program, "-", "-");
        }
    }
    std::fflush(stdout);
}

std::vector<long> SizesFromArguments(int argc, char** argv, std::vector<long> defaults) {
    std::vector<long> sizes;
    for (int i = 1; i < argc; ++i) {
        const long n = std::atol(argv[i]);
        if (n < 1) throw std::invalid_argument(std::string("not a number of rows: ") + argv[i]);
        sizes.push_back(n);
    }
    return sizes.empty() ? defaults : sizes;
}

int RunsFromEnvironment() {
    const char* runs = std::getenv("BENCH_RUNS");
    const int n = runs ? std::atoi(runs) : 3;
    return n > 0 ? n : 3;
}

}  // namespace bench
