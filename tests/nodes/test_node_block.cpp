// The :NODE block end to end: console tables while reading and every
// rejection with its message and exit status.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

const std::string Mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 1.0 0.3 0.0 0.0 0.0\n";

// A plane truss model with two loadings around the given :NODE body.
std::string Truss(const std::string& node, const std::string& parm = "LinrStat Trus_2D_ 64 0 1 2")
{
  return Models::Parm(parm) + ":NODE\n" + node + Mate + ":END\n";
}

const std::string Three = "3\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n";

}  // namespace

TEST(NodeBlock, ConsoleEchoOfEveryTable)
{
  const tRun r = RunVorel(Truss(R"(3
::COOR 2.0
1 0.0 0.0
3 1.5 0.0
2 0.5 0.25
::RSTR
1 1 1
3 0 1
0
::SPRN
2 1 100.0
0
::BCED 2
3 1 0.01
2 2 -0.5
::BCNF 2 3
2
2 1 10.0
3 2 -4.0
0
1
2 2 -7.0
0
::END
)"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  const std::string expected =
      " NODE,>------------------------------------- Coordinates\n"
      " Node             X1             X2\n"
      "    1              0              0\n"
      "    2              1            0.5\n"
      "    3              3              0\n"
      "\n"
      ">------------------------------------- DOF List\n"
      " Node  ID1  EQ1  ID2  EQ2\n"
      "    1    1____0    1____0\n"
      "    2    0____0    0____0\n"
      "    3    0____0    1____0\n"
      "\n"
      ">------------------------------------- Spring Coefficients\n"
      " Node  DOF            K\n"
      "    2    1            100\n"
      "\n"
      ">------------------------------------- BC Nodal Displacement\n"
      " Node  DOF           Displacement\n"
      "    3    1           0.01\n"
      "    2    2           -0.5\n"
      "\n"
      ">------------------------------------- BC Nodal Forces\n"
      ">------------------------------------- Loading 2\n"
      " Node  DOF           Force\n"
      "    2    1             10\n"
      "    3    2             -4\n"
      "\n"
      ">------------------------------------- Loading 1\n"
      " Node  DOF           Force\n"
      "    2    2             -7\n"
      "\n";
  EXPECT_NE(r.Out.find(expected), std::string::npos) << r.Out;
}

TEST(NodeBlock, NoEchoWith500Nodes)
{
  std::string node = "500\n::COOR 1\n";
  for (int i = 1; i <= 500; ++i) node += std::to_string(i) + " " + std::to_string(i) + " 0\n";
  const tRun r = RunVorel(Truss(node + "::END\n"));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out.find("Coordinates"), std::string::npos);
  EXPECT_NE(r.Out.find(" NODE, MATE,\n"), std::string::npos) << r.Out;
}

