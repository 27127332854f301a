#pragma once
// The cores that the machine's other work leaves idle, for the solvers
// whose threads wait for each other (the skyline's pipeline of column
// blocks, the BLAS of the sparse factorisation): one such thread that
// waits for a busy core holds up all the others, so on a loaded machine
// fewer threads than cores finish sooner.
//
// IdleCores(nCores, nMin, nMax): nCores less the busy ones, kept within
// [nMin, nMax] and at least 1. Busy: the one-minute load average (rounded
// to the nearest whole number) or, when more, the tasks runnable at this
// moment besides the caller (both 0 when /proc/loadavg cannot be read).
// The load average lags: a minute after 15 busy processes started on 15
// cores it still showed 10, and the skyline's pipeline then took 5
// threads and 14 s instead of 2.7 s on one; the count of the moment sees
// them at once. The load average also counts what this process itself ran
// over the last minute.
#include <cstdint>

int32_t IdleCores(int32_t nCores, int32_t nMin, int32_t nMax);
