// Node set built from valid :NODE text: numbering, gather, nodal loads,
// displacements and the nodal tables.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "base/AnlsParm.h"
#include "base/Reader.h"
#include "nodes/NodeSet.h"

namespace {

// Both passes over a :NODE block given without its header line.
std::unique_ptr<cNodeSet> Build(int32_t iMedm, int32_t nLoads, int32_t fReac, const std::string& text,
                                bool fGiD = false)
{
  // Model sizes, analysis parameters and used-node flags are globals, so they are reset before
  // anything else; values left by an earlier test would otherwise reach this model. Each call
  // therefore also discards the flags a test has set.
  ResetGlobals();
  AnlsParm.iMedm = iMedm;
  AnlsParm.nLoads = nLoads;
  AnlsParm.fReac = fReac;
  MediumSizes(iMedm, ModlSize.nUnknsPerNode, ModlSize.nDimns);
  // The counting pass gets a line break ahead of the text and the reading pass below gets none, so
  // the two streams are not interchangeable.
  std::istringstream s1("\n" + text);
  cReader r1(s1);
  bool fError = false;
  cNodeSet::CountNodeBlock(r1, fError, nLoads);
  EXPECT_FALSE(fError);
  // The length comes from the counting pass, so this has to follow it. Every node starts as
  // unused; tests that number equations set the flags after Build, because Build overwrites them.
  fNodeUsed.assign(ModlSize.nNodes, 0);
  auto ns = std::make_unique<cNodeSet>(fGiD, fReac);
  std::istringstream s2(text);
  cReader r2(s2);
  ns->ReadNodeBlock(r2);
  return ns;
}

// Plane frame: node 1 fixed, node 2 free, node 3 with its rotation
// restrained and a prescribed settlement, node 4 unused.
const std::string Frame = R"(4
::COOR 1.0
1 0 0
2 0 3
3 4 3
4 9 9
::RSTR
1 1 1 1
3 0 0 1
0
::BCED 2
3 2 -0.01
3 2 -0.02
::BCNF 2 4
2
2 1 10.0
1 2 -5.0
3 2 7.0
0
1
2 3 1.5
0
::SPRN
2 2 50.0
0
::END
)";

}  // namespace

// Both ::BCED lines name DOF 2 of node 3 and still count as two entries. The 4 load components
// exceed the three entries of the longer loading, so this size is not the length of the longest
// list.
TEST(NodeSet, CountingPassSetsSizes)
{
  auto ns = Build(iMedmFram2D, 2, 1, Frame);
  EXPECT_EQ(ModlSize.nNodes, 4);
  EXPECT_EQ(ModlSize.nEsstBCs, 2);
  EXPECT_EQ(ModlSize.nNatrLoads, 2);
  EXPECT_EQ(ModlSize.nMaxmLoadCmpns, 4);
  EXPECT_EQ(ModlSize.nSprns, 1);
  EXPECT_EQ(ModlSize.nConstrEqs, 0);
  EXPECT_EQ(ns->pConstrEqs(), nullptr);
}

// Free DOFs are numbered node by node: node 2 takes 1 to 3 and the first DOF of node 3 takes 4. A
// restrained DOF has ID 1 and equation 0. A prescribed one has ID 4 and minus the 1-based number
// of its ::BCED entry, here -2 because the second entry replaces the first.
TEST(NodeSet, NumberingRestrainsUnusedNodesAndSkipsNonFreeDofs)
{
  auto ns = Build(iMedmFram2D, 2, 1, Frame);
  fNodeUsed = {1, 1, 1, 0};
  testing::internal::CaptureStdout();
  const int32_t nEq = ns->NumberEquations();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Node 4 automatically restrained.\n");
  EXPECT_EQ(nEq, 4);
  const int32_t EQ[4][3] = {{0, 0, 0}, {1, 2, 3}, {4, -2, 0}, {0, 0, 0}};
  const int32_t ID[4][3] = {{1, 1, 1}, {0, 0, 0}, {0, 4, 1}, {1, 1, 1}};
  for (int32_t i = 0; i < 4; ++i)
    for (int32_t j = 0; j < 3; ++j) {
      // The accessors take the DOF first and the node second, the reverse of the expected tables.
      EXPECT_EQ(ns->EQ(j, i), EQ[i][j]) << i << "," << j;
      EXPECT_EQ(ns->ID(j, i), ID[i][j]) << i << "," << j;
    }
  // The negative equation number is itself the key to the prescribed value: -2 leads to the second
  // entry, -0.02.
  EXPECT_DOUBLE_EQ(ns->BcedValue(ns->EQ(1, 2)), -0.02);
}

