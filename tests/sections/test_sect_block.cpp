// End-to-end runs of the :SECT block: console area listing, the checks of
// both passes and of the group construction, with their exit status.
#include <gtest/gtest.h>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace {

// One material group holding one material, so in the cases below any material or material group
// number other than 1 is outside range.
const std::string Mate = R"(:MATE
1
1 1 ElasLinrIsot
1 2.0e8 0.25 0.0 0.0 0.0
)";

// The sect text goes in unchanged between :SECT and :END, so it must bring its own count line, the
// 0 that closes each section list and its last newline. This lets a case leave out a closing 0 or
// open a second :SECT block.
std::string Model(const std::string& sect, const std::string& medm = "Fram_2D_")
{
  // The space media need a third coordinate for each node; a further 3D medium name must be added
  // to this test.
  const std::string z = medm == "Fram_3D_" || medm == "Trus_3D_" ? " 0.0" : "";
  const std::string node = ":NODE\n2\n::COOR 1\n1 0.0 0.0" + z + "\n2 1.0 0.0" + z + "\n::END\n";
  return Models::Parm("LinrStat " + medm + " 64 0 1 1") + node + Mate + ":SECT\n" + sect + ":END\n";
}

// Looks at standard output only; text on standard error would not be found.
bool Has(const tRun& r, const std::string& s) { return r.Out.find(s) != std::string::npos; }

}  // namespace

