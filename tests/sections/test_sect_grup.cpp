// Group object: storage layout, stiffness products, extreme values and the
// tables, on groups built directly from records (no input file).
#include <gtest/gtest.h>

#include <sstream>

#include "base/AnlsParm.h"
#include "materials/MateBase.h"
#include "materials/MateGrup.h"
#include "sections/SectGrup.h"

namespace {

// Linear constant material for the groups under test. With E = 2e8 and nu = 0.25 the shear modulus
// is E / (2 * 1.25) = 8e7, the E / 2.5 used in the checks. The matrix methods leave their
// arguments untouched, so no test here may rely on an elasticity matrix.
class cMateFake : public cMateBase {
public:
  double GetNu(int32_t) const override { return 0.25; }
  double GetE(int32_t) const override { return 2.0e8; }
  double GetRho(int32_t) const override { return 0; }
  double GetAlpha(int32_t) const override { return 0; }
  double GetT0(int32_t) const override { return 0; }
  void ReadMate(cReader&, int32_t) override {}
  void ListMate(std::ostream&) const override {}
  void GetElasMatx(double*, double*, int32_t) const override {}
  void GetElasMatxThck(double*, double*, int32_t, double) override {}
};

// Globals are reset before and after each test because Make writes the global record 0 and some
// tests write AnlsParm, which would otherwise carry over into the next test.
struct SectGrupTest : ::testing::Test {
  cMateFake Mate;
  void SetUp() override
  {
    ResetGlobals();
    ResetSectGlobals();
    // Set after the resets, so that they cannot wipe it.
    MateGrup[0].nMates = 1;
  }
  void TearDown() override
  {
    ResetGlobals();
    ResetSectGlobals();
  }
  // Group 0 of a type with the given rows of parameters.
  std::unique_ptr<cSectGrup> Make(int32_t iType, std::vector<std::vector<double>> rows, int32_t nDimns = 2,
                                  uint8_t fShearDefr = 0, uint8_t fElasSupp = 0)
  {
    // Each call refills the same global record, so a second Make in a test overwrites what the
    // previous group was built from. Finish the checks on one group before building the next.
    tSectGrupParm& r = SectGrupParm[0];
    r.nSects = static_cast<int32_t>(rows.size());
    r.iSectType = iType;
    r.SectType = SectTypeKywd(iType);
    r.fShearDefr = fShearDefr;
    r.fElasSupp = fElasSupp;
    // The constructor receives the group index and not the record, so the record has to be
    // complete by now.
    auto g = std::make_unique<cSectGrup>(0, nDimns, &Mate, nullptr);
    for (int32_t k = 0; k < g->nSects; ++k) {
      g->iSect[k] = k + 1;
      // nParams belongs to the group, not to the row: a rectangle takes 2 values, or 6 with
      // elastic support. Each row must hold at least that many, as nothing here checks its length.
      for (int32_t j = 0; j < g->nParams; ++j) g->Param[k][j] = rows[k][j];
      // Must follow the copy of the row, since the area properties and stiffness products are
      // derived from it.
      g->CalcSect(k);
    }
    return g;
  }
};

}  // namespace

TEST_F(SectGrupTest, RectangleWithShearDeformationGivesTimoshenkoFactors)
{
  auto g = Make(iSectRect, {{0.2, 0.5}}, 2, 1);
  EXPECT_EQ(g->nParams, 2);
  // Per section: 2 parameters, 6 area properties and 6 stiffness products.
  EXPECT_EQ(g->nSectVals, (2 + 12) * 1);
  // Plane model, so I3 takes the height as lever arm: 0.125 is 0.5 cubed and 0.008 is 0.2 cubed.
  const double A = 0.1, I3 = 0.2 * 0.125 / 12, I2 = 0.5 * 0.008 / 12, E = 2.0e8, nu = 0.25;
  // Order of the products: EA, the two shear factors, G*IT, E*I2, E*I3.
  const double* sp = g->StifProd[0];
  EXPECT_DOUBLE_EQ(g->AreaProp[0][iB2], 5.0 / 6.0 * A);
  EXPECT_DOUBLE_EQ(sp[0], E * A);
  // 24(1+nu) I / (5/6 A) = 12 E I / (G k A): the Timoshenko factor.
  EXPECT_DOUBLE_EQ(sp[1], 24 * (1 + nu) * I3 / (5.0 / 6.0 * A));
  // The same factor written with E and G; E cancels and both give 0.75. The bar length is not in
  // it, so the value has the unit of a length squared.
  EXPECT_DOUBLE_EQ(sp[1], 12 * E * I3 / (E / (2 * (1 + nu)) * 5.0 / 6.0 * A));
  EXPECT_DOUBLE_EQ(sp[2], 24 * (1 + nu) * I2 / (5.0 / 6.0 * A));
  EXPECT_DOUBLE_EQ(sp[3], E / 2.5 * g->AreaProp[0][iIT]);
  EXPECT_DOUBLE_EQ(sp[4], E * I2);
  EXPECT_DOUBLE_EQ(sp[5], E * I3);
  // Without shear areas the factors are 0.
  auto n = Make(iSectRect, {{0.2, 0.5}});
  // Exact zeros: with a shear area of 0 the formula would divide by zero, so the factor has to be
  // set and not computed.
  EXPECT_EQ(n->StifProd[0][1], 0.0);
  EXPECT_EQ(n->StifProd[0][2], 0.0);
}

