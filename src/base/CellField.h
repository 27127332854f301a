#pragma once
// tCellField: values per element that a group hands to a writer of result
// files (VtkWriter.h): a named quantity of one or more named components for
// every element of the group and every loading, as the results file lists
// it.
#include <cstdint>
#include <string>
#include <vector>

struct tCellField {
  std::string Name;                // "End forces I", "Stress", ...
  std::vector<std::string> Cmpns;  // component names, "N", "S11", ...
  std::vector<double> Vals;        // [nLoads][nElems][Cmpns.size()]
};
