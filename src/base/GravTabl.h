#pragma once
// Gravity table: per entry the 0-based loading and nDimns accelerations,
// read by the second pass over :GRAV. Body groups use it for self-weight;
// the listing prints it.
#include <cstdint>
#include <vector>

struct tGravTabl {
  int32_t nGravs = 0;
  int32_t nDimns = 0;
  std::vector<int32_t> iLoad;  // [nGravs], counted from 0
  std::vector<double> Accl;    // [nGravs][nDimns], by rows

  tGravTabl(int32_t nGravs, int32_t nDimns)
      : nGravs(nGravs), nDimns(nDimns), iLoad(nGravs, 0), Accl(static_cast<std::size_t>(nGravs) * nDimns, 0.0)
  {
  }
  double* Row(int32_t g) { return Accl.data() + static_cast<std::size_t>(g) * nDimns; }
  const double* Row(int32_t g) const { return Accl.data() + static_cast<std::size_t>(g) * nDimns; }
};