// One restraint of its own exempts an unused node from the automatic restraint. Node 1 takes
// equations 1 and 2, the free DOF of node 2 takes 3, and nothing is printed.
TEST(NodeSet, UnusedNodeWithOneRestraintKeepsItsOtherDofsFree)
{
  auto ns = Build(iMedmTrus2D, 1, 0, "2\n::COOR 1\n1 0 0\n2 1 0\n::RSTR\n2 0 1\n0\n::END\n");
  fNodeUsed = {1, 0};
  testing::internal::CaptureStdout();
  EXPECT_EQ(ns->NumberEquations(), 3);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(ns->EQ(0, 1), 3);
}

TEST(NodeSet, GatherInBothLayouts)
{
  auto ns = Build(iMedmFram2D, 2, 1, Frame);
  fNodeUsed = {1, 1, 1, 1};
  ns->NumberEquations();
  const int32_t conn[2] = {2, 1};  // nodes 3 and 2
  double xy[4];
  // With a last argument of 1 the values of a node stay together, (4, 3) then (0, 3); with 0 they
  // are grouped by component, x of both nodes and then y.
  ns->GetElemCoor(2, conn, xy, 1);
  EXPECT_EQ(std::vector<double>(xy, xy + 4), (std::vector<double>{4, 3, 0, 3}));
  ns->GetElemCoor(2, conn, xy, 0);
  EXPECT_EQ(std::vector<double>(xy, xy + 4), (std::vector<double>{4, 0, 3, 3}));

  int32_t eq[6], id[6], ix[6];
  ns->GetElemEqId(3, 2, conn, eq, id);
  EXPECT_EQ(std::vector<int32_t>(eq, eq + 6), (std::vector<int32_t>{4, -2, 0, 1, 2, 3}));
  EXPECT_EQ(std::vector<int32_t>(id, id + 6), (std::vector<int32_t>{0, 4, 1, 0, 0, 0}));
  // Two of the three DOFs are gathered, grouped by DOF. The index is DOF * number of nodes + node,
  // all from 0, so DOF 1 of node index 2 gives 1 * 4 + 2 = 6.
  ns->GetElemDofIndx(2, 2, conn, ix, eq, id, 0);
  EXPECT_EQ(std::vector<int32_t>(ix, ix + 4), (std::vector<int32_t>{2, 1, 6, 5}));
  EXPECT_EQ(std::vector<int32_t>(eq, eq + 4), (std::vector<int32_t>{4, 1, -2, 2}));
  ns->GetElemEqIdLay(2, 2, conn, eq, id, 0);
  EXPECT_EQ(std::vector<int32_t>(id, id + 4), (std::vector<int32_t>{0, 0, 4, 0}));
}

