// Elasticity laws against hand-computed matrices, and the material object's
// table access (properties, thickness, axis normalisation).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "base/AnlsParm.h"
#include "base/Reader.h"
#include "materials/ElasLaws.h"
#include "materials/MateGrup.h"
#include "materials/MateLinrElas.h"

namespace {

// Builds an isotropic property row of 16 values with E at index 0, nu at 6 and the shell thickness
// t at 15. All other entries are zero, so a law that reads another slot shows up as a wrong
// matrix.
std::vector<double> Row(double E, double nu, double t = 0.0)
{
  std::vector<double> p(16, 0.0);
  p[0] = E;
  p[6] = nu;
  p[15] = t;
  return p;
}

// With tol 0 the entries must agree within a few units in the last place, otherwise within tol.
// The size check leaves only this helper, not the calling test, but it keeps the loop from reading
// past the end of the shorter vector.
void ExpectMatrix(const std::vector<double>& D, const std::vector<double>& expected, double tol = 0.0)
{
  ASSERT_EQ(D.size(), expected.size());
  for (std::size_t i = 0; i < D.size(); ++i) {
    if (tol == 0.0)
      EXPECT_DOUBLE_EQ(D[i], expected[i]) << "entry " << i;
    else
      EXPECT_NEAR(D[i], expected[i], tol) << "entry " << i;
  }
}

struct tIsotCase {
  const char* Name;
  tElasLaw Law;
  // Order of the matrix. D below must hold n * n values, or the size check in ExpectMatrix fails.
  int n;
  double E, nu, t;
  std::vector<double> D;  // by rows
};

// E = 3, nu = 0.5: E/(1-nu^2) = 4, G = 1.  E = 5, nu = 0.25: k = 8,
// k(1-nu) = 6, k.nu = 2, G = 2.  Shells with E = 3, nu = 0.5, t = 2:
// C = 8, t^2/12 C = 8/3, nu t^2/12 C = 4/3.
const double s5 = 0.8333333333333334 * 2.0;
// The order of the strain components can be read from the blocks. FramShel has membrane terms in
// rows 0 to 2, bending in rows 3 to 5 and transverse shear in rows 6 and 7. With G = 1 and t = 2
// the membrane shear is G t = 2, the twisting term G t^3/12 = 2/3 and each transverse shear 5/6 G
// t = 5/3.
const std::vector<tIsotCase> IsotCases = {
    {"PlanStrs", ElasIsotPlanStrs, 3, 3.0, 0.5, 0.0, {4, 2, 0, 2, 4, 0, 0, 0, 1}},
    {"PlanStrn", ElasIsotPlanStrn, 3, 5.0, 0.25, 0.0, {6, 2, 0, 2, 6, 0, 0, 0, 2}},
    {"AxisSymm", ElasIsotAxisSymm, 4, 5.0, 0.25, 0.0, {6, 2, 2, 0, 2, 6, 2, 0, 2, 2, 6, 0, 0, 0, 0, 2}},
    {"Tridimns", ElasIsotTridimns, 6, 5.0, 0.25, 0.0,
     {6, 2, 2, 0, 0, 0, 2, 6, 2, 0, 0, 0, 2, 2, 6, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2}},
    {"AxisShel", ElasIsotAxisShel, 5, 3.0, 0.5, 2.0,
     {8, 4, 0, 0, 0, 4, 8, 0, 0, 0, 0, 0, 8.0 / 3, 4.0 / 3, 0, 0, 0, 4.0 / 3, 8.0 / 3, 0, 0, 0, 0, 0, s5}},
    {"FramShel", ElasIsotFramShel, 8, 3.0, 0.5, 2.0,
     {8, 4, 0, 0,       0,       0,       0,  0,   //
      4, 8, 0, 0,       0,       0,       0,  0,   //
      0, 0, 2, 0,       0,       0,       0,  0,   //
      0, 0, 0, 8.0 / 3, 4.0 / 3, 0,       0,  0,   //
      0, 0, 0, 4.0 / 3, 8.0 / 3, 0,       0,  0,   //
      0, 0, 0, 0,       0,       2.0 / 3, 0,  0,   //
      0, 0, 0, 0,       0,       0,       s5, 0,   //
      0, 0, 0, 0,       0,       0,       0,  s5}},
};

}  // namespace

