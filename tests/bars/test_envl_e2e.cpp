// Internal-force envelopes (:ENVL) end to end: both passes, the console echo,
// the listing with the force names of each medium, and every check.
#include <gtest/gtest.h>

#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// A model of one bar between nodes 1 and 2 on the given medium with two
// loadings, followed by `envl`.
std::string Model(const std::string& medm, const std::string& envl, int nLoads = 2)
{
  // Only the prefix "Trus" and the substring "3D" are looked at. "PlanStrs" matches neither, so
  // the Checks case for it gets plane coordinates, three restraints per node and a frame bar
  // group.
  const bool fTrus = medm.rfind("Trus", 0) == 0, f3 = medm.find("3D") != std::string::npos;
  const std::string z = f3 ? " 0" : "";
  // Restraint flags per node: 2 or 3 translations for a truss, 3 or 6 DOFs for a frame. Fram_2D_
  // gives the line "1 1 1 1", the node number followed by three flags.
  const int nDofs = fTrus ? (f3 ? 3 : 2) : (f3 ? 6 : 3);
  std::string rstr = "1";
  for (int j = 0; j < nDofs; ++j) rstr += " 1";
  // Node 2 reuses the flags of node 1: substr(1) drops the leading node number, which works only
  // while that number has one digit. The envelope text goes in after the bar group, so a block cut
  // short on purpose runs straight into :END.
  return Models::Parm("LinrStat " + medm + " 64 0 0 " + std::to_string(nLoads)) + ":NODE\n2\n::COOR 1\n1 0 0" + z +
         "\n2 1 0" + z + "\n::RSTR\n" + rstr + "\n2" + rstr.substr(1) + "\n0\n::END\n" +
         ":MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.3 0 0 0\n:SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.2\n0\n" +
         ":BARR\n1 BarrMatrAnls\n1 " + (fTrus ? "BarrTrus" : "BarrFram") + " 1 0 0\n::CONN\n1 1 2 1" +
         (fTrus ? "" : " 0") + "\n0\n::END\n" + envl + ":END\n";
}

}  // namespace

