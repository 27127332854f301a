// Which way a section's dimensions lie in the bar's local axes: a cantilever
// on one section, loaded at its tip along one global direction, must deflect
// by P L^3 / (3 E I) with the moment of inertia of the section about the axis
// that the documented orientation gives (plane frames: the height h along
// y2, bending about y3; space frames: b along y2 and h along y3, so that the
// strong inertia I2 resists deflection along y3).  The inertias are summed
// here from the rectangles that make up each section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Models.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using Models::Num;

// A rectangle of a section: width w along the b direction, thickness t along
// the h direction, its centre at cb (along b, from the axis of symmetry) and
// ch (along h, from the bottom fibre).
struct tRect {
  double w, t, cb, ch;
};

// Moment of inertia about the centroidal axis parallel to b (strong: bending
// that moves the section along h) or parallel to h (weak).
double Inrt(const std::vector<tRect>& parts, bool strong)
{
  double A = 0, S = 0;
  for (const tRect& p : parts) {
    A += p.w * p.t;
    S += p.w * p.t * p.ch;
  }
  const double yc = S / A;
  double I = 0;
  for (const tRect& p : parts) {
    if (strong)
      I += p.w * p.t * p.t * p.t / 12 + p.w * p.t * (p.ch - yc) * (p.ch - yc);
    else
      I += p.t * p.w * p.w * p.w / 12 + p.w * p.t * p.cb * p.cb;
  }
  return I;
}

struct tSect {
  const char* Name;
  std::string Line;  // type and the parameters of the section line
  std::string Barr;  // bar type
  std::vector<tRect> Parts;
  // The shear centre lies off the centroid along y3 (a T): in space frames a
  // force along y2 through the centroid then also twists the bar, so its
  // deflection is not the bending one alone.
  bool fShearCntrOff = false;
};

// Rect b h; Hshp h bfs tfs bfi tfi tw; Tshp h bf tf tw; Boxd b h tfs tfi tw;
// Rvar hI hJ b and Hvar hI hJ bf tf tw with equal heights at both ends.
const std::vector<tSect>& Sects()
{
  static const std::vector<tSect> s = {
      {"Rect", "Rect 0 0\n1 1 0 0.1 0.2", "BarrFram", {{0.1, 0.2, 0, 0.1}}},
      {"Hshp", "Hshp 0 0\n1 1 0 0.3 0.15 0.01 0.15 0.01 0.006", "BarrFram",
       {{0.15, 0.01, 0, 0.295}, {0.006, 0.28, 0, 0.15}, {0.15, 0.01, 0, 0.005}}},
      {"Tshp", "Tshp 0 0\n1 1 0 0.3 0.2 0.02 0.01", "BarrFram", {{0.2, 0.02, 0, 0.29}, {0.01, 0.28, 0, 0.14}}, true},
      {"Boxd", "Boxd 0 0\n1 1 0 0.2 0.3 0.015 0.015 0.01", "BarrFram",
       {{0.01, 0.3, -0.095, 0.15}, {0.01, 0.3, 0.095, 0.15}, {0.18, 0.015, 0, 0.2925}, {0.18, 0.015, 0, 0.0075}}},
      {"Rvar", "Rvar 0 0\n1 1 0 0.2 0.2 0.1", "BarrTapr", {{0.1, 0.2, 0, 0.1}}},
      // h is the clear height of the web; the flanges lie outside it.
      {"Hvar", "Hvar 0 0\n1 1 0 0.3 0.3 0.15 0.01 0.006", "BarrTapr",
       {{0.15, 0.01, 0, 0.315}, {0.006, 0.3, 0, 0.16}, {0.15, 0.01, 0, 0.005}}},
  };
  return s;
}

