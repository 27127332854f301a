#pragma once
// tCellField: values per element that a group hands to a writer of result
// files (VtkWriter.h): a named quantity of one or more named components for
// every element of the group and every loading, as the results file lists
// it. tNodeSums: what body groups add up at the nodes for such a writer.
#include <cstdint>
#include <string>
#include <vector>

struct tCellField {
  std::string Name;                // "End forces I", "Stress", ...
  std::vector<std::string> Cmpns;  // component names, "N", "S11", ...
  std::vector<double> Vals;        // [nLoads][nElems][Cmpns.size()]
};

// Strains and stresses at the nodes, summed over the elements that hold
// each node (the same values as the averaged nodal block of the GiD file):
// the writer sizes Sums [nLoads][nNodes][nStrn + nStrs] and Count [nNodes]
// to 0; every body group adds its elements and names the components.
struct tNodeSums {
  std::vector<std::string> StrnCmpns, StrsCmpns;
  std::vector<double> Sums;
  std::vector<int32_t> Count;
};
