// Inputs that once ended in a wrong answer with status 0, a crash or an
// abort: non-finite numbers, tables beyond memory, sizes counted before
// :PARM, integers at the edge of their range, file names that are paths or
// empty, input files that are not regular files, a repeated :GRAV.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/Models.h"
#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// One plane truss bar from node 1 (pinned) to node 2 (on a roller, free in
// x): E, the two node lines, the section line and the nodal-force lines.
std::string Bar(const std::string& E, const std::string& nodes, const std::string& sect, const std::string& forces,
                const std::string& parm = "LinrStat Trus_2D_ 64 0 0 1")
{
  return Models::Parm(parm) + ":NODE\n2\n::COOR 1\n" + nodes +
         "::RSTR\n1 1 1\n2 0 1\n0\n::BCNF 1 2\n1\n" + forces + "0\n::END\n"
         ":MATE\n1\n1 1 ElasLinrIsot\n1 " + E + " 0.3 0 0 0\n"
         ":SECT\n1 0\n1 1 Rect 0 0\n" + sect + "\n0\n"
         ":BARR\n1 BarrMatrAnls\n1 BarrTrus 1 0 0\n::CONN\n1 1 2 1\n0\n::END\n:END\n";
}

const std::string Nodes = "1 0 0\n2 2 0\n";
const std::string Sect = "1 1 0 0.1 0.1";

}  // namespace

// Overflows stop the run with the item named, never a results file of inf
// and nan with status 0.
TEST(Robustness, NonFiniteNumbersStopTheRunNamingTheItem)
{
  const struct {
    const char* Name;
    std::string Dat;
    int Status;
    std::string Message;
  } cases[] = {
      // EA/L = 1 * 0.01 / 2: a force of 1e308 displaces node 2 by 2e310.
      {"displacement", Bar("1", Nodes, Sect, "2 1 1e308\n"), 236,
       "\nERROR: the displacement of loading [1] at node [2] DOF [1] is not finite"},
      // Two forces of 1e308 on one DOF add up to inf.
      {"load vector", Bar("1000", Nodes, Sect, "2 1 1e308\n2 1 1e308\n"), 236,
       "\nERROR: the load vector of loading [1] is not finite at node [2] DOF [1]."},
      // EA = 1e300 * 0.01 over a length of 1e-20 overflows.
      {"stiffness", Bar("1e300", "1 0 0\n2 1e-20 0\n", Sect, "2 1 1\n"), 236,
       "\nERROR: the stiffness matrix is not finite at node [2] DOF [1]"},
      // Coordinates of +-1e200 are finite, the square of the length is not.
      {"bar length", Bar("1000", "1 -1e200 0\n2 1e200 0\n", Sect, "2 1 1\n"), 136,
       "\nERROR: in bar group [1], the length or the axes of bar [1] are not finite"},
      {"coordinate", Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + ":NODE\n1\n::COOR 1e300\n1 1e10 0\n::END\n"
           ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n:END\n",
       136, "\nERROR: coordinate 1 of node [1] times the scale factor is not finite."},
      // A 1e200 by 1e200 rectangle has an infinite area.
      {"section", Bar("1000", Nodes, "1 1 0 1e200 1e200", "2 1 1\n"), 136,
       "ERROR: section [1] of section group 1 has properties that are not finite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, c.Status) << r.Out;
    EXPECT_TRUE(Has(r.Out, c.Message)) << r.Out;
    EXPECT_FALSE(Has(r.File("model.out"), "inf") || Has(r.File("model.out"), "nan")) << r.File("model.out");
    EXPECT_FALSE(Has(r.Out, " END \n"));
  }
}

// Tables that do not fit the memory end the run with their name and size,
// before any output file is written. (Not under the address sanitizer,
// which needs its own address space.)
TEST(Robustness, TablesBeyondMemoryAreNamedWithTheirSize)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more than the limit";
#endif
  // Ten million loadings on two nodes of a plane truss: the displacements
  // take 1e7 x 2 nodes x 2 DOFs x 8 bytes.
  tRunInput s;
  s.Dat = Bar("1000", Nodes, Sect, "2 1 1\n", "LinrStat Trus_2D_ 64 0 0 10000000");
  s.Shell = "ulimit -v 300000";
  tRun r = RunVorel(s);
  EXPECT_EQ(r.Status, 136) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "\nERROR: not enough memory for the nodal displacements (320000000 bytes).\n\n"
                         "  Error code = 5000\n"))
      << r.Out;
  EXPECT_FALSE(r.Has("model.lis") || r.Has("model.out"));

  // Ten million nodes of a space frame with 35 loadings: some node table
  // is the first that cannot be had.
  s.Dat = Models::Parm("LinrStat Fram_3D_ 64 0 0 35") + ":NODE\n10000000\n::COOR 1\n::END\n" +
          ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n:END\n";
  s.Shell = "ulimit -v 400000";
  r = RunVorel(s);
  EXPECT_EQ(r.Status, 136) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.Out, "\nERROR: not enough memory for the node")) << r.Out;
  EXPECT_TRUE(Has(r.Out, " bytes).\n\n  Error code = 5000\n")) << r.Out;
}

