// The :MATE block end to end: console listings, rejected materials, group
// counts and the medium/symmetry combinations refused at construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// The smallest node block these tests need; the models have no elements, because only the material
// block is under test.
const std::string Node = ":NODE\n2\n::COOR 1.0\n1 0.0 0.0\n2 1.0 0.0\n::END\n";

// The text in mate follows the :MATE line directly and must end with a newline, so that :END
// starts a line of its own. It may itself contain a further :MATE block.
std::string Model(const std::string& medium, const std::string& mate)
{
  return Models::Parm("LinrStat " + medium + " 64 0 1 1") + Node + ":MATE\n" + mate + ":END\n";
}

// Right-aligned in w characters.
std::string R(int w, const std::string& s) { return std::string(w - s.size(), ' ') + s; }

// From the second literal on, each heading fills 15 characters like the R(15, ...) values, so that
// a number ends under the last letter of its heading.
const std::string IsotHead = "     Mate.          " "    E          " "   nu          " "  rho          "
                             "alpha          " "   T0\n";
// A transversely isotropic material takes two output lines, hence the two heading lines.
const std::string TisoHead = "     Mate.             E1             E2            G12      nu12      nu23\n"
                             "             m1        m2        m3       rho     alpha        T0\n";

// The match is exact, blanks and line ends included, so a multi-line part also checks the order of
// the lines and that nothing stands between them.
bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace

// Group 2 comes first in the input, and within group 1 material 2 comes before material 1. The
// listing must sort both, repeat the heading for each group and leave out the remarks.
TEST(MateBlock, IsotropicGroupsAreListedOnTheConsoleInNumberOrder)
{
  // Lines in any order; nu = 0.5 is the upper limit and accepted.
  tRun r = RunVorel(Model("Fram_2D_", "2  remark\n"
                                      "1 2 ElasLinrIsot remark\n"
                                      "2 2.0e8 0.5 7.85 1.2e-5 20\n"
                                      "1 3 0 0 0 -4.5\n"
                                      "2 1 ElasLinrIsot\n"
                                      "1 1 0.25 0 0 0\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  const std::string expected = " MATE,\n" + IsotHead +                                   //
                               "     " + R(5, "1") + R(15, "3") + R(15, "0") + R(15, "0") + R(15, "0") +
                               R(15, "-4.5") + "\n" +                                               //
                               "     " + R(5, "2") + R(15, "2e+08") + R(15, "0.5") + R(15, "7.85") +
                               R(15, "1.2e-05") + R(15, "20") + "\n\n" + IsotHead +                 //
                               "     " + R(5, "1") + R(15, "1") + R(15, "0.25") + R(15, "0") + R(15, "0") +
                               R(15, "0") + "\n\n END.\n";
  EXPECT_TRUE(Has(r.Out, expected)) << r.Out;
}

// The axis is entered as (2, 0, 0) and must be listed as (1, 0, 0), which shows that the listing
// prints the stored row and not the input. The input order is E1, E2, G12, nu12, nu23, the three
// axis components, rho, alpha, T0.
TEST(MateBlock, TransverselyIsotropicGroupListsTheUnitAxis)
{
  tRun r = RunVorel(Model("PlanStrs", "1\n1 1 ElasLinrTiso\n1 4 2 1 0.5 0.25 2 0 0 7 0.5 20\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  const std::string expected = " MATE,\n" + TisoHead + "     " + R(5, "1") + R(15, "4") + R(15, "2") + R(15, "1") +
                               R(10, "0.5") + R(10, "0.25") + "\n" + R(15, "1") + R(10, "0") + R(10, "0") +
                               R(10, "7") + R(10, "0.5") + R(10, "20") + "\n\n END.\n";
  EXPECT_TRUE(Has(r.Out, expected)) << r.Out;
}

TEST(MateBlock, EveryRejectedMaterialIsReportedBeforeTheExit)
{
  struct tCase {
    const char* Name;
    std::string Lines;
    std::string Messages;
  };
  // The message has no newline at its end, so consecutive messages follow each other on the same
  // line in the expected text.
  const std::string Bad = "] or its properties are outside allowed ranges.";
  // Each case fills a group of two materials. In the second case material 2 is valid, so only
  // material 1 may be named; in the others both must be reported, in input order.
  const tCase cases[] = {
      {"nu above 0.5 and E zero", "1 1 0.51 0 0 0\n2 0 0.3 0 0 0\n", "ERROR: material [1" + Bad + "ERROR: material [2" + Bad},
      {"negative nu", "1 1 -0.1 0 0 0\n2 1 0.3 0 0 0\n", "ERROR: material [1" + Bad},
      {"numbers outside the group", "0 1 0.3 0 0 0\n3 1 0.3 0 0 0\n",
       "ERROR: material [0" + Bad + "ERROR: material [3" + Bad},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(Model("Fram_2D_", "1\n1 2 ElasLinrIsot\n" + c.Lines));
    // The shell sees the code modulo 256: 5000 - 19 * 256 = 136.
    EXPECT_EQ(r.Status, 136);
    EXPECT_TRUE(Has(r.Out, " MATE,\n" + c.Messages + "\n  Error code = 5000\n")) << r.Out;
    // The column heading must be absent: the listing may start only once every material of the
    // group has been accepted.
    EXPECT_FALSE(Has(r.Out, "Mate.")) << r.Out;
  }
}

// Each material breaks one rule: a null axis, E2 = 0, G12 = 0 and a negative E1. The null axis has
// a message of its own, and the check must still go on to the remaining three.
TEST(MateBlock, TransverselyIsotropicChecks)
{
  const std::string Bad = "] or its properties are outside allowed ranges.";
  tRun r = RunVorel(Model("PlanStrn", "1\n1 4 ElasLinrTiso\n"
                                      "1 4 2 1 0.5 0.25 0 0 0 0 0 0\n"
                                      "2 4 0 1 0.5 0.25 1 0 0 0 0 0\n"
                                      "3 4 2 0 0.5 0.25 1 0 0 0 0 0\n"
                                      "4 -4 2 1 0.5 0.25 1 0 0 0 0 0\n"));
  EXPECT_EQ(r.Status, 136);
  EXPECT_TRUE(Has(r.Out, " MATE,\nERROR: material 1 with null orientation vector.\nERROR: material [2" + Bad +
                             "ERROR: material [3" + Bad + "ERROR: material [4" + Bad + "\n  Error code = 5000\n"))
      << r.Out;
}

TEST(MateBlock, FirstPassRefusals)
{
  struct tCase {
    const char* Name;
    std::string Mate;
    std::string Message;
  };
  // One group more than the limit of 8, each complete and valid, so that only the count can be the
  // reason for the refusal.
  std::string nine = "9\n";
  for (int g = 1; g <= 9; ++g) nine += std::to_string(g) + " 1 ElasLinrIsot\n1 1 0.3 0 0 0\n";
  const tCase cases[] = {
      {"nine groups", nine, "MATE, ERROR: number of material grups 9 greater than 'nMaxmMateGrups' (8).\n  Error code = 5000\n"},
      {"group number", "2\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n3 1 ElasLinrIsot\n1 1 0.3 0 0 0\n",
       "ERROR, material group number 3 outside range.\n  Error code = 5000\n"},
      {"symmetry", "1\n1 1 ElasLinrOrth\n1 1 0.3 0 0 0\n",
       "ERROR: material symmetry [ElasLinrOrth] not implemented.\n\n  Error code = 5000\n"},
      {"negative count", "1\n1 -2 ElasLinrIsot\n",
       "\nERROR: in ':MATE', number of materials [-2] of material group 1 is negative.\n\n  Error code = 5000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(Model("Fram_2D_", c.Mate));
    EXPECT_EQ(r.Status, 136);
    EXPECT_TRUE(Has(r.Out, c.Message)) << r.Out;
    // The run must stop before it announces the reading of the input file; otherwise the error
    // would have been found too late.
    EXPECT_FALSE(Has(r.Out, "reading input file")) << r.Out;
  }
}

// The same valid Tiso block is used with each medium, so the medium alone decides. Bars, that is
// trusses and frames, get a different message from the solid media.
TEST(MateBlock, MediumWithoutLawForTheSymmetryIsRefusedAtConstruction)
{
  const std::string tiso = "1\n1 1 ElasLinrTiso\n1 4 2 1 0.5 0.25 1 0 0 0 0 0\n";
  struct tCase {
    const char* Medium;
    const char* Message;
  };
  const tCase cases[] = {
      {"Fram_2D_", "ERROR: Tiso material not implemented for bars."},
      {"Fram_3D_", "ERROR: Tiso material not implemented for bars."},
      {"Trus_2D_", "ERROR: Tiso material not implemented for bars."},
      {"Trus_3D_", "ERROR: Tiso material not implemented for bars."},
      {"AxisSymm", "ERROR: Medium type not implemented."},
      {"Tridimns", "ERROR: Medium type not implemented."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Medium);
    tRun r = RunVorel(Model(c.Medium, tiso));
    EXPECT_EQ(r.Status, 136);
    // The whole of standard error must equal the message, while the error code goes to standard
    // output.
    EXPECT_EQ(r.Err, c.Message);
    // The END line shows that the block was read to its end before the refusal.
    EXPECT_TRUE(Has(r.Out, "END.\n\n  Error code = 5000\n")) << r.Out;
    EXPECT_FALSE(Has(r.Out, "reading input file")) << r.Out;
  }
}

TEST(MateBlock, GroupLeftWithoutRecordIsAnUnknownMaterialType)
{
  // Group 1 given twice: record 2 keeps no type keyword.
  tRun r = RunVorel(Model("Fram_2D_", "2\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n"));
  // This exit uses code 5001, and 5001 - 19 * 256 = 137. Unlike the 5000 exits it prints no error
  // code line, as checked below.
  EXPECT_EQ(r.Status, 137);
  const std::string tail = "END.\nERROR: Material type not implemented, ";
  // Compares the end of the output, so nothing may follow the comma. The min keeps the start
  // position from wrapping below zero when the output is shorter than the tail; the comparison
  // then fails normally instead of substr throwing.
  EXPECT_EQ(r.Out.substr(r.Out.size() - std::min(r.Out.size(), tail.size())), tail) << r.Out;
  EXPECT_FALSE(Has(r.Out, "Error code")) << r.Out;
}

TEST(MateBlock, RepeatedBlockThatDoesNotFitTheTablesIsRefused)
{
  // One group with one isotropic material, the baseline for the repeated block. Each second block
  // departs from it in one respect: group count, group number, material count or symmetry.
  const std::string first = "1\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n";
  struct tCase {
    const char* Name;
    std::string Second;
    std::string Message;
  };
  const tCase cases[] = {
      {"more groups", "2\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n2 1 ElasLinrIsot\n1 1 0.3 0 0 0\n",
       "ERROR: in ':MATE', number of material groups [2] greater than in the first reading (1)."},
      {"group number", "1\n2 1 ElasLinrIsot\n1 1 0.3 0 0 0\n", "ERROR: in ':MATE', material group number [2] outside range."},
      {"more materials", "1\n1 3 ElasLinrIsot\n1 1 0.3 0 0 0\n2 1 0 0 0 0\n3 1 0 0 0 0\n",
       "ERROR: in ':MATE', number of materials [3] of material group [1] greater than in the first reading (1)."},
      {"other symmetry", "1\n1 1 ElasLinrTiso\n1 4 2 1 0.5 0.25 1 0 0 0 0 0\n",
       "ERROR: in ':MATE', material group [1] differs from the first reading."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Model puts :MATE before the first block and :END after the second, so only the :MATE line
    // between them is added here.
    tRun r = RunVorel(Model("Fram_2D_", first + ":MATE\n" + c.Second));
    EXPECT_EQ(r.Status, 136);
    EXPECT_TRUE(Has(r.Out, c.Message + "\n\n  Error code = 5000\n")) << r.Out;
  }
}