TEST(NodeSet, NodalLoadsDisplacementsAndReactions)
{
  auto ns = Build(iMedmFram2D, 2, 1, Frame);
  fNodeUsed = {1, 1, 1, 1};
  const int32_t nEq = ns->NumberEquations();  // node 4 is used: 3 + 1 + 3
  ASSERT_EQ(nEq, 7);
  // One column of nEq values per loading, so loading 2 starts at index 7.
  std::vector<double> F(2 * nEq, 0.0);
  ns->AddNodalLoads(1, nEq, F.data());
  // Loading 2: force 10 on eq 1; the force on restrained node 1 and on the
  // prescribed DOF do not enter. Loading 1: moment 1.5 on eq 3.
  EXPECT_EQ(F, (std::vector<double>{0, 0, 1.5, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0}));
  // The pointer is taken once and read again after SubtElemReac, which relies on the reactions
  // being updated in place.
  const double* R = ns->Reac();
  // Reactions hold all DOFs of all nodes, restrained or not, so a loading spans 3 * 4 = 12 values
  // rather than nEq.
  const int32_t nBlck = 3 * 4;
  EXPECT_EQ(R[nBlck + ns->DofIndx(1, 0)], 5.0);   // restrained DOF keeps the balancing force
  EXPECT_EQ(R[nBlck + ns->DofIndx(0, 1)], -10.0);
  EXPECT_EQ(R[nBlck + ns->DofIndx(1, 2)], 0.0);   // prescribed: no effect
  EXPECT_EQ(R[ns->DofIndx(2, 1)], -1.5);

  // Element forces come back into the reactions DOF-major per loading.
  const int32_t conn[1] = {0};
  // Three values for loading 1, then three for loading 2. They are subtracted: the moment of
  // loading 1 becomes 0 - 3 = -3, and the 5 kept from the nodal load in loading 2 becomes 5 - 5 =
  // 0.
  const double fe[6] = {1, 2, 3, 4, 5, 6};
  ns->SubtElemReac(1, conn, fe);
  EXPECT_EQ(R[ns->DofIndx(2, 0)], -3.0);
  EXPECT_EQ(R[nBlck + ns->DofIndx(1, 0)], 0.0);

  std::vector<double> U(2 * nEq);
  for (int32_t k = 0; k < 2 * nEq; ++k) U[k] = 0.1 * (k + 1);
  ns->FillNodalDisp(nEq, U.data());
  EXPECT_DOUBLE_EQ(ns->Disp(0, 0, 1), 0.1);
  // Loading 2, equation 3 of node 2: index 7 + 2 = 9 in U, hence 0.1 * 10.
  EXPECT_DOUBLE_EQ(ns->Disp(1, 2, 1), 1.0);
  EXPECT_DOUBLE_EQ(ns->Disp(1, 1, 2), -0.02);  // later prescribed value applies
  EXPECT_DOUBLE_EQ(ns->Disp(0, 1, 0), 0.0);
  EXPECT_DOUBLE_EQ(ns->Disp(1, 2, 3), 1.4);
  EXPECT_DOUBLE_EQ(ns->MaxAbsDisp(), 1.4);
}

// With no loadings there are no displacements to search, and the maximum is 0 even though
// FillNodalDisp was never called.
TEST(NodeSet, NoLoadingsGiveZeroMaximumDisplacement)
{
  auto ns = Build(iMedmTrus2D, 0, 0, "1\n::COOR 1\n1 5 5\n::END\n");
  EXPECT_EQ(ns->MaxAbsDisp(), 0.0);
  EXPECT_FALSE(ns->HasReac());
}

// The array holds loadings * components * nodes values, here 2 * components for the single node.
// It is empty for frame and truss media, and for every medium when the GiD flag is off.
TEST(NodeSet, StressComponentsForGiDByMedium)
{
  const std::pair<int32_t, int32_t> cases[] = {{iMedmAxisSymm, 8}, {iMedmPlanStrn, 7}, {iMedmPlanStrs, 7},
                                               {iMedmTridimns, 12}, {iMedmFram2D, 0},  {iMedmFram3D, 0},
                                               {iMedmTrus2D, 0},    {iMedmTrus3D, 0}};
  for (const auto& [iMedm, nCmpns] : cases) {
    int32_t nUnkns = 0, nDimns = 0;
    MediumSizes(iMedm, nUnkns, nDimns);
    // The node line must carry as many coordinates as the medium has dimensions.
    const std::string one = "1\n::COOR 1\n1" + std::string(nDimns == 3 ? " 0 0 0" : " 0 0") + "\n::END\n";
    auto ns = Build(iMedm, 2, 0, one, true);
    EXPECT_EQ(ns->nNodalStrsCmpns(), nCmpns) << iMedm;
    EXPECT_EQ(ns->NodalStrs().size(), static_cast<std::size_t>(2 * nCmpns)) << iMedm;
    auto plain = Build(iMedm, 2, 0, one, false);
    EXPECT_TRUE(plain->NodalStrs().empty());
  }
}