TEST(NodeBlock, LongSubCommandNamesAndWarningOnOverwrittenValue)
{
  const tRun r = RunVorel(Truss(R"(2
::COORDINATES 1
1 0 0
2 1 0
::BCED 2
2 1 0.5
2 1 0.75
::END
)"));
  // No element stiffens node 2's free DOF: the read succeeds, the solution
  // then meets a singular matrix.
  EXPECT_EQ(r.Status, 1002 % 256) << r.Out;
  EXPECT_NE(r.Out.find("\nWARNING: Essential BC overwritten for node 2, DOF 1"), std::string::npos);
  EXPECT_NE(r.Out.find("    2    1            0.5\n    2    1           0.75\n"), std::string::npos);
}

TEST(NodeBlock, ExactlyMaxLoadComponentsAccepted)
{
  const tRun ok = RunVorel(Truss(Three + "::BCNF 1 2\n1\n1 1 1.0\n2 2 2.0\n0\n::END\n"));
  EXPECT_EQ(ok.Status, 0) << ok.Out;
}

TEST(NodeBlock, ReadingErrors)
{
  struct tCase {
    std::string Node;
    std::vector<std::string> Msgs;
    int Status;
  };
  const std::vector<tCase> cases = {
      {"3\n::COOR 1\n1 0 0\n4 1 0\n1 2 0\n::END\n",
       {"\nERROR: node 4 outside allowed range in coord. list.", "\nERROR: repeated node 1 in coordinate list."},
       136},
      {Three + "::RSTR\n9 1 1\n2 2 0\n0\n::END\n",
       {"\nERROR: node 9 outside allowed range in restraint list.",
        "\nERROR: node 2 with restraint different from 0 or 1."},
       136},
      {Three + "::RSTR\n1 1 1\n0\n::SPRN\n5 1 10.0\n2 3 10.0\n1 1 10.0\n0\n::END\n",
       {"\nERROR: node [5] or DOF [1] outside allowed ranges in SPRN list.",
        "\nERROR: node [2] or DOF [3] outside allowed ranges in SPRN list.",
        "\nERROR: trying to overwrite BC on node [1], DOF [1] in SPRN list."},
       136},
      {Three + "::BCED 1\n1 1 0.1\n::SPRN\n1 1 10.0\n0\n::END\n",
       {"\nERROR: trying to overwrite BC on node [1], DOF [1] in SPRN list."},
       136},
      {Three + "::RSTR\n1 1 1\n0\n::BCED 3\n0 1 0.1\n1 1 0.2\n2 1 0.3\n::END\n",
       {"\nERROR: node [0] or DOF [1] outside allowed ranges in BCED list.",
        "\nERROR: trying to overwrite BC on node [1], DOF [1] in BCED list."},
       136},
      {Three + "::BCNF 1 2\n3\n1 1 1.0\n0\n::END\n",
       {"\nERROR: loading number [3] outside allowed range in BCNF.\n  Error code = 5000\n"}, 136},
      {Three + "::BCNF 2 4\n1\n1 1 1.0\n0\n1\n7 1 2.0\n2 5 3.0\n0\n::END\n",
       {"\nERROR: repeated loading 1in BCNF.\n", "\nERROR: node number [7] outside allowed range in BCNF.",
        "\nERROR: DOF [5] of node 2 outside allowed range in BCNF."},
       136},
      {Three + "::BCNF 1 2\n1\n1 1 1.0\n2 2 2.0\n3 1 3.0\n0\n::END\n",
       {"\nERROR: number of nodal forces greater than nMaxmLoadCmpns.\n"}, 136},
      {"3\n::COOR 1\n1 0 0\n2 1 0\n3 2 0 7\n::END\n", {"ERROR: trying to read ':NODE::'\n  Error code = 5000"}, 136},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(Truss(c.Node));
    EXPECT_EQ(r.Status, c.Status) << c.Node << r.Out;
    for (const std::string& m : c.Msgs) EXPECT_NE(r.Out.find(m), std::string::npos) << m << "\n" << r.Out;
  }
}

TEST(NodeBlock, CountingErrors)
{
  struct tCase {
    std::string Node;
    std::vector<std::string> Msgs;
  };
  const std::vector<tCase> cases = {
      {Three + "::BCED 19\n::BCNF 3 1\n::END\n",
       {"\nERROR: number of essential BC's  [19] is inconsistent.",
        "\nERROR: number of natural loads [3] outside allowed range.\n  Error code = 5000"}},
      {Three + "::BCED -1\n::END\n", {"\nERROR: number of essential BC's  [-1] is inconsistent."}},
      {Three + "::BCNF 1 101\n::END\n",
       {"\nERROR: maximum number of load components [101] is inconsistent.\n  Error code = 5000"}},
      {Three + "::CEQN -1 2\n::END\n",
       {"ERROR: imcompatible parameters given in constraint equations\n  nConstrEqs = -1\n  nMaxmBetas = 2\n"
        "  Error code = 5000"}},
      {Three + "::CEQN 19 1\n::END\n", {"ERROR: in ':NODE', constraint equation sizes"}},
      {Three + "::FOOB\n::END\n", {"\nERROR: missing '::END' or command not implemented in ':NODE'."}},
      {Three, {"\nERROR: missing '::END' or command not implemented in ':NODE'."}},
      {"0\n::END\n", {"ERROR: in ':NODE', number of nodes [0] outside allowed range"}},
      {"20000000\n::END\n", {"ERROR: in ':NODE', number of nodes [20000000] outside allowed range"}},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(Truss(c.Node));
    EXPECT_EQ(r.Status, 136) << c.Node << r.Out;
    for (const std::string& m : c.Msgs) EXPECT_NE(r.Out.find(m), std::string::npos) << m << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("MATE, "), std::string::npos) << r.Out;  // the pass ends in :NODE
  }
  // Too many loadings for the node count: the size check is done in 64 bits.
  const tRun big = RunVorel(Truss("1000000\n::END\n", "LinrStat Trus_2D_ 64 0 1 1000"));
  EXPECT_EQ(big.Status, 136);
  EXPECT_NE(big.Out.find("is too large."), std::string::npos) << big.Out;
}

TEST(NodeBlock, ParameterErrorEndsTheRunAfterNode)
{
  const tRun r = RunVorel(Truss(Three + "::END\n", "LinrStat Xxxx_2D_ 64 0 1 1"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("Medium type Xxxx_2D_ not implemented.\n"), std::string::npos);
  EXPECT_NE(r.Out.find("NODE, \n  Error code = 5000"), std::string::npos) << r.Out;
}
