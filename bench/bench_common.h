#pragma once
// Shared by the benchmarks: the size of the benchmark year and the median timing of a few runs.
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

namespace tavro::bench {

// The year's size: the full year by default, a small one (seconds) with --small.
struct Size {
    int parties = 20000;
    int sale_lines = 1000000;
    int vouchers = 200000;
    int runs = 3;
};
inline Size year_size(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--small")) ? Size{300, 6000, 1200, 1} : Size{};
}

// The median of the runs, in milliseconds.

inline double time_ms(int runs, const std::function<void()>& work) {
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace tavro::bench
