// Layout of the debug dumps of the equation system.
#include <gtest/gtest.h>

#include <sstream>

#include "solver/SystemDump.h"

TEST(SystemDump, ColumnsFromTheDiagonalUpwardsAndLoadingsFromZero)
{
  // Two equations: column 1 holds its diagonal, column 2 its diagonal and
  // the coupling term above it.
  const int32_t DiagAddr[] = {0, 1, 3};
  const double K[] = {4, 5, -1};
  const double F[] = {1, 2, 3, 4};
  std::ostringstream os;
  DumpSystem(os, 2, DiagAddr, K, F, 2);
  EXPECT_EQ(os.str(),
            "\nStiffness Matrix:\nColuna: 1\n4 \nColuna: 2\n5 -1 "
            "\nForce Vector:\n  Loading 0\n1 2 \n  Loading 1\n3 4 \n");
  std::ostringstream od;
  DumpDisp(od, 2, F, 1);
  EXPECT_EQ(od.str(), "\nDispl. Vector:\n  Loading 0\n1 2 \n");
}