// Tip deflection of a cantilever of length 2 from node 1 to node 2 (at `tip`),
// clamped at node 1, under a unit force along DOF `dof` of node 2.
double TipDefl(const std::string& medm, const tSect& sect, const std::string& tip, int dof)
{
  const bool space = medm == "Fram_3D_";
  const std::string dat = ":PARM\nLinrStat " + medm + " 64 0 1 1\nSection axes\nkN m s C\n:NODE\n2\n::COOR 1\n" +
                          (space ? "1 0 0 0\n" : "1 0 0\n") + "2 " + tip + "\n::RSTR\n" +
                          (space ? "1 1 1 1 1 1 1\n" : "1 1 1 1\n") + "0\n::BCNF 1 1\n1\n2 " + std::to_string(dof) +
                          " 1.0\n0\n::END\n:MATE\n1\n1 1 ElasLinrIsot\n1 1000 0.25 0 0 0\n:SECT\n1 0\n1 1 " +
                          sect.Line + "\n0\n:BARR\n1 BarrMatrAnls\n1 " + sect.Barr +
                          " 1 0 0\n::CONN\n1 1 2 1 0\n0\n::END\n:END\n";
  const tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 0) << r.Out;
  const auto disp = Tables::NodalRows(r.File("model.out"), "Displacements", 1, 2);
  if (disp.size() != 2 || disp[1].size() <= static_cast<std::size_t>(dof)) {
    ADD_FAILURE() << r.File("model.out");
    return 0;
  }
  return disp[1][dof];
}

void ExpectDefl(double got, const tSect& sect, bool strong)
{
  const double I = Inrt(sect.Parts, strong);
  const double expect = 8.0 / (3.0 * 1000.0 * I);
  EXPECT_NEAR(got, expect, 1e-6 * expect) << sect.Name << (strong ? " strong" : " weak") << " I = " << I;
}

}  // namespace

// Plane frames: a bar along X has y2 = Y; the height h lies along y2, so a
// force along Y bends the section about its strong axis (I3).
TEST(SectAxesE2E, PlaneFrameHeightAlongY2)
{
  for (const tSect& s : Sects()) {
    SCOPED_TRACE(s.Name);
    ExpectDefl(TipDefl("Fram_2D_", s, "2 0", 2), s, true);
  }
}

// Space frames without an xz plane: a bar along X has y2 = Y and y3 = Z, a
// column along Z has y2 = Y and y3 = -X.  The width b lies along y2, the
// height h along y3: the strong inertia I2 resists a force along y3.
TEST(SectAxesE2E, SpaceFrameHeightAlongY3)
{
  struct tCase {
    const char* What;
    const char* Tip;
    int Dof;
    bool Strong;
  };
  const tCase cases[] = {
      {"beam, force along Y = y2", "2 0 0", 2, false},
      {"beam, force along Z = y3", "2 0 0", 3, true},
      {"column, force along X = -y3", "0 0 2", 1, true},
      {"column, force along Y = y2", "0 0 2", 2, false},
  };
  for (const tSect& s : Sects()) {
    if (s.Barr != "BarrFram") continue;  // tapered bars are plane only
    for (const tCase& c : cases) {
      if (s.fShearCntrOff && !c.Strong) continue;
      SCOPED_TRACE(std::string(s.Name) + ": " + c.What);
      ExpectDefl(TipDefl("Fram_3D_", s, c.Tip, c.Dof), s, c.Strong);
    }
  }
}

// A general section takes I2 and I3 as given: plane frames bend about y3
// with I3 (I2 is not used).
TEST(SectAxesE2E, PlaneFrameGeneralSectionUsesI3)
{
  // A1 B2 B3 IT I2 I3: I3 = 1e-4, I2 ten times larger.
  const tSect genr = {"Genr", "Genr 0 0\n1 1 0 0.01 0 0 1e-4 1e-3 1e-4 0 0 0 0", "BarrFram", {}};
  const double v = TipDefl("Fram_2D_", genr, "2 0", 2);
  EXPECT_NEAR(v, 8.0 / (3.0 * 1000.0 * 1e-4), 1e-6 * v);
}
