#pragma once
// Timing of the benchmarks: kept for the benchmarks that include it; the one definition lives in
// bench_common.h.
#include "bench_common.h"
