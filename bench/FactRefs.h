#pragma once
// Reference factorisations for the benchmarks: the plain term order, written
// as plainly as it can be, and the six-column interleave the program used
// before the block kernels. Both give the same bits as FactorSkyline.
#include <cstdint>

void FactorPlainOrder(double* a, const int32_t* D, int32_t n);
void FactorSixColumn(double* a, const int32_t* D, int32_t n);
