#pragma once
// Timing shared by the benchmarks: the median of a few runs.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

// Median of the runs, in milliseconds.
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
