#pragma once
// The cores that the machine's other work leaves idle, for the solvers
// whose threads wait for each other (the skyline's pipeline of column
// blocks, the BLAS of the sparse factorisation): one such thread that
// waits for a busy core holds up all the others, so on a loaded machine
// fewer threads than cores finish sooner.
//
// IdleCores(nCores, nMin, nMax): nCores less the one-minute load average
// (rounded to the nearest whole number; 0 when /proc/loadavg cannot be
// read), kept within [nMin, nMax] and at least 1. The load average lags:
// it counts what ran over the last minute, this process's own threads
// included.
#include <cstdint>

int32_t IdleCores(int32_t nCores, int32_t nMin, int32_t nMax);
