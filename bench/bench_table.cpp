/*
 * Collects benchmark rows in memory and prints them as one markdown table at the end, so progress
 * goes to stderr and stdout holds just the table. The timing helpers read the performance counter
 * and reduce repeated runs to a median. A negative figure means not measured throughout: the
 * median of no samples is -1, which the time formatter turns into "not run".
 */
#include "bench_table.h"

#include <algorithm>
#include <cstdio>

namespace bench {

void Table::add(const Row& row)
{
    m_rows.push_back(row);
    // Progress on stderr: a full run takes minutes.
    std::fprintf(stderr, "done: %s\n", row.measurement.c_str());
}

namespace {

std::string format_ms(double ms)
{
    // Tested first, since a negative value would otherwise fall through to the nanosecond branch.
    // Above that the unit follows the size: 0.25 ms prints as "250.0 us".
    if (ms < 0)
        return "not run";
    char text[32];
    if (ms >= 100)
        std::snprintf(text, sizeof text, "%.0f ms", ms);
    else if (ms >= 1)
        std::snprintf(text, sizeof text, "%.2f ms", ms);
    else if (ms >= 0.001)
        std::snprintf(text, sizeof text, "%.1f us", ms * 1000.0);
    else
        std::snprintf(text, sizeof text, "%.0f ns", ms * 1e6);
    return text;
}

std::string format_bytes(double bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f B", bytes);
    return text;
}

std::string format_ratio(double ratio)
{
    char text[32];
    // Smaller ratios get more decimals so they don't round to zero: 0.05 prints as "0.0500",
    // 0.0005 as "0.000500".
    std::snprintf(text, sizeof text, ratio >= 0.1 ? "%.2f" : ratio >= 0.001 ? "%.4f" : "%.6f", ratio);
    return text;
}

} // namespace

void Table::print() const
{
    std::printf("| measurement | reference | ours | reference | ours / ref | ours per row | ref per row"
                " | growth from a tenth of the rows, ours / ref |\n");
    std::printf("|---|---|---:|---:|---:|---:|---:|---|\n");
    for (const Row& r : m_rows) {
        const bool both = r.ours >= 0 && r.theirs >= 0;
        std::string oursPer, theirPer, ratio;
        // A row that sets `rows` must set `theirRows` too once the reference was measured, as it
        // is the divisor below. With 200 ms over 1000 rows against 50 ms over 100, the ratio is
        // 0.2 / 0.5 = 0.40.
        if (r.rows > 0) {
            oursPer = format_ms(r.ours / r.rows);
            theirPer = r.theirs < 0 ? "" : format_ms(r.theirs / r.theirRows);
            // Per-row costs are compared, since the reference may have run over fewer rows.
            if (both)
                ratio = format_ratio((r.ours / r.rows) / (r.theirs / r.theirRows));
        } else if (both) {
            ratio = format_ratio(r.ours / r.theirs);
        }
        std::string growth;
        if (r.oursGrowth >= 0) {
            char text[48];
            if (r.theirGrowth >= 0)
                std::snprintf(text, sizeof text, "%.1f / %.1f", r.oursGrowth, r.theirGrowth);
            else
                std::snprintf(text, sizeof text, "%.1f / not run", r.oursGrowth);
            growth = text;
        }
        const auto amount = [&r](double value) { return r.bytes ? format_bytes(value) : format_ms(value); };
        std::printf("| %s | %s | %s | %s | %s | %s | %s | %s |\n", r.measurement.c_str(), r.reference.c_str(),
                    amount(r.ours).c_str(), amount(r.theirs).c_str(), ratio.c_str(), oursPer.c_str(),
                    theirPer.c_str(), growth.c_str());
    }
    std::fflush(stdout);
}

double now_ms()
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    // The counter's zero point is arbitrary, so only differences between two readings mean
    // anything.
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double time_ms(const std::function<void()>& call)
{
    const double start = now_ms();
    call();
    return now_ms() - start;
}

// Taken by value because sorting reorders it. An even count averages the middle two: 1, 2, 4, 10
// gives 3.
double median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// State that `call` changes carries over from round to round; nothing is reset between them.
double median_ms(int rounds, const std::function<void()>& call)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(time_ms(call));
    return median(times);
}

} // namespace bench