TEST(EnvlE2E, ListingAndEcho)
{
  // The input also covers the free format: words after a number and a blank line between entries
  // are skipped. The second envelope names loading 2 before loading 1, and the expected tables
  // keep that input order.
  const tRun r = RunVorel(Model("Fram_2D_", ":ENVL\n2  envelopes\n3  moments first\n1 1.35 1.0\n\n2 1.5 0.0\n0\n"
                                            "1\n2 1.5 0\n1 1.35 1\n0\n"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string envl =
      ">------------------------------------- Envelope 1  [Bending moment (M3)]\n"
      " Load    Gamma_Unfv    Gamma_Fvrb\n"
      "    1          1.35             1\n"
      "    2           1.5             0\n"
      ">------------------------------------- Envelope 2  [Normal force (N1)]\n"
      " Load    Gamma_Unfv    Gamma_Fvrb\n"
      "    2           1.5             0\n"
      "    1          1.35             1\n";
  EXPECT_NE(r.Out.find(" BARR," + envl + " END.\n"), std::string::npos) << r.Out;
  // The listing must hold the same block as the console, here under a heading that carries the
  // number of envelopes.
  EXPECT_NE(r.File("model.lis").find("\n\n>=============================================== Internal force envelopes [ 2 ]\n\n" +
                                     envl),
            std::string::npos)
      << r.File("model.lis");
}

TEST(EnvlE2E, ForceNamesOfEveryMedium)
{
  std::string six = ":ENVL\n6\n";
  // Envelope k asks for force 7 - k, so envelope 1 gets force 6 (M3) and envelope 6 gets force 1
  // (N1). Running the two numbers in opposite directions shows up any mix-up between them.
  for (int k = 1; k <= 6; ++k) six += std::to_string(7 - k) + "\n1 1 1\n2 1 1\n0\n";
  const tRun r = RunVorel(Model("Fram_3D_", six));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string lis = r.File("model.lis");
  const char* names[6] = {"Bending moment (M3)", "Bending moment (M2)", "Torsion moment (M1)",
                          "Shear force (V3)",    "Shear force (V2)",    "Normal force (N1)"};
  for (int k = 0; k < 6; ++k)
    EXPECT_NE(lis.find("Envelope " + std::to_string(k + 1) + "  [" + names[k] + "]\n"), std::string::npos) << k;
  // A truss has one force; any number names it. A frame number without a
  // name lists none.
  for (const std::string medm : {"Trus_2D_", "Trus_3D_"}) {
    const tRun t = RunVorel(Model(medm, ":ENVL\n1\n0\n1 1 1\n2 1 1\n0\n"));
    ASSERT_EQ(t.Status, 0) << t.Out;
    EXPECT_NE(t.File("model.lis").find("Envelope 1  [Normal force (N1)]\n"), std::string::npos) << medm;
  }
  // Force number 0 is accepted with status 0; the case in Checks refuses a number above the limit,
  // 4 where a plane frame has 3 forces.
  const tRun f = RunVorel(Model("Fram_2D_", ":ENVL\n1\n0\n1 1 1\n2 1 1\n0\n"));
  ASSERT_EQ(f.Status, 0) << f.Out;
  EXPECT_NE(f.File("model.lis").find("Envelope 1  []\n"), std::string::npos);
}

TEST(EnvlE2E, Checks)
{
  // The envelope block is complete for its single loading, so the lack of a bar group is what has
  // to stop the run.
  const std::string noBars = Models::Parm("LinrStat Fram_2D_ 64 0 0 1") + Models::TrussNodeMate +
                             ":ENVL\n1\n1\n1 1 1\n0\n:END\n";
  // The number of envelopes is limited by the number of forces of the medium: 4 is too many for a
  // plane frame with 3, and 2 for a truss with 1. In the case with loadings 3 and 4 the message
  // must name 3, the first one out of range.
  struct tCase {
    std::string Dat, Msg;
  } cases[] = {
      {Model("Fram_2D_", ":ENVL\n4\n"), "ERROR: incorrect number of envelopes [4].\n  Error code = 5000"},
      {Model("Trus_2D_", ":ENVL\n2\n"), "ERROR: incorrect number of envelopes [2].\n  Error code = 5000"},
      {Model("Fram_2D_", ":ENVL\n0\n"), "ERROR: incorrect number of envelopes [0]."},
      {Model("Fram_2D_", ":ENVL\n1\n4\n1 1 1\n2 1 1\n0\n"),
       "ERROR: internal force number exceeds the number of internal forces [4].\n  Error code = 5000"},
      {Model("Fram_2D_", ":ENVL\n1\n1\n3 1 1\n4 1 1\n1 1 1\n0\n"),
       "ERROR: load number exceeds total number of loads, AnlsParm.nLoads [3].\n  Error code = 5000"},
      // With two loadings, a 0 after one entry is an entry: an envelope must
      // name every loading.
      {Model("Fram_2D_", ":ENVL\n1\n1\n1 1 1\n0\n2 1 1\n0\n"), "ERROR: load number [0] of envelope 1 is below 1."},
      {Model("PlanStrs", ":ENVL\n1\n"), "**Error: Envelope not implemented for this continuum description.\n"},
      {Model("Fram_2D_", ":ENVL\n1\n1\n1 1\n2 1 1\n0\n"),
       "ERROR: in ':ENVL', an entry line of envelope 1 needs a load number and two load factors."},
      {noBars, "ERROR: internal force envelopes (':ENVL') need bar element groups.\n"},
  };
  for (const tCase& c : cases) {
    const tRun r = RunVorel(c.Dat);
    // The process status keeps only the low eight bits of the error code: 5000 - 19 * 256 = 136.
    // It is expected for every case, also where the message in the table shows no code.
    EXPECT_EQ(r.Status, 136) << c.Dat << r.Out;
    EXPECT_NE(r.Out.find(c.Msg), std::string::npos) << c.Msg << "\n----\n" << r.Out;
  }
}
