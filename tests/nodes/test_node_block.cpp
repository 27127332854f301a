// The :NODE block end to end: console tables while reading and every
// rejection with its message and exit status.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// One elastic material follows the :NODE body and there is no :BARR block, so these models have no
// elements. Whatever stiffness the equations get must come from the :NODE body itself, through its
// springs.
const std::string Mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 1.0 0.3 0.0 0.0 0.0\n";

// A plane truss model with two loadings around the given :NODE body.
std::string Truss(const std::string& node, const std::string& parm = "LinrStat Trus_2D_ 64 0 1 2")
{
  return Models::Parm(parm) + ":NODE\n" + node + Mate + ":END\n";
}

// Three nodes on the x axis, 6 DOFs in all. The block is left open so that a case can append its
// own sub-commands and ::END; used alone it serves as the case of a missing ::END.
const std::string Three = "3\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n";

}  // namespace

TEST(NodeBlock, ConsoleEchoOfEveryTable)
{
  // The input is out of order on purpose: nodes come as 1, 3, 2 and loading 2 before loading 1.
  // Each of the 6 DOFs is restrained, prescribed or carries a spring, since no element would
  // stiffen a free one.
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
  // Coordinates are listed by node number after scaling by the 2.0 of ::COOR: node 2 is (0.5,
  // 0.25) * 2 = (1, 0.5). The other lists keep the order of input, so node 3 precedes node 2 in
  // the displacements. In the DOF list the prescribed DOFs still show 0, as the free ones do.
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
  // The tables are searched as one piece, so a change in their order, spacing or blank lines fails
  // the test, not just a wrong value.
  EXPECT_NE(r.Out.find(expected), std::string::npos) << r.Out;
}

TEST(NodeBlock, NoEchoWith500Nodes)
{
  std::string node = "500\n::COOR 1\n";
  // Node numbers start at 1, and each node gets its own number as x, so no two nodes coincide.
  for (int i = 1; i <= 500; ++i) node += std::to_string(i) + " " + std::to_string(i) + " 0\n";
  const tRun r = RunVorel(Truss(node + "::END\n"));
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out.find("Coordinates"), std::string::npos);
  // With the tables left out, the block names follow one another on the same line; in the echoed
  // run the first table title comes straight after NODE.
  EXPECT_NE(r.Out.find(" NODE, MATE,\n"), std::string::npos) << r.Out;
}

TEST(NodeBlock, LongSubCommandNamesAndWarningOnOverwrittenValue)
{
  // The count of ::BCED is a count of lines, so two lines for the same DOF need 2. Unlike a
  // restrained DOF, which is rejected in this list, a DOF prescribed twice gives a warning and
  // reading goes on.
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
  // Both lines are echoed in the order read; the second value does not remove the first from the
  // table.
  EXPECT_NE(r.Out.find("    2    1            0.5\n    2    1           0.75\n"), std::string::npos);
}

TEST(NodeBlock, ExactlyMaxLoadComponentsAccepted)
{
  // The numbers after ::BCNF are the loadings with forces and the most force lines one may have.
  // Two lines meet the limit of 2, and the closing 0 is not counted; a third line is rejected in
  // ReadingErrors.
  const tRun ok = RunVorel(Truss(Three + "::BCNF 1 2\n1\n1 1 1.0\n2 2 2.0\n0\n::END\n"));
  EXPECT_EQ(ok.Status, 0) << ok.Out;
}

