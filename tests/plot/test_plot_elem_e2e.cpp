// PostScript documents of body models: element outlines and labels of the
// model document, the result menu with its prompts, warnings and range
// checks, the deformed outlines and the shaded strain and stress drawings.
#include <gtest/gtest.h>

#include <string>

#include "plot/PlotModels.h"
#include "support/PsRender.h"
#include "support/PsText.h"
#include "support/RunVorel.h"

namespace {

using namespace PsText;

const char* const BodyMenu =
    "\n\nChoose plot:\n  0. END\n  1. Deformed configuration\n  2. Nodal displacements\n"
    "  3. (FE) stresses and strains\n  4. (FE) Integration point's values\n\n  Enter number: ";
const char* const TypeMenu =
    "\n\nChoose type:\n  0. END\n  1. Strain components\n  2. Stress components\n  3. Principal stresses\n"
    "  Enter number: ";
const char* const CmpnPrompt = "\n Enter component [11,22,33,12]: ";

}  // namespace

TEST(PlotElemE2E, ModelDocument)
{
  tRun r = RunWithLibrary(PlotModels::Plate("PS"));
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "... writing input data ...\n... writing plot file (body)  ...\n"
                         "... assembling system matrix and load vector ...\n"));
  EXPECT_TRUE(Has(r.Out, std::string("... plot body analysis results ...\n") + BodyMenu +
                             "\nWARNING: standard input has ended; the plot menu ends here.\n"));
  const std::string doc = r.File("model-UndfGeom.eps");
  // uu = 50 (250 / 3), the box 90 + 150 wide and high with 40 points above
  // the model; uf = 20 (250 / 8); no distributed loads: uq 2.
  EXPECT_TRUE(Has(doc, "%%BoundingBox: 0 0 240 280\n%%Pages: 1\n"));
  EXPECT_TRUE(Has(doc, "/uu {50 mul} bdef\n/uf {20 mul} bdef\n/uq {2 mul} bdef\n/ud {0 mul} bdef\n/uv {0 mul} bdef\n"));
  // Element 101 (nodes 1 2 5 4) outlined from its last corner; labels by
  // position in the group.
  EXPECT_TRUE(Has(doc, "%%Page: Loading-1 1\n%\n% Finite Elements\ntxElem tyElem translate\n"
                       "%\n% Element trace - list of coordinates\ngsave\n%0.5 setlinewidth\n 0.5 0.5 0.5 setrgbcolor\n"
                       "0 uu 1 uu 1 uu 1 uu 1 uu 0 uu 0 uu 0 uu 3 drawFinEle\n"
                       "1 uu 1 uu 2 uu 1 uu 2 uu 0 uu 1 uu 0 uu 3 drawFinEle\ngrestore\n"
                       "%\n% Element numbers\n/Helvetica findfont\n8 scalefont setfont\n"
                       "(e.1) (a.1) 0.5 uu 0.5 uu drawElemNumber\n(e.2) (a.1) 1.5 uu 0.5 uu drawElemNumber\n"
                       "txElem -1 mul tyElem -1 mul translate\n"));
  EXPECT_TRUE(Has(doc, "0 uu 0 uu drawFixedSupport\n0 uu 1 uu drawXsupport\n3 uu 3 uu drawFixedSupport\n"));
  EXPECT_TRUE(Has(doc, "(1) 1 uf 2 uu 0 uu drawXtriangArrow\n(1) 1 uf 2 uu 1 uu drawXtriangArrow\n"));
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 1);
}