TEST(ElasLaws, IsotropicLawsGiveHandComputedMatrices)
{
  for (const auto& c : IsotCases) {
    SCOPED_TRACE(c.Name);
    std::vector<double> D(c.n * c.n, -99.0);  // every entry must be written
    // Only gives the laws a place to write. The factors themselves are checked for the plane laws
    // in the tests that follow.
    double v[3] = {-7, -7, -7};
    const std::vector<double> p = Row(c.E, c.nu, c.t);
    c.Law(D.data(), v, p.data());
    ExpectMatrix(D, c.D);
  }
}

// The factors v multiply (sx, sy, txy): the sum is eps_z in plane stress and sigma_z in plane
// strain. An isotropic material has no coupling to shear, so v[2] must be written as exactly zero.
TEST(ElasLaws, PlaneLawsGiveOutOfPlaneFactors)
{
  std::vector<double> D(9);
  double v[3];
  std::vector<double> p = Row(3.0, 0.5);
  ElasIsotPlanStrs(D.data(), v, p.data());
  EXPECT_DOUBLE_EQ(v[0], -0.5 / 3.0);  // eps_z = -nu/E (sx + sy)
  EXPECT_DOUBLE_EQ(v[1], -0.5 / 3.0);
  EXPECT_EQ(v[2], 0.0);
  p = Row(5.0, 0.25);
  ElasIsotPlanStrn(D.data(), v, p.data());
  EXPECT_DOUBLE_EQ(v[0], 0.25);  // sigma_z = nu (sx + sy)
  EXPECT_DOUBLE_EQ(v[1], 0.25);
  EXPECT_EQ(v[2], 0.0);
}

namespace {

// Transversely isotropic row: E1 = 4, E2 = 2, G12 = 1, nu12 = 0.5,
// nu23 = 0.5, in-plane axis (c, s).
std::vector<double> TisoRow(double c, double s)
{
  std::vector<double> p(16, 0.0);
  p[0] = 4.0;
  p[1] = 2.0;
  p[3] = 1.0;
  p[6] = 0.5;
  p[8] = 0.5;
  p[9] = c;
  p[10] = s;
  return p;
}

// Material-axis matrices by hand: r = E2/E1 nu12^2 = 1/8.
// Plane stress: q = 8/7, Dm = [32/7 8/7 0; 8/7 16/7 0; 0 0 1].
// Plane strain: q = 1/(0.5 - 0.25) = 4, Dm11 = 0.5*4*4 = 8, Dm12 = 0.5*2*4 = 4,
// Dm22 = (7/8)*2*4/1.5 = 14/3.
const std::vector<double> DmStrs = {32.0 / 7, 8.0 / 7, 0, 8.0 / 7, 16.0 / 7, 0, 0, 0, 1};
// In symbols q = 1/(1 - nu23 - 2r), Dm11 = (1 - nu23) E1 q, Dm12 = nu12 E2 q and Dm22 = (1 - r) E2
// q/(1 + nu23). These values hold only for the constants in TisoRow and must be worked out again
// if those change.
const std::vector<double> DmStrn = {8, 4, 0, 4, 14.0 / 3, 0, 0, 0, 1};

// Stress rotation to material axes, eps/sigma_z by the material-axis law.
// Plane stress: eps_z = -nu12/E1 s1 - nu23/E2 s2 = -s1/8 - s2/4.
// Plane strain: sigma_z = (E2/E1 nu12) s1 + nu23 s2 = s1/4 + s2/2.
double OutOfPlane(bool strs, double c, double s, const double sig[3])
{
  // s1 acts along the material axis and s2 across it. For c = 0.6, s = 0.8 and sig = (3, -2, 5),
  // s1 = 1.08 - 1.28 + 4.8 = 4.6 and s2 = 1.92 - 0.72 - 4.8 = -3.6; their sum stays sx + sy = 1.
  const double s1 = c * c * sig[0] + s * s * sig[1] + 2 * c * s * sig[2];
  const double s2 = s * s * sig[0] + c * c * sig[1] - 2 * c * s * sig[2];
  // For s1 = 4.6 and s2 = -3.6 this gives eps_z = -0.575 + 0.9 = 0.325 or sigma_z = 1.15 - 1.8 =
  // -0.65.
  return strs ? -s1 / 8.0 - s2 / 4.0 : s1 / 4.0 + s2 / 2.0;
}

std::vector<double> Rotated(const std::vector<double>& Dm, double c, double s)
{
  // T turns stresses from material to global axes, and D = T Dm T^T holds for engineering shear
  // strain. For (c, s) = (0, 1) it swaps the two normal components and flips the sign of shear,
  // which leaves the shear stiffness unchanged.
  const double T[3][3] = {{c * c, s * s, -2 * c * s}, {s * s, c * c, 2 * c * s}, {c * s, -c * s, c * c - s * s}};
  std::vector<double> D(9, 0.0);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) D[i * 3 + j] += T[i][k] * Dm[k * 3 + l] * T[j][l];
  return D;
}

}  // namespace