TEST_F(SectGrupTest, SupportValuesGenericRowsAndTaperedProducts)
{
  // Each row is b, h and then the four support values k1, k2, k33 and e.
  auto g = Make(iSectRect, {{0.2, 0.5, 11, 12, 13, 14}, {0.3, 0.3, 21, 22, 23, 24}}, 2, 0, 1);
  EXPECT_EQ(g->nK, 4);
  EXPECT_EQ(g->nParams, 6);
  // The support values count twice, once among the 6 parameters and once more behind the 6
  // products: 6 + 6 + 10 = 22 per section.
  EXPECT_EQ(g->nSectVals, (6 + 12 + 4) * 2);
  // They are copied unscaled to positions 6 to 9 of the products; section index 1 gives 21 to 24.
  for (int j = 0; j < 4; ++j) EXPECT_EQ(g->StifProd[1][6 + j], 21.0 + j);
  EXPECT_EQ(g->AreaProp[1][iA1], 0.09);

  auto x = Make(iSectGenr, {{0.01, 0.004, 0.005, 1e-6, 2e-5, 3e-5, 7, 8, 9, 10}});
  // Compares pointers, not values: both names refer to the same storage. Clearing B2 for a group
  // without shear deformation therefore overwrites the 0.004 that was entered, as the check on
  // Param shows.
  EXPECT_EQ(x->AreaProp[0], x->Param[0]);  // the area properties are the parameters
  EXPECT_TRUE(x->SectPnts.empty());
  EXPECT_EQ(x->Param[0][iB2], 0.0);
  EXPECT_EQ(x->StifProd[0][1], 0.0);
  EXPECT_EQ(x->Param[0][9], 10.0);

  // The height varies along the bar, so there is no single EA or EI to store; the row keeps E
  // followed by the five raw parameters.
  auto h = Make(iSectHvar, {{0.4, 0.8, 0.2, 0.015, 0.008}});
  EXPECT_EQ(std::vector<double>(h->StifProd[0], h->StifProd[0] + 6),
            (std::vector<double>{2.0e8, 0.4, 0.8, 0.2, 0.015, 0.008}));
  // Only the area and the inertia are multiplied by E, giving 2e6 and 4e4; the last two values
  // pass through unchanged.
  auto f = Make(iSectFlex, {{0.01, 2e-4, 1e5, 2e5}});
  EXPECT_EQ(std::vector<double>(f->StifProd[0], f->StifProd[0] + 4),
            (std::vector<double>{2.0e8 * 0.01, 2.0e8 * 2e-4, 1e5, 2e5}));
  auto b = Make(iSectBoxd, {{0.4, 0.6, 0.02, 0.02, 0.01}});
  EXPECT_EQ(b->nAreaProps, 7);
  EXPECT_EQ(b->nSectVals, 5 + 14);
}

TEST_F(SectGrupTest, GenericGroupSwitchesStressesOffForLaterGroups)
{
  AnlsParm.iStrsCalc = 1;
  auto g = Make(iSectGenr, {{1, 0, 0, 1, 1, 1, 0, 0, 0, 0}});
  EXPECT_EQ(AnlsParm.iStrsCalc, 0);
  // A plane rectangle does have stress points of its own, so the two false results can only come
  // from the switch that the generic group turned off. The order in which groups are built
  // therefore matters.
  auto r = Make(iSectRect, {{0.2, 0.5}});
  EXPECT_FALSE(r->HasStrsPnts());
  EXPECT_FALSE(r->HasStrsSigP());
}