// The node count is checked against the loadings and the medium that
// :PARM gives, also when :PARM comes after :NODE.
TEST(Robustness, NodeLimitHoldsWhenParmComesLate)
{
  const std::string dat = ":NODE\n100000000\n::COOR 1\n::END\n" + Models::Parm("LinrStat Fram_3D_ 64 0 0 35") +
                          ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n:END\n";
  tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 136) << r.Out;
  // 2147483647 / (6 DOFs x 35 loadings) = 10226112.6
  EXPECT_TRUE(Has(r.Out, "\nERROR: in ':NODE', number of nodes [100000000] above the limit 10226112: a nodal table "
                         "of nodes x DOFs per node (6) x loadings (35) must stay within 2147483647 entries.\n"))
      << r.Out;
}

// Numbers at the edge of the 32-bit range never reach arithmetic: the most
// negative integer is outside the symmetric input range, and the largest
// constraint-equation sizes are refused without an overflow of their
// product (the sanitizer build would report it).
TEST(Robustness, IntegersAtTheEdgeOfTheirRange)
{
  const std::string head = Models::Parm("LinrStat Fram_2D_ 64 0 0 1");
  const std::string node = ":NODE\n2\n::COOR 1\n1 0 0\n2 1 0\n::END\n";
  const std::string mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0.3 0 0 0\n";
  const std::string sect = ":SECT\n1 0\n1 1 Rect 0 0\n1 1 0 0.1 0.1\n0\n";
  const std::string nMin = "-2147483648";
  const struct {
    const char* Name;
    std::string Dat, Message;
  } cases[] = {
      {"bar group", head + node + mate + sect + ":BARR\n1 BarrMatrAnls\n" + nMin + " BarrFram 1 0 0\n::END\n:END\n",
       "ERROR: in ':BARR', the bar group number [" + nMin + "] is outside the 32-bit integer range."},
      {"section group", head + node + mate + sect + ":BARR\n1 BarrMatrAnls\n1 BarrFram " + nMin + " 0 0\n::END\n:END\n",
       "ERROR: in ':BARR', the cross-section group number [" + nMin + "] is outside the 32-bit integer range."},
      {"release group", head + node + mate + sect + ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 " + nMin + " 0\n::END\n:END\n",
       "ERROR: in ':BARR', the release group number [" + nMin + "] is outside the 32-bit integer range."},
      {"LEVL axis", head + node + mate + sect + ":BARR\n1 BarrMatrAnls\n1 BarrFram 1 0 0\n::DSTR 1 1 " + nMin +
                        "\n::END\n:END\n",
       "ERROR: in ':BARR', the LEVL axis number [" + nMin + "] is outside the 32-bit integer range."},
      {"gravity loading", head + node + mate + ":GRAV\n" + nMin + " 0 -9.81\n0\n:END\n",
       "ERROR: in ':GRAV', the loading number of a gravity line [" + nMin + "] is outside the 32-bit integer range."},
      // 357913941 nodes of 6 DOFs fill the 32-bit nodal tables; as many
      // equations with as many terms would need 3 x 2^62 entries.
      {"constraint sizes",
       Models::Parm("LinrStat Fram_3D_ 64 0 0 1") + ":NODE\n357913941\n::CEQN 2147483646 2147483646\n::END\n:END\n",
       "ERROR: in ':NODE', constraint equation sizes nConstrEqs [2147483646] and nMaxmBetas [2147483646] are "
       "inconsistent with 357913941 nodes."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(c.Dat);
    EXPECT_EQ(r.Status, 136) << r.Out << r.Err;
    EXPECT_TRUE(Has(r.Out, c.Message + "\n\n  Error code = 5000\n")) << r.Out;
  }
}

// The files of a run live in the working directory: a name that holds a
// path, or no name at all, is refused before any file is read or written.
TEST(Robustness, FileNamesThatAreNotPlainNamesAreRefused)
{
  const struct {
    const char* Name;
    std::string Base;
    bool WithArg;
    std::string Message;
  } cases[] = {
      {"subdirectory", "sub/model", true, "\nERROR: file name [sub/model] holds a '/'; give the name of a file in the "
                                          "working directory.\n"},
      {"parent directory", "../model", true, "\nERROR: file name [../model] holds a '/'; give the name of a file in the "
                                             "working directory.\n"},
      {"empty argument", "", true, "\nERROR: no file name given.\n"},
      {"empty line at the prompt", "", false, "\nERROR: no file name given.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRunInput s;
    s.NoDat = true;
    s.Name = c.Base;
    s.WithArg = c.WithArg;
    // Every file the name could reach exists and holds a good model.
    s.Prepare = [](const fs::path& d) {
      fs::create_directories(d / "sub");
      for (const fs::path& p : {d / "sub" / "model.dat", d / ".dat"}) std::ofstream(p) << Models::PlaneFrame;
    };
    tRun r = RunVorel(s);
    EXPECT_EQ(r.Status, 136) << r.Out;
    EXPECT_TRUE(Has(r.Out, c.Message + "\n  Error code = 5000\n")) << r.Out;
    for (const fs::path& p : {r.Dir / "sub" / "model.iin", r.Dir / ".iin", r.Dir.parent_path() / "model.iin"})
      EXPECT_FALSE(fs::exists(p)) << p;
  }
}

// Only a regular file is read as <name>.dat, and a line stops being read
// once it passes 255 characters.
TEST(Robustness, InputFilesThatAreNotTextFilesAreRefused)
{
  const struct {
    const char* Name;
    std::function<void(const fs::path&)> Make;
    int Status;
    std::string Err, OutEnd;
  } cases[] = {
      {"directory", [](const fs::path& d) { fs::create_directory(d / "model.dat"); }, 50,
       "File model.dat is not a regular file.", ""},
      {"link to a device", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "model.dat"); }, 50,
       "File model.dat is not a regular file.", ""},
      {"pipe", [](const fs::path& d) { ::mkfifo((d / "model.dat").c_str(), 0600); }, 50,
       "File model.dat is not a regular file.", ""},
      // 300 MB without a line end, read with 200 MB of memory.
      {"no line ends",
       [](const fs::path& d) {
         std::ofstream(d / "model.dat") << "";
         fs::resize_file(d / "model.dat", 300u << 20);
       },
       136, "model.dat:1: the line is longer than 255 characters\n",
       "\nERROR: line 1 of model.dat is longer than 255 characters.\n\n  Error code = 5000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRunInput s;
    s.NoDat = true;
    s.Prepare = c.Make;
#if !defined(__SANITIZE_ADDRESS__)
    s.Shell = "ulimit -v 200000";
#endif
    tRun r = RunVorel(s);
    EXPECT_EQ(r.Status, c.Status) << r.Out << r.Err;
    EXPECT_EQ(r.Err, c.Err);
    EXPECT_TRUE(r.Out.size() >= c.OutEnd.size() && r.Out.compare(r.Out.size() - c.OutEnd.size(), c.OutEnd.size(),
                                                                  c.OutEnd) == 0)
        << r.Out;
  }
}

// The second pass checks every occurrence of :GRAV as the first pass checks
// the first one.
TEST(Robustness, RepeatedGravityBlockIsChecked)
{
  const std::string head = Models::Parm("LinrStat Trus_2D_ 64 0 0 1") + Models::TrussNodeMate;
  const struct {
    const char* Name;
    std::string Grav, Message;
  } cases[] = {
      {"loading out of range", ":GRAV\n1 0 -9.81\n0\n:GRAV\n5 0 -9.81\n0\n",
       "\nERROR: loading number [5] outside allowed range in :GRAV.\n"},
      {"more lines", ":GRAV\n1 0 -9.81\n0\n:GRAV\n1 0 -9.81\n1 0 -1\n0\n",
       "\nERROR: in ':GRAV', number of gravity lines [2] greater than in the first reading (1).\n"},
      {"lines where the first had none", ":GRAV\n0\n:GRAV\n1 0 -9.81\n0\n",
       "\nERROR: in ':GRAV', number of gravity lines [1] greater than in the first reading (0).\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tRun r = RunVorel(head + c.Grav + ":END\n");
    EXPECT_EQ(r.Status, 136) << r.Out;
    EXPECT_TRUE(Has(r.Out, c.Message + "\n  Error code = 5000\n")) << r.Out;
  }
  // A repeated block with fewer lines gives the table its own.
  tRun r = RunVorel(head + ":GRAV\n1 0 -9.81\n1 0 -1\n0\n:GRAV\n1 0.5 -2\n0\n:END\n");
  EXPECT_EQ(r.Status, 0) << r.Out;
  EXPECT_TRUE(Has(r.File("model.lis"), " Loading             g1             g2\n       1            0.5             -2\n\n"
                                       ">=============================================== NODES"))
      << r.File("model.lis");
}

// Continua whose displacements are finite but whose strains, stresses or
// nodal averages are not: a prescribed displacement of 1e308 on an element
// 0.1 wide (a strain of 1e309), and two elements each stretched by 1e308
// whose strains at the shared nodes add up to inf in the averages of the
// GiD file. Both stop with code 1004, naming the element or the node.
TEST(Robustness, ContinuumResultsThatAreNotFiniteStopTheRun)
{
  const std::string mate = ":MATE\n1\n1 1 ElasLinrIsot\n1 1 0 0 0 0\n:ATTR\n1\n1 1 1 0 Thick\n1 1 1.0\n";
  const std::string small =
      Models::Parm("LinrStat PlanStrs 64 0 1 1") +
      ":NODE\n4\n::COOR 1\n1 0 0\n2 0.1 0\n3 0.1 0.1\n4 0 0.1\n::RSTR\n2 1 1\n3 1 1\n4 1 1\n0\n"
      "::BCED 2\n1 1 1e308\n1 2 0\n::END\n" + mate +
      ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 3 4 1\n0\n::END\n:END\n";
  tRun r = RunVorel(small);
  EXPECT_EQ(r.Status, 236) << r.Out;
  EXPECT_TRUE(Has(r.Out, "\nERROR: the strains or stresses of loading [1] in element [1] of element group [1] are not "
                         "finite (the displacements are too large for the element).\n\n  Error code = 1004\n"))
      << r.Out;

  // Nodes 1-3 at y = 0, 4-6 at y = 1; x = -1e308, 0, 1e308 prescribed.
  const std::string pair =
      ":PARM\nLinrStat PlanStrs 64 0 0 1\nPair\nkN m s C\n:PLOT\nGiD\n"
      ":NODE\n6\n::COOR 1\n1 0 0\n2 1 0\n3 2 0\n4 0 1\n5 1 1\n6 2 1\n"
      "::BCED 12\n1 1 -1e308\n1 2 0\n2 1 0\n2 2 0\n3 1 1e308\n3 2 0\n4 1 -1e308\n4 2 0\n5 1 0\n5 2 0\n"
      "6 1 1e308\n6 2 0\n::END\n" + mate +
      ":BODY\n1 BodyGenrDisp\n1 Quad 4 1 0\n::CONN\n1 1 2 5 4 1\n2 2 3 6 5 1\n0\n::END\n:END\n";
  r = RunVorel(pair);
  EXPECT_EQ(r.Status, 236) << r.Out;
  EXPECT_TRUE(Has(r.Out, "\nERROR: the averaged strains or stresses of loading [1] at node [2] are not finite.\n\n"
                         "  Error code = 1004\n"))
      << r.Out;
  EXPECT_FALSE(r.Has("model.post.res"));
}
