// The GiD files of a run, read back block by block: <name>.post.res
// against the results file of the same run (displacements, reactions, bar
// forces) and against hand values (strains and stresses of uniform
// fields), and <name>.post.msh against the model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/PlotModels.h"
#include "support/Gid.h"
#include "support/RunVorel.h"
#include "support/Tables.h"

namespace {

using tLines = std::vector<std::string>;

void ExpectNear(const std::vector<double>& got, const std::vector<double>& want, double tol, const std::string& what)
{
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_NEAR(got[k], want[k], tol * (1.0 + std::fabs(want[k]))) << what << " value " << k;
}

// A nodal block against the results file's table (node, one value per DOF)
// of a plane frame: node, u, v, 0, rotation, each followed by a blank.
void ExpectNodalBlock(const Gid::tBlock& b, const std::vector<std::vector<double>>& table, bool fFram2D)
{
  ASSERT_EQ(b.Lines.size(), table.size());
  for (std::size_t n = 0; n < table.size(); ++n) {
    const std::string& line = b.Lines[n];
    EXPECT_EQ(line.back(), ' ') << line;
    std::vector<double> want = {table[n][0], table[n][1], table[n][2], 0.0};
    if (fFram2D) want.push_back(table[n][3]);
    ExpectNear(Gid::Numbers(line), want, 1e-5, line);
  }
}

Gid::tResults Results(const tRun& r)
{
  Gid::tResults g = Gid::ReadResults(r.File("model.post.res"));
  EXPECT_EQ(g.Error, "");
  return g;
}

}  // namespace