// Equation numbers are right-aligned in five places filled with underscores, signs included
// (___-2), while nodes and IDs are filled with blanks.
TEST(NodeSet, DofListPadsEquationsWithUnderscores)
{
  auto ns = Build(iMedmFram2D, 2, 1, Frame);
  fNodeUsed = {1, 1, 1, 0};
  testing::internal::CaptureStdout();
  ns->NumberEquations();
  // The message about node 4 is dropped here so that it does not clutter the test output.
  testing::internal::GetCapturedStdout();
  std::ostringstream os;
  ns->ListDofs(os);
  EXPECT_EQ(os.str(),
            ">------------------------------------- DOF List\n"
            " Node  ID1  EQ1  ID2  EQ2  ID3  EQ3\n"
            "    1    1____0    1____0    1____0\n"
            "    2    0____1    0____2    0____3\n"
            "    3    0____4    4___-2    1____0\n"
            "    4    1____0    1____0    1____0\n"
            "\n");
}

TEST(NodeSet, NodalResultsTables)
{
  auto ns = Build(iMedmFram2D, 2, 1, Frame);
  fNodeUsed = {1, 1, 1, 0};
  testing::internal::CaptureStdout();
  const int32_t nEq = ns->NumberEquations();
  testing::internal::GetCapturedStdout();
  std::vector<double> F(2 * nEq, 0.0);
  ns->AddNodalLoads(1, nEq, F.data());
  // Loading 1 gives 1/3 to show the eight printed digits and 0.25 to the spring DOF, so the spring
  // force is 50 * 0.25 = 12.5. Loading 2 is all zero, yet the prescribed -0.02 appears in both
  // tables.
  const std::vector<double> U = {0.5, 0.25, 1.0 / 3.0, 2.0, 0, 0, 0, 0};
  ns->FillNodalDisp(nEq, U.data());
  std::ostringstream os;
  // No element forces have been subtracted, so the reactions are just the nodal loads with their
  // sign changed, even at free node 2. The resultant sums forces only; the moment of -1.5 does not
  // enter.
  ns->ListNodalResults(os);
  const std::string D = "          ";
  EXPECT_EQ(os.str(),
            ">=============================================== NODAL RESULTS\n\n"
            ">------------------------------------- Displacements\n"
            " ---- Loading 1\n Node" + D + "   D1" + D + "   D2" + D + "   D3\n"
            "    1              0              0              0\n"
            "    2            0.5           0.25     0.33333333\n"
            "    3              2          -0.02              0\n"
            "    4              0              0              0\n\n"
            " ---- Loading 2\n Node" + D + "   D1" + D + "   D2" + D + "   D3\n"
            "    1              0              0              0\n"
            "    2              0              0              0\n"
            "    3              0          -0.02              0\n"
            "    4              0              0              0\n\n"
            ">------------------------------------- Reactions\n"
            " ---- Loading 1\n Node" + D + "   R1" + D + "   R2" + D + "   R3\n"
            "    1              0              0              0\n"
            "    2              0              0           -1.5\n"
            "    3              0              0              0\n"
            "    4              0              0              0\n\n"
            " ---- Loading 2\n Node" + D + "   R1" + D + "   R2" + D + "   R3\n"
            "    1              0              5              0\n"
            "    2            -10              0              0\n"
            "    3              0              0              0\n"
            "    4              0              0              0\n\n"
            ">------------------------------------- Reaction-Force Resultant\n"
            " Load" + D + "   R1" + D + "   R2\n"
            "    1              0              0\n"
            "    2            -10              5\n"
            ">------------------------------------- Spring Forces\n"
            " ---- Loading 1\n Node   DOF" + D + "F/M\n"
            "    2    2          12.5\n\n"
            " ---- Loading 2\n Node   DOF" + D + "F/M\n"
            "    2    2             0\n\n"
            "\n");
  // The listing leaves its precision set on the caller's stream, whose default is 6.
  EXPECT_EQ(os.precision(), 8);
  // Two force components per loading, so loading 2 starts at index 2.
  EXPECT_EQ(ns->ReacRslt()[2], -10.0);
  EXPECT_EQ(ns->ReacRslt()[3], 5.0);
}