TEST_F(SectGrupTest, ExtremeValuesAndTheirPoints)
{
  AnlsParm.iStrsCalc = 1;
  auto g = Make(iSectHshp, {{0.3, 0.2, 0.02, 0.2, 0.02, 0.01}});
  // Two normal-stress points and five shear points: 2 + 2 * 5 = 12 stresses, and 2 * (2 + 5) = 14
  // coordinates.
  EXPECT_EQ(SectGrupParm[0].nStrsVals, 12);
  EXPECT_EQ(g->StrsWork.size(), 14u);
  const double F[3] = {5.0, 100.0, 20.0};
  // s needs room for all nStrsVals stresses, although only the first four are checked: largest
  // sigma, smallest sigma, largest tau and the sigma at that point.
  double s[12], y2[3], y3[3];
  g->SectStrsExtr(F, 0, 0, s, y2, y3);
  const double A = g->AreaProp[0][iA1], I = g->AreaProp[0][iI3];
  // In numbers: A = 0.0106 and I = 1.71713e-4, so N/A is about 472 and the bending part about
  // 17471.
  EXPECT_DOUBLE_EQ(s[0], 5.0 / A + 20.0 * 0.15 / I);  // bottom fibre (M > 0)
  EXPECT_DOUBLE_EQ(s[1], 5.0 / A - 20.0 * 0.15 / I);
  EXPECT_DOUBLE_EQ(y3[0], -0.15);
  EXPECT_DOUBLE_EQ(y3[1], 0.15);
  // Largest shear at the centroid, where sigma = N/A.
  EXPECT_GT(s[2], 0.0);
  EXPECT_EQ(y2[2], 0.0);
  EXPECT_EQ(y3[2], 0.0);
  EXPECT_DOUBLE_EQ(s[3], 5.0 / A);

  // Hvar has no sigma-only points: extremes come from the shear points.
  AnlsParm.iStrsCalc = 1;
  auto h = Make(iSectHvar, {{0.4, 0.8, 0.2, 0.015, 0.008}});
  const double Fh[3] = {0.0, 0.0, 10.0};
  // Ten values, from 0 + 2 * 5 for this type.
  double sh[10];
  h->SectStrsExtr(Fh, 0, 0, sh, y2, y3);
  // Half of the first height, 0.4, and not of the 0.8 at the other end.
  EXPECT_EQ(y3[0], -0.2);
  EXPECT_EQ(y3[1], 0.2);
  EXPECT_DOUBLE_EQ(sh[0], 10.0 * 0.2 / h->AreaProp[0][iI3]);
}

TEST_F(SectGrupTest, ParameterAreaPointAndProductTables)
{
  auto g = Make(iSectTshp, {{0.4, 0.3, 0.05, 0.02}});
  g->iXZpl[0] = -1;  // no plane: listed as 0
  std::ostringstream p;
  ListSectParams(p, g->Parm(), g->Rows());
  EXPECT_EQ(p.str(),
            "T-shaped\n"
            "  Sect.  iMate  iXZpl         h        bf        tf        tw\n"
            "      1      1      0       0.4       0.3      0.05      0.02\n");
  std::ostringstream a;
  ListAreaProps(a, g->Parm(), g->Rows());
  // Only the beginning is compared, up to the shear areas; A1 is 0.3 * 0.05 + 0.02 * 0.35 = 0.022.
  // The torsion and inertia digits that follow are left out.
  const std::string head =
            "\n  Group 1\n"
            "______________________ Areas ________________________ Momements of Inertia _________\n"
            "              Axial               Shear            Torsion               Bending\n"
            "  Sect.          A1           B2           B3           IT           I2           I3\n"
            "     1        0.022            0            0";
  EXPECT_EQ(a.str().substr(0, head.size()), head);
  // Searched for instead of compared in place, because it comes after the digits left open above.
  // y2r is half the flange width.
  EXPECT_NE(a.str().find("\n        ____Width_____Height______Right________Top _________Shear Center\n"
                         "  Sect.        bb         hh        y2r        y3p       y2Cv       y3Cv\n"
                         "     1        0.3        0.4       0.15"),
            std::string::npos);

  // With elastic support the parameter table gains four columns.
  auto r = Make(iSectRect, {{0.2, 0.5, 1, 2, 3, 4}}, 2, 0, 1);
  std::ostringstream ps;
  ListSectParams(ps, r->Parm(), r->Rows());
  EXPECT_EQ(ps.str(),
            "Rectangular\n  Sect.  iMate  iXZpl         b         h        k1        k2       k33         e\n"
            "      1      1      0       0.2       0.5         1         2         3         4\n");
  std::ostringstream s;
  ListStifProd(s, r->Parm(), r->Rows());
  // GIT is 8e7 * 0.00099627392 = 79701.9. The support values of this group do not appear among the
  // products.
  EXPECT_EQ(s.str(),
            "\n  Group 1\n"
            "_________  Weighted _____________ Shear   __________ Weighted Moments of Inertia ___\n"
            "               Area               Factors          Torsion               Bending\n"
            "  Sect.         EA1           B2           B3          GIT          EI2          EI3\n"
            "     1        2e+07            0            0      79701.9      66666.7       416667\n");
  auto f = Make(iSectFlex, {{0.01, 2e-4, 1e5, 2e5}});
  std::ostringstream fs;
  ListStifProd(fs, f->Parm(), f->Rows());
  EXPECT_EQ(fs.str(),
            "\n  Group 1\n_____________ Stiffness Products\n               Area      Bending\n"
            "  Sect.         EA1          EI3\n     1        2e+06        40000\n");
  // A tapered type has no constant products to tabulate, so nothing is written, not even the group
  // heading.
  auto v = Make(iSectRvar, {{0.4, 0.8, 0.2}});
  std::ostringstream vs;
  ListStifProd(vs, v->Parm(), v->Rows());
  EXPECT_EQ(vs.str(), "");
}
