// The user-path benchmarks' own machinery: phases marked in a process,
// their statements caught, their memory apart, the run carried to the
// measuring process through a file, and the runs alternated with their
// limits.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "path_recorder.h"
#include "process_memory.h"
#include "user_path.h"
#include "write_limit.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

class BenchPath : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeTempFolder("bench-path-test");
        database_ = (fs::path(folder_) / "t.db").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT);"
                               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                               " INSERT INTO t SELECT i, 'value ' || i FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs `sql` as a program would (prepared, stepped to the end).
    void Query(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(database_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
        while (sqlite3_step(statement) == SQLITE_ROW) {
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }

    std::string folder_, database_;
};

TEST_F(BenchPath, EachPhaseKeepsItsOwnStatementsTimeAndPeak) {
    PathRecorder recorder;
    const auto outerStart = std::chrono::steady_clock::now();
    recorder.Begin("first", database_);
    Query("SELECT * FROM t");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    recorder.End(0.05);  // the wait comes off
    const double outer = std::chrono::duration<double>(std::chrono::steady_clock::now() - outerStart).count();
    EXPECT_FALSE(recorder.InPhase());

    // A phase that touches 64 MB and lets go of it: its peak shows them,
    // the next phase's does not.
    recorder.Begin("big", database_);
    {
        std::vector<char> block(64u << 20, 1);
        asm volatile("" : : "g"(block.data()) : "memory");  // the block is written, whatever the optimiser sees
    }
    recorder.End();
    [[maybe_unused]] const bool peakResets = ResetPeakResident();
    recorder.Begin("after", database_);
    Query("SELECT v FROM t WHERE k < 10");
    recorder.Begin("given", database_);  // ends "after"
    Query("SELECT k FROM t");
    recorder.SetStatements({"SELECT v FROM t"});
    const PathRun run = recorder.Finish();

    ASSERT_EQ(run.phases.size(), 4u);
    const PhaseRecord &first = run.phases[0], &big = run.phases[1], &after = run.phases[2], &given = run.phases[3];
    EXPECT_EQ(first.statements, std::vector<std::string>{"SELECT * FROM t"});
    EXPECT_EQ(first.database, database_);
    EXPECT_GE(first.seconds, 0.06 - 0.05);
    EXPECT_LE(first.seconds, outer - 0.05);
    EXPECT_TRUE(big.statements.empty());
    EXPECT_GE(big.peakKb - big.residentBeforeKb, 60L * 1024);
#if !defined(__SANITIZE_ADDRESS__)  // its quarantine keeps freed blocks resident
    if (peakResets) {
        EXPECT_LT(after.peakKb, big.peakKb - 30L * 1024);
    }
#endif
    EXPECT_EQ(after.statements, std::vector<std::string>{"SELECT v FROM t WHERE k < 10"});
    EXPECT_GT(after.seconds, 0.0);
    EXPECT_EQ(given.statements, std::vector<std::string>{"SELECT v FROM t"});
    EXPECT_GE(run.processPeakKb, big.peakKb);
}

TEST_F(BenchPath, ARunSurvivesItsFileAndACutFileIsRefused) {
    PathRun run;
    run.processPeakKb = 123456;
    PhaseRecord phase;
    phase.name = "login list, every customer";
    phase.database = "/tmp/a b/orvanta.mdb";
    phase.seconds = 1.25;
    phase.residentBeforeKb = 10;
    phase.residentAfterKb = 20;
    phase.peakKb = 30;
    phase.writtenBytes = 290LL << 20;
    phase.statements = {"SELECT *\nFROM t WHERE v = ' 12 '", "", "SELECT 1"};
    run.phases = {phase, PhaseRecord{}};
    const std::string file = folder_ + "/run.txt";
    SavePathRun(run, file);

    const PathRun back = LoadPathRun(file);
    EXPECT_EQ(back.processPeakKb, 123456);
    ASSERT_EQ(back.phases.size(), 2u);
    EXPECT_EQ(back.phases[0].name, phase.name);
    EXPECT_EQ(back.phases[0].database, phase.database);
    EXPECT_DOUBLE_EQ(back.phases[0].seconds, 1.25);
    EXPECT_EQ(back.phases[0].peakKb, 30);
    EXPECT_EQ(back.phases[0].writtenBytes, 290LL << 20);
    EXPECT_EQ(back.phases[0].statements, phase.statements);
    EXPECT_TRUE(back.phases[1].statements.empty());

    const auto size = fs::file_size(file);
    fs::resize_file(file, size - 12);
    EXPECT_THROW(LoadPathRun(file), std::runtime_error);
    EXPECT_THROW(LoadPathRun(folder_ + "/missing.txt"), std::runtime_error);
}

TEST(BenchPathFigures, MedianOfOddEvenAndNone) {
    EXPECT_DOUBLE_EQ(Median({3, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(Median({4, 1, 3, 2}), 2.5);
    EXPECT_DOUBLE_EQ(Median({}), 0);
}

TEST_F(BenchPath, RunsAlternateWithTheirLimitsAndAFailedRunIsReported) {
    int runsSeen = 0;  // counted in this process: each run is a child of its own
    const std::string marker = folder_ + "/runs";
    PathTable table;
    const bool ok = RunUserPath(
        "test program", 500,
        {{"reader",
          [&](PathRecorder& recorder) {
              ++runsSeen;
              std::ofstream(marker, std::ios::app) << "run\n";
              recorder.Begin("read all", database_);
              Query("SELECT * FROM t");
              recorder.Begin("write", database_);
              recorder.SetWrittenBytes(1 << 20);
              return 0;
          }}},
        3, table);
    EXPECT_TRUE(ok);
    EXPECT_EQ(runsSeen, 0);
    std::ifstream runs(marker);
    int lines = 0;
    for (std::string line; std::getline(runs, line);) ++lines;
    EXPECT_EQ(lines, 3);
    ASSERT_EQ(table.phases.size(), 2u);
    EXPECT_EQ(table.phases[0].name, "read all");
    EXPECT_EQ(table.phases[0].limitRows, 500);
    EXPECT_EQ(table.phases[0].statements, 1u);
    EXPECT_LE(table.phases[0].programBest, table.phases[0].programMedian);
    EXPECT_LE(table.phases[0].limitBest, table.phases[0].limitMedian);
    EXPECT_GT(table.phases[1].limitBest, 0.0);  // writing the phase's bytes
    EXPECT_EQ(table.phases[1].limitRows, 0);

    PathTable failed;
    EXPECT_FALSE(RunUserPath("failing program", 1, {{"failing", [](PathRecorder&) { return 1; }}}, 2, failed));
    EXPECT_TRUE(failed.phases.empty());
}

TEST_F(BenchPath, TheWriteLimitLeavesNoFileBehind) {
    EXPECT_GE(MeasureWriteLimit(folder_, 3 << 20), 0.0);
    EXPECT_FALSE(fs::exists(fs::path(folder_) / "write-limit.txt"));
    EXPECT_THROW(MeasureWriteLimit(folder_ + "/missing", 10), std::runtime_error);
}

}  // namespace
}  // namespace bench