TEST(GidE2E, PlaneFrame)
{
  tRun r = RunVorel(PlotModels::Frame("GiD"));
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_NE(r.Out.find("... plot frame analysis results ...\n  (written)Destroying"), std::string::npos);
  const Gid::tResults g = Results(r);
  ASSERT_EQ(g.Gauss.size(), 1u);
  EXPECT_EQ(g.Gauss[0], (tLines{"GaussPoints \"Linear_GP\"  ElemType Linear", "  Number of Gauss Points: 5",
                                 "  Nodes included", "  Natural Coordinates: Internal", "  End Gausspoints"}));
  // Displacements and reactions of both loadings, then the bar values.
  ASSERT_EQ(g.Blocks.size(), 6u);
  const std::string out = r.File("model.out");
  for (int l = 1; l <= 2; ++l) {
    SCOPED_TRACE("loading " + std::to_string(l));
    const Gid::tBlock& d = g.Blocks[l - 1];
    EXPECT_EQ(d.Head, (tLines{"ResultGroup \"Load\" " + std::to_string(l) + " OnNodes \"Nodal_Disp\"",
                              "ResultDescription \"Displacements\" Vector", "  ComponentNames \"D1\", \"D2\", \"D3\"",
                              "ResultDescription \"Rotation\" Scalar", "# iElem  D1 D2 D3  R3"}));
    ExpectNodalBlock(d, Tables::NodalRows(out, "Displacements", l, 4), true);
    const Gid::tBlock& R = g.Blocks[1 + l];
    EXPECT_EQ(R.Head, (tLines{"ResultGroup \"Load\" " + std::to_string(l) + " OnNodes \"Nodal_Reac\"",
                              "ResultDescription \"Reaction Forces\" Vector",
                              "  ComponentNames \"RF1\", \"RF2\", \"RF3\"", "ResultDescription \"Reaction Moment\" Scalar",
                              "# iElem  RF1 RF2 RF3  RM3"}));
    ExpectNodalBlock(R, Tables::NodalRows(out, "Reactions", l, 4), true);

    const Gid::tBlock& b = g.Blocks[3 + l];
    EXPECT_EQ(b.Head, (tLines{"ResultGroup \"Load\" " + std::to_string(l) + " OnGaussPoints \"Linear_GP\"",
                              "ResultDescription \"CS_Normal_Force_GP\" Scalar", "  ComponentNames \"N1\"",
                              "ResultDescription \"CS_Shear_Force_GP\" Scalar", "  ComponentNames \"V2\"",
                              "ResultDescription \"CS_Bending_Moment_GP\" Scalar", "  ComponentNames \"M3\"",
                              "# iElem  N1 V2 M3"}));
    // End forces of the results file: per element its number, then per
    // loading an I row (loading, node, N, V, M) and a J row (node, N, V, M).
    const auto rows = Tables::Rows(Tables::After(out, "Internal Forces and Moments\n"), 15);
    ASSERT_EQ(rows.size(), 15u);
    ASSERT_EQ(b.Lines.size(), 15u);
    const double L[] = {4.0, 10.0, 4.0};
    for (int e = 0; e < 3; ++e) {
      const std::vector<double>& I = rows[5 * e + 1 + 2 * (l - 1)];
      const std::vector<double>& J = rows[5 * e + 2 + 2 * (l - 1)];
      for (int k = 0; k < 5; ++k) {
        const std::string& line = b.Lines[5 * e + k];
        std::vector<double> v = Gid::Numbers(line);
        if (k == 0) {
          EXPECT_EQ(line.substr(0, 3), std::to_string(e + 1) + "  ");
          v.erase(v.begin());
        }
        const double xi = k / 4.0;
        const double N = -I[2] + xi * (I[2] + J[1]);
        const double V = I[3] - xi * (I[3] + J[2]);
        const double M = I[4] - xi * (I[4] + J[3]) - (I[3] + J[2]) * L[e] * xi * (1 - xi) / 2;
        ExpectNear(v, {N, V, M}, 1e-3, line);  // from end forces of five digits
      }
    }
  }
  // The beam of loading 2 carries 2 per unit length: its moment at
  // mid-span lies qL^2/8 = 25 above the mean of its end moments.
  const auto mid = Gid::Numbers(g.Blocks[5].Lines[7]);
  const auto endI = Gid::Numbers(g.Blocks[5].Lines[5]), endJ = Gid::Numbers(g.Blocks[5].Lines[9]);
  EXPECT_NEAR(mid[2] - (endI[3] + endJ[2]) / 2, -25.0, 1e-3);

  // The mesh: the nodes and the bars of the group.
  std::string err;
  const auto mesh = Gid::ReadMesh(r.File("model.post.msh"), err);
  EXPECT_EQ(err, "");
  ASSERT_EQ(mesh.size(), 1u);
  EXPECT_EQ(mesh[0].Head, "MESH \"BarrGrup-1\" dimension 2 ElemType Linear Nnode 2");
  EXPECT_EQ(mesh[0].Coor, (std::vector<std::vector<double>>{{1, 0, 0}, {2, 0, 4}, {3, 10, 4}, {4, 10, 0}}));
  EXPECT_EQ(mesh[0].Elems, (std::vector<std::vector<long>>{{1, 1, 2, 1}, {2, 2, 3, 1}, {3, 3, 4, 1}}));
}

TEST(GidE2E, FrameWithoutReactions)
{
  std::string dat = PlotModels::Frame("GiD");
  dat.replace(dat.find("Fram_2D_ 64 0 1 2"), 17, "Fram_2D_ 64 0 0 2");
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const Gid::tResults g = Results(r);
  ASSERT_EQ(g.Blocks.size(), 4u);
  EXPECT_EQ(g.Blocks[2].Head[0], "ResultGroup \"Load\" 1 OnGaussPoints \"Linear_GP\"");
}

