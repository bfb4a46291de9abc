// The one table every measurement of the benchmark program reports into, and the timing
// helpers they share. Times are in milliseconds; a ratio is ours over the reference, so
// below 1 means ours is faster.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Options {
    bool quick = false;      // fewer rounds and repetitions, for a check that it runs
    bool plainAll = false;   // also the native tree's plain insertion of 10 000 and 100 000 rows
    int maxRows = 1000000;   // the property tree's largest size (a tenth of it is measured too)
};

struct Row {
    std::string measurement;
    std::string reference;   // what the reference is, in the same run
    double ours;             // ms (bytes when `bytes`); negative: not measured
    double theirs;
    int rows = 0;            // rows the time is spread over, 0 when it is not a per-row figure
    int theirRows = 0;
    double oursGrowth = -1;  // total time at these rows over that at a tenth of them
    double theirGrowth = -1;
    bool bytes = false;
};

class Table {
public:
    void add(const Row& row);
    void print() const;      // markdown, on stdout

private:
    std::vector<Row> m_rows;
};

double now_ms();
double time_ms(const std::function<void()>& call);
double median(std::vector<double> values);
double median_ms(int rounds, const std::function<void()>& call);

} // namespace bench

// The measurements, one per subsystem.
void run_msgbox_bench(bench::Table& table, const bench::Options& options);
void run_progress_bench(bench::Table& table, const bench::Options& options);
void run_proptree_bench(bench::Table& table, const bench::Options& options);