// The first line gives the number of groups and the stress option. A group header holds the group
// number, material group, type, shear deformation flag and elastic support flag. A row holds the
// section, material and xz plane numbers, then the dimensions. Here the shear flag is 0, so B2 and
// B3 are listed as 0.
TEST(SectBlock, ConsoleAreaListingOfARectangle)
{
  tRun r = RunVorel(Model("1 0\n1 1 Rect 0 0\n1 1 0 0.2 0.5\n0\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  // A = 0.1, IT = 0.04*0.25*0.4*0.24906848, I2 = 0.5*0.2^3/12, I3 = 0.2*0.5^3/12.
  EXPECT_TRUE(Has(r, " SECT,\n  Group 1\n"
                     "______________________ Areas ________________________ Momements of Inertia _________\n"
                     "              Axial               Shear            Torsion               Bending\n"
                     "  Sect.          A1           B2           B3           IT           I2           I3\n"
                     "     1          0.1            0            0  0.000996274  0.000333333   0.00208333\n"
                     " END.\n"))
      << r.Out;
}

TEST(SectBlock, ShearDeformationGenericAndShapePoints)
{
  // Rect with shear deformation: B2 = B3 = 5/6 * 0.18 = 0.15; Genr without
  // it: B2, B3 replaced by 0; Hshp with equal flanges lists its points.
  tRun r = RunVorel(Model("3 0\n1 1 Rect 1 0\n1 1 0 0.3 0.6\n0\n"
                          "2 1 Genr 0 0\n2 1 0 0.01 0.004 0.005 1e-06 2e-05 3e-05 0 0 0 0\n0\n"
                          "3 1 Hshp 0 0\n3 1 0 0.3 0.2 0.02 0.2 0.02 0.01\n0\n"));
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_TRUE(Has(r, "     1         0.18         0.15         0.15")) << r.Out;
  EXPECT_TRUE(Has(r, "     2         0.01            0            0        1e-06        2e-05        3e-05\n"))
      << r.Out;
  // For the H shape, A = 2*0.2*0.02 + 0.26*0.01 = 0.0106, with the web between the flanges. IT
  // takes the web between the flange centres: (2*0.2*0.02^3 + 0.28*0.01^3)/3 = 1.16e-06. Right and
  // Top are half the width and half the height. The expected text stops after y2Cv, so y3Cv is not
  // compared.
  EXPECT_TRUE(Has(r, "     3       0.0106            0            0     1.16e-06  2.66883e-05  0.000171713\n\n"
                     "        ____Width_____Height______Right________Top _________Shear Center\n"
                     "  Sect.        bb         hh        y2r        y3p       y2Cv       y3Cv\n"
                     "     3        0.2        0.3        0.1       0.15          0"))
      << r.Out;
}

TEST(SectBlock, FirstPassChecks)
{
  struct tCase {
    std::string Sect, Msg;
  };
  // Each entry breaks one rule. The repeated group number comes with different section numbers, 1
  // and 2, so that only the group number is given twice. The last entry lacks its closing 0, so
  // the reader meets :END where it expects a section number.
  const tCase cases[] = {
      {"11 0\n", "ERROR: number of section groups 11 greater than 'nMaxmSectGrups' (10)."},
      {"1 4\n1 1 Rect 0 0\n1 1 0 1 1\n0\n", "ERROR: Stress calculation 4 unknwon."},
      {"1 0\n2 1 Rect 0 0\n1 1 0 1 1\n0\n", "ERROR, section group number 2 outside range."},
      {"1 0\n1 2 Rect 0 0\n1 1 0 1 1\n0\n", "ERROR, material group number 2 outside range.\n"},
      {"1 0\n1 1 Oval 0 0\n1 1 0 1 1\n0\n", "ERROR: Section type not implemented."},
      {"1 0\n1 1 Tshp 1 0\n1 1 0 0.4 0.3 0.05 0.02\n0\n",
       "ERROR: Shear deformation not implemented for these cross sections."},
      {"1 0\n1 1 Flex 0 1\n1 1 0 1 1 1 1\n0\n", "ERROR: Elastic support not implemented for these cross sections."},
      {"2 0\n1 1 Rect 0 0\n1 1 0 1 1\n0\n1 1 Rect 0 0\n2 1 0 1 1\n0\n",
       "ERROR: in ':SECT', section group number [1] given twice."},
      {"1 0\n1 1 Rect 0 0\n1 1 0 1 1\n", "ERROR: in ':SECT', a section number (a list ends with 0) [:END] is not an integer number."},
  };
  for (const tCase& c : cases) {
    tRun r = RunVorel(Model(c.Sect));
    // The exit status keeps only the low eight bits of the error code: 5000 - 19*256 = 136.
    EXPECT_EQ(r.Status, 136) << c.Sect << r.Out;
    EXPECT_TRUE(Has(r, c.Msg)) << c.Sect << r.Out;
    EXPECT_TRUE(Has(r, "\n  Error code = 5000\n")) << c.Sect;
  }
  // Two errors of one group header are both reported.
  tRun r = RunVorel(Model("1 0\n3 1 Hshp 1 0\n1 1 0 1 1 1 1 1 1\n0\n"));
  // The two messages stand on one line because the first ends without a newline.
  EXPECT_TRUE(Has(r, "ERROR, section group number 3 outside range.ERROR: Shear deformation")) << r.Out;
}

TEST(SectBlock, SecondPassChecksReportEveryRow)
{
  struct tCase {
    std::string Sect, Msg;
  };
  // Section numbers are shared by all groups: the first entry repeats number 1 in another group
  // and is refused. Plane number 1 fails because Model writes no :XZPL table, while 0 is accepted
  // without one.
  const tCase cases[] = {
      {"2 0\n1 1 Rect 0 0\n1 1 0 1 1\n0\n2 1 Rect 0 0\n1 1 0 1 1\n0\n",
       "ERROR: repeated cross section number [1] in section list.\n"},
      {"1 0\n1 1 Rect 0 0\n1 2 0 1 1\n0\n", "ERROR: section [1] with material number [2] outside range.\n"},
      {"1 0\n1 1 Rect 0 0\n1 1 1 1 1\n0\n", "ERROR: section [1] with local xz plane number [1] outside range.\n"},
      {"1 0\n1 1 Rect 0 0\n-3 1 0 1 1\n0\n", "ERROR: section number [-3] outside range.\n"},
  };
  for (const tCase& c : cases) {
    tRun r = RunVorel(Model(c.Sect));
    EXPECT_EQ(r.Status, 136) << c.Sect << r.Out;
    EXPECT_TRUE(Has(r, c.Msg)) << c.Sect << r.Out;
  }
  // Every bad row is reported, the area table is written, then the run stops.
  tRun r = RunVorel(Model("1 0\n1 1 Rect 0 0\n1 5 0 1 1\n2 1 -1 1 1\n0\n"));
  EXPECT_EQ(r.Status, 136);
  // The two rows fail for different reasons, and the group heading directly after their messages
  // shows that the listing still follows.
  EXPECT_TRUE(Has(r, "ERROR: section [1] with material number [5] outside range.\n"
                     "ERROR: section [2] with local xz plane number [-1] outside range.\n\n  Group 1\n"))
      << r.Out;
  // Only negative numbers: the substitute lies outside the empty tables.
  tRun n = RunVorel(Model("1 0\n1 1 Rect 0 0\n-1 1 0 1 1\n-2 1 0 1 1\n0\n"));
  EXPECT_EQ(n.Status, 136);
  EXPECT_TRUE(Has(n, "ERROR: section number [-2] outside range.\n")) << n.Out;
}

TEST(SectBlock, PlanesAndStressOptionsAtConstruction)
{
  // A plane number within the :XZPL table is accepted.
  const std::string xzpl = ":XZPL\n1\n1 0.0 0.0 1.0 0.0\n";
  std::string dat = Model("1 1\n1 1 Rect 0 0\n1 1 1 0.2 0.5\n0\n", "Fram_3D_");
  // The table goes in before :SECT, so that plane 1 is already defined when the section row refers
  // to it.
  dat.insert(dat.find(":SECT"), xzpl);
  tRun p = RunVorel(dat);
  EXPECT_EQ(p.Status, 0) << p.Out;

  struct tCase {
    std::string Sect, Medm, Msg;
  };
  // These headers and rows are refused for what the type, medium and stress option mean together.
  // The FlexSect entry for 3D keeps stress option 0, so the stress check cannot be what stops it.
  const tCase cases[] = {
      {"1 3\n1 1 Rect 0 0\n1 1 0 1 1\n0\n", "Fram_3D_", "ERROR: SigP (3) stress option applies only to 2D problems."},
      {"1 1\n1 1 Flex 0 0\n1 1 0 1 1 1 1\n0\n", "Fram_2D_", "ERROR: Stress computation not implemented."},
      {"1 2\n1 1 Hvar 0 0\n1 1 0 1 1 1 1 1\n0\n", "Fram_3D_", "ERROR: 3D version of Hvar CS not implemented."},
      {"1 1\n1 1 Rvar 0 0\n1 1 0 1 1 1\n0\n", "Fram_3D_", "ERROR: 3D version of Rvar CS not implemented."},
      {"1 0\n1 1 Flex 0 0\n1 1 0 1 1 1 1\n0\n", "Fram_3D_", "ERROR: 3D analysis not implemented for FlexSect."},
      // Flex before Genr: stresses are still on when Flex is built.
      {"2 1\n1 1 Flex 0 0\n1 1 0 1 1 1 1\n0\n2 1 Genr 0 0\n2 1 0 1 0 0 1 1 1 0 0 0 0\n0\n", "Fram_2D_",
       "ERROR: Stress computation not implemented."},
  };
  for (const tCase& c : cases) {
    tRun r = RunVorel(Model(c.Sect, c.Medm));
    EXPECT_EQ(r.Status, 136) << c.Sect << r.Out;
    EXPECT_TRUE(Has(r, c.Msg)) << c.Sect << r.Out;
  }
  // Genr first switches stresses off, so a later Flex group is accepted.
  tRun g = RunVorel(Model("2 1\n1 1 Genr 0 0\n1 1 0 1 0 0 1 1 1 0 0 0 0\n0\n2 1 Flex 0 0\n2 1 0 1 1 1 1\n0\n"));
  // The same two types as in the last case above, in the opposite order: the outcome depends on
  // the order in which the groups are built.
  EXPECT_EQ(g.Status, 0) << g.Out;
}

TEST(SectBlock, SecondPassGroupNumberOutsideRange)
{
  // The first pass stores group 1; a second :SECT block naming group 2 is refused.
  tRun r = RunVorel(Model("1 0\n1 1 Rect 0 0\n1 1 0 1 1\n0\n:SECT\n1 0\n2 1 Rect 0 0\n2 1 0 1 1\n0\n"));
  EXPECT_EQ(r.Status, 136);
  // The wording with the number in brackets tells this check from the first-pass one, which prints
  // the number bare after "ERROR,".
  EXPECT_TRUE(Has(r, "ERROR: in ':SECT', section group number [2] outside range.")) << r.Out;
}