TEST(GidE2E, TrussValues)
{
  // A truss medium: two points per bar, the axial force at both; in a plane
  // frame medium truss bars declare no points and fill the five points of
  // the frame layout.
  for (const std::string medium : {"Trus_2D_", "Fram_2D_"}) {
    SCOPED_TRACE(medium);
    tRun r = RunVorel(PlotModels::Truss("GiD", medium));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const Gid::tResults g = Results(r);
    const bool fFram = medium == "Fram_2D_";
    ASSERT_EQ(g.Blocks.size(), 3u);
    const Gid::tBlock& b = g.Blocks[2];
    const double N[] = {0.0, -12.0, 0.0};
    if (!fFram) {
      ASSERT_EQ(g.Gauss.size(), 1u);
      EXPECT_EQ(g.Gauss[0][1], "  Number of Gauss Points: 2");
      EXPECT_EQ(b.Head, (tLines{"ResultGroup \"Load\" 1 OnGaussPoints \"Linear_GP\"",
                                "ResultDescription \"CS_N1_GP\" Scalar", "# iElem  N1"}));
      ASSERT_EQ(b.Lines.size(), 6u);
      for (int e = 0; e < 3; ++e) {
        EXPECT_EQ(b.Lines[2 * e].substr(0, 4), std::to_string(11 + e) + "  ");
        ExpectNear(Gid::Numbers(b.Lines[2 * e]), {11.0 + e, N[e]}, 1e-9, b.Lines[2 * e]);
        ExpectNear(Gid::Numbers(b.Lines[2 * e + 1]), {N[e]}, 1e-9, b.Lines[2 * e + 1]);
      }
    } else {
      EXPECT_TRUE(g.Gauss.empty());
      ASSERT_EQ(b.Lines.size(), 15u);
      for (int k = 0; k < 5; ++k) EXPECT_EQ(b.Lines[5 + k].substr(b.Lines[5 + k].size() - 6), "  0  0");
      ExpectNear(Gid::Numbers(b.Lines[5]), {12, -12, 0, 0}, 1e-9, b.Lines[5]);
    }
  }
}

TEST(GidE2E, BarsAloneInAContinuumMediumHaveNoLayout)
{
  // Truss bars in a continuum medium, without body groups: the file of the
  // bar model stops at the result group on Gauss points of loading 1, after
  // the nodal blocks, with code 1000.
  for (const std::string medium : {"PlanStrs", "PlanStrn", "AxisSymm"}) {
    SCOPED_TRACE(medium);
    const tRun r = RunVorel(PlotModels::Truss("GiD", medium));
    EXPECT_EQ(r.Status, 1000 % 256) << r.Out;
    EXPECT_NE(r.Out.find("... plot frame analysis results ...\n"
                         "ERROR: continuum model description not implemented.\n  Error code = 1000\n"),
              std::string::npos)
        << r.Out;
    EXPECT_EQ(r.File("model.post.res").find("CS_N1_GP"), std::string::npos);
    EXPECT_FALSE(r.Has("model.post.msh"));
  }
}