TEST(PlotElemE2E, MenusAndDocuments)
{
  // 2 and 4 are refused with a warning; 1 the deformed outlines; 3 the
  // strain and stress drawings (33 warns, then 11), then stresses 22 and
  // 12, principal stresses 1 and 2, an unknown type, and back.
  tRun r = RunWithLibrary(PlotModels::Plate("PS"), "2 4 1 3 1 33 11 2 22 2 12 3 1 3 2 7 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  const std::string refuse = "WARNING: plot description not implemented.";
  EXPECT_TRUE(Has(r.Out, BodyMenu + refuse + "\n  Enter number: " + refuse + "\n  Enter number:   (written)" +
                             BodyMenu + TypeMenu + CmpnPrompt +
                             "WARNING: plane-strain confinement stress (S33) and plane-stress lateral strain (E33) "
                             "not implemented." +
                             CmpnPrompt + "  (written)" + TypeMenu + CmpnPrompt + "  (written)" + TypeMenu +
                             CmpnPrompt + "  (written)" + TypeMenu + "\n Enter component [1,2,3]:   (written)" +
                             TypeMenu + "\n Enter component [1,2,3]:   (written)" + TypeMenu + refuse + TypeMenu +
                             BodyMenu + "Destroying analysis object [Stat]"))
      << r.Out;

  // Deformed outlines: the largest displacement is 0.008 (x = 2, strain
  // 0.004), uv = NiceScale(250 / 0.064) = 2000, moved by uv / uu = 40 times
  // the displacements: element 102 (nodes 2 3 6 5) from its last corner.
  const std::string D = r.File("model-Dfrm.eps");
  EXPECT_TRUE(Has(D, "%%Page: model-Dfrm-1 1\n% model-Dfrm\n0.7 setlinewidth\n"));
  EXPECT_TRUE(Has(D, "/uv {2000 mul} bdef\n"));
  const std::string moved = D.substr(D.find("% Deformed configuration"));
  const auto outlines = Calls(moved, " drawFinEle");
  ASSERT_EQ(outlines.size(), 2u);
  const double e102[] = {1.16, 0.96, 2.32, 0.96, 2.32, 0, 1.16, 0, 3};
  for (int k = 0; k < 9; ++k) EXPECT_NEAR(outlines[1][k], e102[k], 1e-9) << k;

  // The shaded drawings: uniform fields, one colour, the legend naming the
  // component and its value (E11 = 0.004, S22 = 0, principal S1 = 4).
  for (const auto& [file, legend] : {std::pair{"model-E11.eps", "(E11) (0.004) (0.004) drawShadeScale"},
                                     std::pair{"model-SP1.eps", "(SP1) (4) (4) drawShadeScale"}}) {
    const std::string doc = r.File(file);
    EXPECT_TRUE(Has(doc, legend)) << file;
    EXPECT_EQ(Count(doc, "0.5 3 drawFinEleShade\n"), 2) << file;
  }
  for (const char* f : {"model-S22.eps", "model-S12.eps", "model-SP2.eps"}) EXPECT_TRUE(r.Has(f)) << f;
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 7);
}

TEST(PlotElemE2E, ComponentRangeChecks)
{
  const struct {
    std::string Stdin, Err, File;
  } cases[] = {
      {"3 3 3\n", "ERROR: plot description not implemented.", ""},  // beyond the two in-plane directions
      {"3 3 0\n", "ERROR: inexistent component.", ""},
      {"3 1 5\n", "ERROR: component not implemented.", ""},
      {"3 2 13\n", "ERROR: component not implemented.", ""},
      {"3 1\n", "", ""},  // input ends at the component prompt
      {"3\n", "", ""},    // ... at the type menu
      {"3 3\n", "", ""},  // ... at the principal stress prompt
      {"3 x 1 22\n", "", "model-E22.eps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Stdin);
    tRun r = RunWithLibrary(PlotModels::Plate("PS"), c.Stdin);
    if (!c.Err.empty()) {
      EXPECT_EQ(r.Status, 1005 % 256);
      EXPECT_EQ(r.Err, c.Err);
      EXPECT_FALSE(Has(r.Out, "Error code"));
      continue;
    }
    EXPECT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Count(r.Out, "WARNING: standard input has ended"), 1);
    if (!c.File.empty()) {
      EXPECT_TRUE(r.Has(c.File));
      EXPECT_TRUE(Has(r.Out, "WARNING: [x] is not a whole number"));
    }
  }
}

TEST(PlotElemE2E, SolidsGetNoPostScriptBodyPlot)
{
  tRun r = RunWithLibrary(PlotModels::Cube("PS"));
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_FALSE(Has(r.Out, "plot file (body)"));
  EXPECT_FALSE(Has(r.Out, "plot body analysis"));
  EXPECT_FALSE(r.Has("model-UndfGeom.eps"));
}
