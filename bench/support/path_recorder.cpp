#include "path_recorder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "process_memory.h"
#include "statement_capture.h"

namespace bench {

void PathRecorder::FoldPeak() { run_.processPeakKb = std::max(run_.processPeakKb, PeakResidentKb()); }

void PathRecorder::Begin(const std::string& name, const std::string& database) {
    if (open_) End();
    FoldPeak();
    ResetPeakResident();
    PhaseRecord phase;
    phase.name = name;
    phase.database = database;
    phase.residentBeforeKb = ResidentKb();
    run_.phases.push_back(std::move(phase));
    open_ = true;
    statementsGiven_ = false;
    StartCapture();
    start_ = std::chrono::steady_clock::now();
}

void PathRecorder::End(double excludedSeconds) {
    if (!open_) return;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::vector<std::string> caught = StopCapture();
    PhaseRecord& phase = run_.phases.back();
    phase.seconds = std::max(0.0, seconds - excludedSeconds);
    if (!statementsGiven_) phase.statements = std::move(caught);
    phase.residentAfterKb = ResidentKb();
    phase.peakKb = PeakResidentKb();
    FoldPeak();
    open_ = false;
}

void PathRecorder::SetWrittenBytes(long long bytes) {
    if (!run_.phases.empty()) run_.phases.back().writtenBytes = bytes;
}

void PathRecorder::SetStatements(std::vector<std::string> statements) {
    if (run_.phases.empty()) return;
    run_.phases.back().statements = std::move(statements);
    statementsGiven_ = open_;
}

PathRun PathRecorder::Finish() {
    End();
    FoldPeak();
    return run_;
}

// The file: one item a line; texts as their length, a blank, the bytes and
// a line end, so that statements may hold line ends of their own.
namespace {

void PutText(std::ostream& out, const std::string& text) { out << text.size() << ' ' << text << '\n'; }

std::string GetText(std::istream& in) {
    std::size_t size = 0;
    if (!(in >> size) || in.get() != ' ') throw std::runtime_error("a benchmark run's file is cut short");
    std::string text(size, '\0');
    if (!in.read(text.data(), static_cast<std::streamsize>(size)) || in.get() != '\n')
        throw std::runtime_error("a benchmark run's file is cut short");
    return text;
}

template <class Number>
Number GetNumber(std::istream& in) {
    Number value{};
    if (!(in >> value)) throw std::runtime_error("a benchmark run's file is cut short");
    return value;
}

}  // namespace

void SavePathRun(const PathRun& run, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out.precision(17);
    out << run.processPeakKb << '\n' << run.phases.size() << '\n';
    for (const PhaseRecord& p : run.phases) {
        PutText(out, p.name);
        PutText(out, p.database);
        out << p.seconds << ' ' << p.residentBeforeKb << ' ' << p.residentAfterKb << ' ' << p.peakKb << ' '
            << p.writtenBytes << ' ' << p.statements.size() << '\n';
        for (const std::string& sql : p.statements) PutText(out, sql);
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + file);
}

PathRun LoadPathRun(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file);
    PathRun run;
    run.processPeakKb = GetNumber<long>(in);
    const auto phases = GetNumber<std::size_t>(in);
    for (std::size_t i = 0; i < phases; ++i) {
        PhaseRecord p;
        p.name = GetText(in);
        p.database = GetText(in);
        p.seconds = GetNumber<double>(in);
        p.residentBeforeKb = GetNumber<long>(in);
        p.residentAfterKb = GetNumber<long>(in);
        p.peakKb = GetNumber<long>(in);
        p.writtenBytes = GetNumber<long long>(in);
        const auto statements = GetNumber<std::size_t>(in);
        for (std::size_t s = 0; s < statements; ++s) p.statements.push_back(GetText(in));
        run.phases.push_back(std::move(p));
    }
    return run;
}

}  // namespace bench
