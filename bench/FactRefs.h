#pragma once
// Reference factorisation for the benchmarks: the six-column interleave the
// program used before the block kernels (the plain term order is the tests'
// oracle, FactorPlain in tests/solver/SkylTestUtil.h). Both give the same
// bits as FactorSkyline.
#include <cstdint>

void FactorSixColumn(double* a, const int32_t* D, int32_t n);
