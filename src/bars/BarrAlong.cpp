/*
 * Puts a bar's stations in ascending order, merges near-equal ones and ends them at exactly 1.
 */
#include "bars/BarrAlong.h"

#include <algorithm>

void SortStations(std::vector<double>& xi)
{
  std::sort(xi.begin(), xi.end());
  xi.erase(std::unique(xi.begin(), xi.end(), [](double x, double y) { return y - x < 1e-6; }), xi.end());
  if (!xi.empty()) xi.back() = 1.0;
}
