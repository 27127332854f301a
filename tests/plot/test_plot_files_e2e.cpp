// The files around the plots: the procedure library that must lie beside
// the model, plot files that cannot be created or written, the plot types
// that draw nothing, and the displacements read from results.dat.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

// Values that no page can hold: a PostScript page stops at a number above
// 3.4e38, and a scale of 0 or inf draws nothing. A force of 1e300 (free
// DOF) or 1e308 (held DOF, where 8 times it overflowed to a scale from
// log10(0)), or displacements of 1e308 read from results.dat, end the run
// with a message (code 1005) and leave no document of them; a force of
// 1e30 is drawn, scaled by 1e-30 and up.
TEST(PlotFilesE2E, ValuesTooLargeToDrawAreRefused)
{
  const auto frame = [](const std::string& forces) {
    std::string dat = PlotModels::Frame("PS");
    dat.replace(dat.find("::BCNF 1 1\n1\n2 1 15\n"), 20, "::BCNF 1 2\n1\n" + forces);
    return dat;
  };
  const std::string msg = "\nERROR: the value [";
  const std::string tail = "] cannot be drawn: a drawing holds finite values up to 1e+37 in magnitude; no document "
                           "of it is written.\n  Error code = 1005\n";
  for (const auto& [forces, value] : {std::pair{std::string("2 1 1e300\n"), "1e+300"},
                                      std::pair{std::string("2 1 15\n1 1 1e308\n"), "1e+308"}}) {
    SCOPED_TRACE(value);
    tRun r = RunWithLibrary(frame(forces), "0\n");
    EXPECT_EQ(r.Status, 1005 % 256) << r.Out << r.Err;
    EXPECT_TRUE(Has(r.Out, msg + value + tail)) << r.Out;
    EXPECT_FALSE(r.Has("model-UndfGeom.eps"));
  }
  // A coordinate beyond the range, which the pages hold as it is.
  std::string far = PlotModels::Frame("PS");
  far.replace(far.find("3 10 4\n"), 7, "3 2e37 4\n");
  tRun f = RunWithLibrary(far, "0\n");
  EXPECT_EQ(f.Status, 1005 % 256) << f.Out << f.Err;
  EXPECT_TRUE(Has(f.Out, msg + "2e+37" + tail)) << f.Out;
  // Within the range: every document renders with ink on every page.
  tRun r = RunWithLibrary(frame("2 1 1e30\n1 1 1e36\n"), "2 1 2 0 0\n");
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.File("model-UndfGeom.eps"), "/uf {2e-35 mul} bdef\n"));
  EXPECT_GE(ExpectDocumentsRender(r.Dir), 2);

  std::string dat = PlotModels::Truss("PS");
  dat.replace(dat.find("Trus_2D_ 64 0 1 1"), 17, "Trus_2D_ 64 44 1 1");
  tRunInput in;
  in.Dat = dat;
  in.Stdin = "1 1 0 0\n";
  in.Files["VorelBsic.eps"] = PsLibrary();
  in.Files["results.dat"] = "1\n1\n2 1e308 0\n1 0 0\n3 0 0\n";
  r = RunVorel(in);
  EXPECT_EQ(r.Status, 1005 % 256) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, msg + "1e+308" + tail)) << r.Out;
  EXPECT_FALSE(r.Has("model-BTrus-D.eps"));
}

// The procedure library and results.dat are read only from a regular file
// of a bounded size: a pipe would block the run for ever, a link to
// /dev/zero would be read until memory runs out, a directory failed
// without the file's name. Each is refused with a message naming the file
// before a document is written. (A writer that gives up after 10 s keeps a
// pipe from blocking the test should the program open it.)
TEST(PlotFilesE2E, FilesReadBesideTheModelMustBeRegularFiles)
{
  const std::string lib = "Error: the PostScript procedure library `VorelBsic.eps' in the working directory ";
  const auto dir = [](const fs::path& p) { fs::create_directory(p); };
  const auto fifo = [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); };
  const auto zero = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
  const auto huge = [](const fs::path& p) {
    std::ofstream(p) << "%!PS\n";
    fs::resize_file(p, 2u << 20);
  };
  std::string dat44 = PlotModels::Truss("PS");
  dat44.replace(dat44.find("Trus_2D_ 64 0 1 1"), 17, "Trus_2D_ 64 44 1 1");
  const struct {
    const char* Name;
    const char* File;
    std::function<void(const fs::path&)> Make;
    int Status;
    std::string Out, Err;
  } cases[] = {
      {"library a directory", "VorelBsic.eps", dir, 50, "", lib + "is not a regular file; no plot file was written.\n"},
      {"library a pipe", "VorelBsic.eps", fifo, 50, "", lib + "is not a regular file; no plot file was written.\n"},
      {"library a link to /dev/zero", "VorelBsic.eps", zero, 50, "",
       lib + "is not a regular file; no plot file was written.\n"},
      {"library of 2 MB", "VorelBsic.eps", huge, 50, "",
       lib + "is larger than 1024 KB, too large for a procedure library; no plot file was written.\n"},
      {"results.dat a directory", "results.dat", dir, 136, "Error: file `results.dat' is not a regular file.", ""},
      {"results.dat a pipe", "results.dat", fifo, 136, "Error: file `results.dat' is not a regular file.", ""},
      {"results.dat a link to /dev/zero", "results.dat", zero, 136, "Error: file `results.dat' is not a regular file.",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool fLibr = std::string(c.File) == "VorelBsic.eps";
    tRunInput in;
    in.Dat = fLibr ? PlotModels::Frame("PS") : dat44;
    in.Stdin = "1 1 0 0\n";
    if (!fLibr) in.Files["VorelBsic.eps"] = PsLibrary();
    in.Prepare = [&](const fs::path& d) { c.Make(d / c.File); };
    if (std::string(c.Name).find("pipe") != std::string::npos)
      in.Shell = std::string("(timeout 10 sh -c ': > ") + c.File + "' >/dev/null 2>&1 &)";
    tRun r = RunVorel(in);
    EXPECT_EQ(r.Status, c.Status) << r.Out << r.Err;
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_TRUE(Has(r.Out, c.Out)) << r.Out;
    if (fLibr) {
      EXPECT_FALSE(r.Has("model-UndfGeom.eps"));
    }
  }
}