TEST(ElasLaws, TransverselyIsotropicAxisAlongXGivesMaterialMatrix)
{
  std::vector<double> D(9);
  double v[3];
  const std::vector<double> p = TisoRow(1.0, 0.0);
  ElasTisoPlanStrs(D.data(), v, p.data());
  ExpectMatrix(D, DmStrs);
  // -nu12/E1 = -0.5/4, and below it -nu23/E2 = -0.5/2.
  EXPECT_DOUBLE_EQ(v[0], -0.125);
  EXPECT_DOUBLE_EQ(v[1], -0.25);
  EXPECT_DOUBLE_EQ(v[2], 0.0);
  ElasTisoPlanStrn(D.data(), v, p.data());
  ExpectMatrix(D, DmStrn);
  EXPECT_DOUBLE_EQ(v[0], 0.25);
  EXPECT_DOUBLE_EQ(v[1], 0.5);
  EXPECT_DOUBLE_EQ(v[2], 0.0);
}

TEST(ElasLaws, TransverselyIsotropicAxisAlongYSwapsDirections)
{
  std::vector<double> D(9);
  double v[3];
  const std::vector<double> p = TisoRow(0.0, 1.0);
  ElasTisoPlanStrs(D.data(), v, p.data());
  ExpectMatrix(D, {16.0 / 7, 8.0 / 7, 0, 8.0 / 7, 32.0 / 7, 0, 0, 0, 1});
  EXPECT_DOUBLE_EQ(v[0], -0.25);
  EXPECT_DOUBLE_EQ(v[1], -0.125);
  EXPECT_DOUBLE_EQ(v[2], 0.0);
  ElasTisoPlanStrn(D.data(), v, p.data());
  ExpectMatrix(D, {14.0 / 3, 4, 0, 4, 8, 0, 0, 0, 1});
  EXPECT_DOUBLE_EQ(v[0], 0.5);
  EXPECT_DOUBLE_EQ(v[1], 0.25);
  EXPECT_DOUBLE_EQ(v[2], 0.0);
}

TEST(ElasLaws, TransverselyIsotropicGeneralAxisIsTheRotatedMaterialLaw)
{
  // All three components are nonzero, so a wrong shear factor v[2] cannot go unnoticed.
  const double sig[3] = {3.0, -2.0, 5.0};
  // The last pair is not a unit vector: it stands for an axis that leaves the plane. There T is
  // 0.36 times the identity, so every entry of D is 0.1296 times that of Dm.
  for (const auto& cs : {std::pair{0.6, 0.8}, std::pair{0.6, -0.8}, std::pair{-0.28, 0.96}, std::pair{0.6, 0.0}}) {
    const auto [c, s] = cs;
    SCOPED_TRACE(testing::Message() << "c=" << c << " s=" << s);
    std::vector<double> D(9);
    double v[3];
    const std::vector<double> p = TisoRow(c, s);
    ElasTisoPlanStrs(D.data(), v, p.data());
    ExpectMatrix(D, Rotated(DmStrs, c, s), 1e-13);
    // The factors are compared through the stress they yield, since for an inclined axis v[2] is
    // no longer zero.
    EXPECT_NEAR(v[0] * sig[0] + v[1] * sig[1] + v[2] * sig[2], OutOfPlane(true, c, s, sig), 1e-13);
    ElasTisoPlanStrn(D.data(), v, p.data());
    ExpectMatrix(D, Rotated(DmStrn, c, s), 1e-13);
    EXPECT_NEAR(v[0] * sig[0] + v[1] * sig[1] + v[2] * sig[2], OutOfPlane(false, c, s, sig), 1e-13);
  }
}

