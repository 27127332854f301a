/*
 * Turns a side's 1-based node numbers into checked 0-based indices.
 */
#include "continuum/SideNode.h"

#include <iostream>

#include "base/Reader.h"

bool ReadSideNodes(cReader& rd, int32_t nNodes, int32_t n, int32_t* c, int32_t iSideLabl, std::string_view what)
{
  bool fOk = true;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t node = rd.Int(what);
    if (node < 1 || node > nNodes) {
      std::cout << "ERROR: side " << iSideLabl << " with node number [" << node << "] outside allowed range.\n";
      fOk = false;
      // Keeps the entry a valid index until the caller acts on the false result.
      c[k] = 0;
    } else {
      c[k] = node - 1;
    }
  }
  return fOk;
}
