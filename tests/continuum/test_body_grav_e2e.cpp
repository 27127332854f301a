// Self-weight of body groups, end to end: in every medium the reactions of
// a supported block balance its weight, and "Group total volume" is the
// volume the density load integrates (per radian for axisymmetric models).
#include <gtest/gtest.h>

#include <string>

#include "support/BodyMesh.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

struct tGravCase {
  const char* Medm;
  BodyMesh::tKind Kind;
  double Volume;  // thickness 0.3 only for plane stress; r from 1 to 3 for axisymmetric
};

}  // namespace

TEST(BodyGravity, ReactionsBalanceTheWeightInEveryMedium)
{
  // Block 2 x 2 (x 1); rho = 2; loading 2 gets g = 10 against the last
  // axis (a first entry of -5 for the same loading is replaced), loading 1
  // has no gravity.
  const tGravCase cases[] = {
      {"PlanStrs", {"Quad", 4}, 2 * 2 * 0.3}, {"PlanStrs", {"Tria", 6}, 2 * 2 * 0.3}, {"PlanStrn", {"Quad", 8}, 4.0},
      {"AxisSymm", {"Quad", 9}, 4.0 * 2.0},  // area times centroid radius
      {"AxisSymm", {"Tria", 3}, 4.0 * 2.0},  {"Tridimns", {"Hexa", 8}, 4.0}, {"Tridimns", {"Tetr", 10}, 4.0},
      {"Tridimns", {"Hexa", 20}, 4.0},
  };
  for (const auto& c : cases) {
    const std::string medm = c.Medm;
    SCOPED_TRACE(medm + " " + c.Kind.Geom + std::to_string(c.Kind.nNodes));
    const bool solid = medm == "Tridimns";
    const double r0 = medm == "AxisSymm" ? 1.0 : 0.0;
    auto box = BodyMesh::Box(2.0, 2.0, solid ? 1.0 : 0.0, 0.1, BodyMesh::Order(c.Kind), {2, 2, 1});
    const BodyMesh::tMesh m = BodyMesh::Build(c.Kind, 2, 2, 1, [&](const std::array<double, 3>& s) {
      auto x = box(s);
      x[0] += r0;
      return x;
    });
    // The face z = 0 (y = 0 in plane models) is held.
    const int up = m.nDimns - 1;
    std::string rstr = "::RSTR\n";
    for (std::size_t i = 0; i < m.X.size(); ++i)
      if (m.OnFace(static_cast<int>(i), up, -1)) rstr += std::to_string(i + 1) + (solid ? " 1 1 1\n" : " 1 1\n");
    rstr += "0\n";
    BodyMesh::tModel d;
    d.Medm = medm;
    d.nLoads = 2;
    d.Rho = 2.0;
    d.Thck = 0.3;
    d.fDens = 1;
    d.NodeCmnds = rstr;
    d.Blocks = solid ? ":GRAV\n2 0 0 -5\n2 0 0 -10\n0\n" : ":GRAV\n2 0 -5\n2 0 -10\n0\n";
    tRun r = RunVorel(BodyMesh::Dat(m, d));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const std::string out = r.File("model.out");
    const auto vol = Tables::Nums(Tables::Lines(Tables::After(out, "Group total volume = "), 1)[0]);
    ASSERT_EQ(vol.size(), 1u);
    EXPECT_NEAR(vol[0], c.Volume, 1e-5 * c.Volume);
    const auto res = Tables::Rows(Tables::After(out, "Reaction-Force Resultant"), 2);
    ASSERT_EQ(res.size(), 2u);
    const double W = 2.0 * 10.0 * c.Volume;
    for (int a = 0; a < m.nDimns; ++a) {
      EXPECT_NEAR(res[0][1 + a], 0.0, 1e-9);
      // (Axisymmetric: the radial forces of a ring need not sum to zero.)
      if (a == up) {
        EXPECT_NEAR(res[1][1 + a], W, 1e-7 * W);
      } else if (medm != "AxisSymm") {
        EXPECT_NEAR(res[1][1 + a], 0.0, 1e-7 * W);
      }
    }
  }
}
