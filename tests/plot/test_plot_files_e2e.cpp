// The files around the plots: the procedure library that must lie beside
// the model, plot files that cannot be created or written, the plot types
// that draw nothing, and the displacements read from results.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "plot/PlotModels.h"
#include "support/PsRender.h"
#include "support/PsText.h"
#include "support/RunVorel.h"

namespace fs = std::filesystem;
using namespace PsText;

TEST(PlotFilesE2E, MissingLibraryLeavesNoDocument)
{
  tRun r = RunVorel(PlotModels::Frame("PS"));
  EXPECT_EQ(r.Status, 50);
  EXPECT_EQ(r.Err,
            "Error: Could not open the PostScript procedure library `VorelBsic.eps' in the working directory.\n"
            "       Copy resources/VorelBsic.eps of the Vorel sources beside model.dat and run again; no plot file "
            "was written.\n");
  EXPECT_FALSE(r.Has("model-UndfGeom.eps"));
  EXPECT_FALSE(Has(r.Out, "Error code"));
  EXPECT_FALSE(Has(r.Out, "... assembling"));
  // GiD files need no library.
  EXPECT_EQ(RunVorel(PlotModels::Frame("GiD")).Status, 0);
}

TEST(PlotFilesE2E, FilesThatCannotBeCreatedOrWritten)
{
  const auto dirNamed = [](const std::string& name) {
    return [name](const fs::path& d) { fs::create_directory(d / name); };
  };
  const auto fullDisk = [](const std::string& name) {
    return [name](const fs::path& d) { fs::create_symlink("/dev/full", d / name); };
  };
  const struct {
    std::string Dat, Stdin, File;
    std::function<void(const fs::path&)> Prepare;
    std::string Out, Err;
  } cases[] = {
      // The undeformed document: standard error, at once.
      {PlotModels::Frame("PS"), "", "model-UndfGeom.eps", dirNamed("model-UndfGeom.eps"), "",
       "Error: Could not create plot file."},
      // A bar result document: the same.
      {PlotModels::Frame("PS"), "2 2\n", "model-BFram-N.eps", dirNamed("model-BFram-N.eps"), "",
       "Error: Could not create plot file."},
      // A body result document or the GiD file: standard output and the
      // error exit.
      {PlotModels::Plate("PS"), "1\n", "model-Dfrm.eps", dirNamed("model-Dfrm.eps"),
       "Error: Could not create plot file.\n  Error code = 6000\n", ""},
      {PlotModels::Plate("GiD"), "", "model.post.res", dirNamed("model.post.res"),
       "Error: Could not create plot file.\n  Error code = 6000\n", ""},
      // Writes that fail: the file is removed and the run fails.
      {PlotModels::Frame("PS"), "", "model-UndfGeom.eps", fullDisk("model-UndfGeom.eps"), "",
       "Error: Could not write plot file `model-UndfGeom.eps': No space left on device; the incomplete file is "
       "removed.\n"},
      {PlotModels::Frame("GiD"), "", "model.post.res", fullDisk("model.post.res"), "",
       "Error: Could not write plot file `model.post.res': No space left on device; the incomplete file is "
       "removed.\n"},
      {PlotModels::Frame("GiD"), "", "model.post.msh", fullDisk("model.post.msh"), "",
       "Error: Could not write plot file `model.post.msh': No space left on device; the incomplete file is "
       "removed.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    tRunInput in;
    in.Dat = c.Dat;
    in.Stdin = c.Stdin;
    in.Files["VorelBsic.eps"] = PsLibrary();
    in.Prepare = c.Prepare;
    tRun r = RunVorel(in);
    EXPECT_EQ(r.Status, 6000 % 256);
    EXPECT_EQ(r.Err, c.Err);
    if (!c.Out.empty()) {
      EXPECT_TRUE(Has(r.Out, c.Out)) << r.Out;
    } else {
      EXPECT_FALSE(Has(r.Out, "Error code"));
    }
    if (Has(c.Err, "write")) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(r.Dir / c.File)));
    }
  }
}

TEST(PlotFilesE2E, PlotTypesThatDrawNothing)
{
  // Skarvo and DX stop at the undeformed document, bar or body model.
  for (const auto& [dat, what] : {std::pair{PlotModels::Frame("Skarvo"), "frame"},
                                  std::pair{PlotModels::Plate("DX"), "body"}}) {
    SCOPED_TRACE(what);
    tRun r = RunWithLibrary(dat);
    EXPECT_EQ(r.Status, 1005 % 256);
    EXPECT_EQ(r.Err, "ERROR: plot description not implemented.");
    EXPECT_TRUE(Has(r.Out, std::string("... writing plot file (") + what + ")  ...\n"));
    EXPECT_FALSE(Has(r.Out, "... assembling"));
    EXPECT_FALSE(r.Has("model-UndfGeom.eps"));
  }
  // None: no plot object and no plot message.
  tRun r = RunWithLibrary(PlotModels::Frame("None"));
  EXPECT_EQ(r.Status, 0);
  EXPECT_FALSE(Has(r.Out, "plot"));
}

TEST(PlotFilesE2E, DisplacementsFromResultsDat)
{
  // Debug option 44: the truss's deformed shape is drawn from the file.
  std::string dat = PlotModels::Truss("PS");
  dat.replace(dat.find("Trus_2D_ 64 0 1 1"), 17, "Trus_2D_ 64 44 1 1");
  const auto run = [&](const std::string& results) {
    tRunInput in;
    in.Dat = dat;
    in.Stdin = "1 1 0 0\n";
    in.Files["VorelBsic.eps"] = PsLibrary();
    if (!results.empty()) in.Files["results.dat"] = results;
    return RunVorel(in);
  };
  // Node 2 moved by 0.5 along x: uv = NiceScale(250 / 4) = 50, uu = 50,
  // so the drawing moves it by exactly 0.5 model units.
  tRun r = run("1\n1\n2 0.5 0\n1 0 0\n3 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  const std::string D = r.File("model-BTrus-D.eps");
  EXPECT_TRUE(Has(D, "0 uu 0 uu 4.5 uu 0 uu 1 0.5 drawBarr\n4.5 uu 0 uu 4 uu 3 uu 1 0.5 drawBarr\n"));
  EXPECT_TRUE(Has(r.File("model.out"), "-12"));  // the results file keeps the computed values
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 2);

  // A first loading number 0 replaces nothing.
  r = run("1\n0\n");
  ASSERT_EQ(r.Status, 0) << r.Out;
  EXPECT_FALSE(Has(r.File("model-BTrus-D.eps"), "4.5 uu 0 uu 1 0.5"));

  const struct {
    std::string File, Out;
  } bad[] = {
      {"", "Error: Could not open file `results.dat'."},
      {"1\n2\n", "\nERROR: in `results.dat', loading number [2] outside range.\n\n  Error code = 5000\n"},
      {"1\n1\n9 0 0\n", "\nERROR: in `results.dat', node number [9] outside range.\n"},
      {"1\n1\n1 0 0\n", "\nERROR: in `results.dat', the file ends while reading a node number.\n"},
      {"1\n1\n1 0 x\n", "\nERROR: in `results.dat', a displacement [x] is not a finite real number.\n"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.File);
    r = run(c.File);
    EXPECT_EQ(r.Status, 5000 % 256);
    EXPECT_TRUE(Has(r.Out, c.Out)) << r.Out;
    EXPECT_FALSE(Has(r.Out, "... plot frame analysis results"));
    EXPECT_EQ(Has(r.Out, "Error code"), !c.File.empty());  // a missing file ends the run at once
  }
}