TEST(NodeBlock, ReadingErrors)
{
  struct tCase {
    std::string Node;
    // Each message is searched for separately, so their order is not checked. Cases with several
    // messages show that reading goes on after a bad line and reports the later ones too.
    std::vector<std::string> Msgs;
    // The exit status keeps the low 8 bits of the error code: 5000 % 256 = 136.
    int Status;
  };
  // A DOF can be taken in two ways before a spring claims it: by ::RSTR in the third case and by
  // ::BCED in the fourth, and both give the same message. In the last case the surplus 7 on a
  // coordinate line is left over where the next sub-command should start.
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
      // Lists given twice: the records of the block are counted against the
      // tables of the first pass, which took the last line's counts.
      {Three + "::BCNF 1 1\n1\n2 1 10.0\n0\n::BCNF 1 1\n2\n3 1 -4.0\n0\n::END\n",
       {"\nERROR: number of loadings with nodal forces greater than nNatrLoads.\n\n  Error code = 5000\n"}, 136},
      {Three + "::BCNF 1 1\n1\n2 1 10.0\n0\n::BCNF 2 1\n2\n3 1 -4.0\n0\n::END\n",
       {"\nERROR: number of nodal forces greater than nMaxmLoadCmpns.\n\n  Error code = 5000\n"}, 136},
      {Three + "::BCED 1\n2 1 0.01\n::BCED 1\n3 2 0.02\n::END\n",
       {"\nERROR: number of prescribed displacements greater than nEsstBCs.\n\n  Error code = 5000\n"}, 136},
      {Three + "::SPRN\n2 1 10.0\n0\n::SPRN\n3 1 20.0\n0\n::END\n",
       {"\nERROR: in ':NODE', a second '::SPRN' list; give all springs in one list.\n\n  Error code = 5000\n"},
       136},
      {"3\n::COOR 1\n1 0 0\n2 1 0\n3 2 0 7\n::END\n", {"ERROR: trying to read ':NODE::'\n  Error code = 5000"}, 136},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(Truss(c.Node));
    // The cases have no names, so the :NODE body is printed on failure to tell which one it was.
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
  // In the first case the bad ::BCED count is reported and the pass goes on to ::BCNF, where 3
  // loadings exceed the 2 of the model and the run ends with the error code.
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
      {"-1\n::END\n", {"ERROR: in ':NODE', number of nodes [-1] is negative."}},
      // A nodal table holds nodes x DOFs per node x loadings entries, at
      // most 2147483647: 2 DOFs and 2 loadings allow 536870911 nodes.
      {"536870912\n::END\n",
       {"ERROR: in ':NODE', number of nodes [536870912] above the limit 536870911: a nodal table of nodes x DOFs "
        "per node (2) x loadings (2) must stay within 2147483647 entries."}},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(Truss(c.Node));
    EXPECT_EQ(r.Status, 136) << c.Node << r.Out;
    for (const std::string& m : c.Msgs) EXPECT_NE(r.Out.find(m), std::string::npos) << m << "\n" << r.Out;
    EXPECT_EQ(r.Out.find("MATE, "), std::string::npos) << r.Out;  // the pass ends in :NODE
  }
  // The limit follows the DOFs per node and the loadings; the product is
  // formed in 64 bits. No loadings count as one.
  const struct {
    // The node counts stand without ::COOR lines, as the count alone must be rejected. With 6 DOFs
    // and 3 loadings the limit is 2147483647 / 18 = 119304647 rounded down, and the case asks for
    // one node more. In the last case 1000000 * 2 * 100000 = 2e11 does not fit in 32 bits.
    const char* Parm;
    const char* Node;
    // The text expected right after "above the limit ", so it pins the factors named in the
    // message as well as the number.
    const char* Limit;
  } limits[] = {
      {"LinrStat Fram_3D_ 64 0 1 3", "119304648\n::END\n", "119304647: a nodal table of nodes x DOFs per node (6) x loadings (3)"},
      {"LinrStat Trus_2D_ 64 0 1 0", "1073741824\n::END\n", "1073741823: a nodal table of nodes x DOFs per node (2) x loadings (1)"},
      {"LinrStat Trus_2D_ 64 0 1 100000", "1000000\n::END\n", "10737: a nodal table of nodes x DOFs per node (2) x loadings (100000)"},
  };
  for (const auto& l : limits) {
    const tRun big = RunVorel(Truss(l.Node, l.Parm));
    EXPECT_EQ(big.Status, 136) << l.Parm;
    EXPECT_NE(big.Out.find(std::string("above the limit ") + l.Limit), std::string::npos) << big.Out;
  }
}

// A model without nodes is read, listed and solved (no equations).
TEST(NodeBlock, ModelWithoutNodesRuns)
{
  const tRun r = RunVorel(Truss("0\n::COOR 1\n::END\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  // The blank line directly after the column header shows that the table is written with its
  // titles and no rows.
  EXPECT_NE(r.File("model.lis").find("NODES [ 0 ]\n\n>------------------------------------- Coordinates\n"
                                     " Node             X1             X2\n\n"),
            std::string::npos)
      << r.File("model.lis");
  EXPECT_NE(r.File("model.out").find("NODAL RESULTS\n\n>------------------------------------- Displacements\n"
                                     " ---- Loading 1\n"),
            std::string::npos)
      << r.File("model.out");
}

TEST(NodeBlock, ParameterErrorEndsTheRunAfterNode)
{
  // The unknown medium is reported while the parameters are read, but the run still goes through
  // :NODE before it stops.
  const tRun r = RunVorel(Truss(Three + "::END\n", "LinrStat Xxxx_2D_ 64 0 1 1"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_NE(r.Out.find("Medium type Xxxx_2D_ not implemented.\n"), std::string::npos);
  // The error code follows NODE directly, so the run ends before :MATE is named.
  EXPECT_NE(r.Out.find("NODE, \n  Error code = 5000"), std::string::npos) << r.Out;
}
