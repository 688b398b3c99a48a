#pragma once
// Inside a program's process on a benchmark's user path: marks the stretches
// of the run ("phases") as the user meets them, and notes for each its time,
// the statements it sent to SQLite (caught as they are prepared), the
// process's resident size before and after it and its own peak. Between
// phases the peak is reset, so each phase's peak is its own; the process's
// peak over the whole run is kept apart.
#include <chrono>
#include <string>
#include <vector>

namespace bench {

struct PhaseRecord {
    std::string name;
    std::string database;          // the file the phase's statements read
    double seconds = 0;
    long residentBeforeKb = 0, residentAfterKb = 0, peakKb = 0;
    long long writtenBytes = 0;    // bytes the phase wrote into a file; its limit writes as many
    std::vector<std::string> statements;
};

struct PathRun {
    std::vector<PhaseRecord> phases;
    long processPeakKb = 0;        // over the whole run, phases and the steps between them
};

class PathRecorder {
public:
    // Starts a phase. A phase still open is ended first.
    void Begin(const std::string& name, const std::string& database);
    // Ends the open phase; `excludedSeconds` of waiting that is not the
    // phase's work (a splash's minimum time on the screen) come off its time.
    void End(double excludedSeconds = 0);
    bool InPhase() const { return open_; }
    // What the open phase (or the last one) wrote into a file of its own.
    void SetWrittenBytes(long long bytes);
    // Statements to measure the open phase against in place of those caught
    // (for programs whose statements do not pass through the catching).
    void SetStatements(std::vector<std::string> statements);
    // The run so far, the process's peak included.
    PathRun Finish();

private:
    void FoldPeak();
    PathRun run_;
    bool open_ = false;
    bool statementsGiven_ = false;
    std::chrono::steady_clock::time_point start_{};
};

// The run as a file, for the parent process that measures the limits.
void SavePathRun(const PathRun& run, const std::string& file);
// Throws std::runtime_error when the file is missing or cut short.
PathRun LoadPathRun(const std::string& file);

}  // namespace bench