namespace {

// The medium and the group table are global, so they are put back after each test, and the globals
// are also reset before it. Otherwise the outcome could depend on the order of the tests.
struct MateObject : testing::Test {
  void SetUp() override { ResetGlobals(); }
  void TearDown() override
  {
    ResetGlobals();
    for (auto& g : MateGrup) g = tMateGrup();
  }
};

}  // namespace

TEST_F(MateObject, StoresPropertiesByMaterialNumberAndAppliesThickness)
{
  AnlsParm.iMedm = iMedmFram3D;
  // Medium and group entry are filled in before construction, because the constructor receives
  // only the group index.
  MateGrup[1] = {2, "ElasLinrIsot", 0};
  cMateLinrElas mate(1);
  EXPECT_TRUE(mate.HasElasLaw());
  // Lines in any order; a repeated number keeps the later line.
  std::istringstream in("2 5 0.25 7.5 1e-5 20\n1 9 0.1 0 0 0\n");
  cReader rd(in);
  testing::internal::CaptureStdout();
  mate.ReadMate(rd, 2);
  testing::internal::GetCapturedStdout();
  // Material numbers in the input start at 1 and the getters count from 0, so the line numbered 2
  // is read back with index 1.
  EXPECT_EQ(mate.GetE(1), 5.0);
  EXPECT_EQ(mate.GetNu(1), 0.25);
  EXPECT_EQ(mate.GetRho(1), 7.5);
  EXPECT_EQ(mate.GetAlpha(1), 1e-5);
  EXPECT_EQ(mate.GetT0(1), 20.0);
  EXPECT_EQ(mate.GetE(0), 9.0);

  std::vector<double> D(64);
  double v[3];
  mate.GetElasMatxThck(D.data(), v, 1, 2.0);  // E = 5, nu = 0.25, t = 2: C = 32/3
  EXPECT_DOUBLE_EQ(D[0], 32.0 / 3);
  EXPECT_DOUBLE_EQ(D[1], 8.0 / 3);
  // Entry 18 is row 2, column 2 of the 8 x 8 shell matrix, the membrane shear: G = 5/2.5 = 2 times
  // t = 2.
  EXPECT_DOUBLE_EQ(D[18], 4.0);  // t G
  // The matrix depends on the calls before it: without the thickness from GetElasMatxThck this
  // entry would not be 4.
  mate.GetElasMatx(D.data(), v, 1);  // the thickness stays in the row
  EXPECT_DOUBLE_EQ(D[18], 4.0);
}

TEST_F(MateObject, TrussMediaHaveNoLaw)
{
  AnlsParm.iMedm = iMedmTrus2D;
  MateGrup[0] = {1, "ElasLinrIsot", 0};
  cMateLinrElas mate(0);
  EXPECT_FALSE(mate.HasElasLaw());
}

// Dividing by the full length 5 gives (0.6, 0, 0.8). Normalising only the in-plane part would give
// (1, 0) and the unreduced matrix DmStrs.
TEST_F(MateObject, AxisIsNormalisedWithAllThreeComponents)
{
  AnlsParm.iMedm = iMedmPlanStrs;
  MateGrup[0] = {1, "ElasLinrTiso", 1};
  cMateLinrElas mate(0);
  // m = (3, 0, 4): the in-plane direction is shortened to (0.6, 0).
  std::istringstream in("1 4 2 1 0.5 0.5 3 0 4 0 0 0\n");
  cReader rd(in);
  testing::internal::CaptureStdout();
  mate.ReadMate(rd, 1);
  testing::internal::GetCapturedStdout();
  std::vector<double> D(9);
  double v[3];
  mate.GetElasMatx(D.data(), v, 0);
  // The first entry is 0.1296 * 32/7, about 0.593.
  ExpectMatrix(D, Rotated(DmStrs, 0.6, 0.0), 1e-13);
  EXPECT_EQ(mate.GetE(0), 4.0);
  EXPECT_EQ(mate.GetNu(0), 0.5);
}