TEST(GidE2E, SpaceFrameLines)
{
  // A cantilever column along z, 3 long, with the forces (5, -3, 0) at
  // its top: N = 0, no torque, a shear of sqrt(34) and a bending moment of
  // 3 sqrt(34) (1 - xi) at every point, whatever the local axes.
  tRun r = RunVorel(PlotModels::SpaceColumn("GiD"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const Gid::tResults g = Results(r);
  ASSERT_EQ(g.Blocks.size(), 2u);
  EXPECT_EQ(g.Blocks[0].Head[3], "ResultDescription \"Rotations\" Vector");
  EXPECT_EQ(g.Blocks[0].Head[5], "# iElem  D1 D2 D3  R1 R2 R3");
  const Gid::tBlock& b = g.Blocks[1];
  EXPECT_EQ(b.Head.back(), "# iElem  N1  V2X V2Y V2Z  V3X V3Y V3Z  M1  M2X M2Y M2Z M3X M3Y M3Z");
  ASSERT_EQ(b.Lines.size(), 5u);
  const auto norm = [](const std::vector<double>& v, int a, int c) {
    double s = 0;
    for (int k = 0; k < 3; ++k) s += (v[a + k] + v[c + k]) * (v[a + k] + v[c + k]);
    return std::sqrt(s);
  };
  for (int k = 0; k < 5; ++k) {
    std::vector<double> v = Gid::Numbers(b.Lines[k]);
    if (k == 0) v.erase(v.begin());
    ASSERT_EQ(v.size(), 14u) << b.Lines[k];
    EXPECT_NEAR(v[0], 0.0, 1e-9);                  // N
    EXPECT_NEAR(v[7], 0.0, 1e-9);                  // torque
    EXPECT_NEAR(v[3] + v[6], 0.0, 1e-9);           // shear has no z part
    EXPECT_NEAR(norm(v, 1, 4), std::sqrt(34.0), 1e-4);
    EXPECT_NEAR(norm(v, 8, 11), 3 * std::sqrt(34.0) * (1 - k / 4.0), 1e-4);
  }
}

TEST(GidE2E, PlaneBodies)
{
  // Uniform tension sigma = 4 (plane stress, thickness 0.5) or 2 (plane
  // strain, unit thickness): strains and stresses at every node and point;
  // node 7 belongs to no element.
  const double E = 1000, nu = 0.25;
  const struct {
    const char* Medium;
    std::vector<double> Node;  // E11 E22 E12 E33 S11 S22 S12 S33 as written
  } cases[] = {
      {"PlanStrs", {4 / E, -nu * 4 / E, 0, -nu * 4 / E, 4, 0, 0, 0}},
      {"PlanStrn", {(1 - nu * nu) * 2 / E, -nu * (1 + nu) * 2 / E, 0, 0, 2, 0, 0, nu * 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Medium);
    tRun r = RunVorel(PlotModels::Plate("GiD", c.Medium));
    ASSERT_EQ(r.Status, 0) << r.Out;
    const Gid::tResults g = Results(r);
    ASSERT_EQ(g.Gauss.size(), 1u);
    EXPECT_EQ(g.Gauss[0], (tLines{"GaussPoints \"Quadrilateral_GP\"  ElemType Quadrilateral",
                                   "  Number of Gauss Points: 4", "  Natural Coordinates: Internal", "End GaussPoints"}));
    ASSERT_EQ(g.Blocks.size(), 4u);  // displacements, reactions, nodal and point values
    const Gid::tBlock& n = g.Blocks[2];
    EXPECT_EQ(n.Head, (tLines{"ResultGroup \"Load\" 1 OnNodes", "ResultDescription \"Strain_Nodl\" PlainDeformationMatrix",
                              "ResultDescription \"Stress_Nodl\" PlainDeformationMatrix",
                              "# iElem  E11 E22 E12 E33   S11 S22 S12 S33",
                              "# iElem  Err Ezz Erz Ett   Srr Szz Srz Stt"}));
    ASSERT_EQ(n.Lines.size(), 7u);
    for (int k = 0; k < 6; ++k) {
      std::vector<double> want = {k + 1.0};
      want.insert(want.end(), c.Node.begin(), c.Node.end());
      ExpectNear(Gid::Numbers(n.Lines[k]), want, 1e-9, n.Lines[k]);
    }
    const std::vector<double> v7 = Gid::Numbers(n.Lines[6]);
    ASSERT_EQ(v7.size(), 9u);
    // Every value is 1.23e-11 but the zeros the layout adds (E33 of plane
    // strain, S33 of plane stress).
    for (int k = 1; k < 9; ++k) {
      const bool fZero = std::string(c.Medium) == "PlanStrn" ? k == 4 : k == 8;
      EXPECT_EQ(v7[k], fZero ? 0.0 : 1.23e-11) << k;
    }
    const Gid::tBlock& p = g.Blocks[3];
    EXPECT_EQ(p.Head[0], "ResultGroup \"Load\" 1 OnGaussPoints \"Quadrilateral_GP\"");
    EXPECT_EQ(p.Head.back(), "# iElem  E11 E22 E12 E33   S11 S22 S12 S33");
    ASSERT_EQ(p.Lines.size(), 8u);
    for (int k = 0; k < 8; ++k) {
      std::vector<double> v = Gid::Numbers(p.Lines[k]);
      if (k % 4 == 0) {
        EXPECT_EQ(p.Lines[k].substr(0, 8), k == 0 ? "   101  " : "   102  ");
        v.erase(v.begin());
      }
      ExpectNear(v, c.Node, 1e-9, p.Lines[k]);
    }
  }
}

TEST(GidE2E, QuadraticQuadrilateralGivesItsPoints)
{
  tRun r = RunVorel(PlotModels::Quad8("GiD"));
  ASSERT_EQ(r.Status, 0) << r.Out;
  const Gid::tResults g = Results(r);
  ASSERT_EQ(g.Gauss.size(), 1u);
  // The nine points of the 3 x 3 rule in the node order of the 9-node
  // quadrilateral, s = sqrt(0.6).
  EXPECT_EQ(g.Gauss[0], (tLines{"GaussPoints \"Quadrilateral_GP\"  ElemType Quadrilateral", "  Number of Gauss Points: 9",
                                 "  Natural Coordinates: Given", "-0.774597 -0.774597", "0.774597 -0.774597",
                                 "0.774597 0.774597", "-0.774597 0.774597", "0 -0.774597", "0.774597 0",
                                 "0 0.774597", "-0.774597 0", "0 0", "End GaussPoints"}));
  ASSERT_EQ(g.Blocks.size(), 3u);
  EXPECT_EQ(g.Blocks[2].Lines.size(), 9u);
  std::string err;
  const auto mesh = Gid::ReadMesh(r.File("model.post.msh"), err);
  ASSERT_EQ(mesh.size(), 1u);
  EXPECT_EQ(mesh[0].Head, "MESH \"BodyGrup-1\" dimension 2 ElemType Quadrilateral Nnode 8");
  EXPECT_EQ(mesh[0].Elems, (std::vector<std::vector<long>>{{1, 1, 2, 3, 4, 5, 6, 7, 8, 1}}));
}

TEST(GidE2E, BarsAndBodiesInOneModel)
{
  // The plate with a truss bar from node 6 to node 7: the results file
  // holds the body results only; the mesh holds both groups, the bar
  // numbered after the body elements.
  std::string dat = PlotModels::Plate("GiD");
  dat.replace(dat.find(":ATTR"), 0, ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n");
  dat.replace(dat.find("\n:END\n") + 1, 0, ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 6 7 1\n0\n::END\n");
  tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_NE(r.Out.find("... plot frame analysis results ...\n  (written)... plot body analysis results ...\n  (written)"),
            std::string::npos);
  const Gid::tResults g = Results(r);
  ASSERT_EQ(g.Gauss.size(), 1u);
  EXPECT_EQ(g.Gauss[0][0], "GaussPoints \"Quadrilateral_GP\"  ElemType Quadrilateral");
  ASSERT_EQ(g.Blocks.size(), 4u);
  std::string err;
  const auto mesh = Gid::ReadMesh(r.File("model.post.msh"), err);
  EXPECT_EQ(err, "");
  ASSERT_EQ(mesh.size(), 2u);
  EXPECT_EQ(mesh[0].Head, "MESH \"BarrGrup-1\" dimension 2 ElemType Linear Nnode 2");
  EXPECT_EQ(mesh[0].Coor.size(), 7u);
  EXPECT_EQ(mesh[0].Elems, (std::vector<std::vector<long>>{{103, 6, 7, 1}}));
  EXPECT_EQ(mesh[1].Head, "MESH \"BodyGrup-1\" dimension 2 ElemType Quadrilateral Nnode 4");
  EXPECT_TRUE(mesh[1].Coor.empty());
  EXPECT_EQ(mesh[1].Elems, (std::vector<std::vector<long>>{{101, 1, 2, 5, 4, 1}, {102, 2, 3, 6, 5, 1}}));
}
