// The envelope file <name>.env end to end: the worked example of the manual
// (a two-span beam with a permanent and two variable loadings) against its
// hand calculation, the other files left as they are, and the failures of
// the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/EnvlFile.h"
#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

std::string Example()
{
  return ReadFile(fs::path(VOREL_SOURCE_DIR) / "examples" / "envelope.dat");
}

// The model without its :ENVL block.
std::string WithoutEnvl(const std::string& dat)
{
  const auto p = dat.find(":ENVL");
  return dat.substr(0, p) + dat.substr(dat.rfind(":END"));
}

}  // namespace

// Spans L = 6, g = 10 on both, q = 15 on span 1 (loading 2) or span 2
// (loading 3). The three-moment equation gives the support moment
// MB = -g L^2/8 = -45 and -q L^2/16 = -33.75; in span 1, M(x) = w x (L - x)/2
// + MB x/L and V2 = -dM/dx:
//   loading 1: M = 22.5 x - 5 x^2,      V2 = -22.5 .. 37.5
//   loading 2: M = 39.375 x - 7.5 x^2,  V2 = -39.375 .. 50.625
//   loading 3: M = -5.625 x,            V2 = 5.625
// and span 2 is the mirror image with loadings 2 and 3 swapped (V2 changes
// sign). Moment envelope of span 1: where loadings 1 and 2 sag (x < 4.5),
// Max = 1.35 M1 + 1.5 M2 = 89.4375 x - 18 x^2, largest at x = 2.484375
// (x/L = 0.41406): 89.4375^2 / 72 = 111.098; there Min = M1 + 1.5 M3 =
// 4.0759. Over the support Max = MB of loading 1 = -45 and Min = 1.35 (-45)
// + 1.5 (-33.75) + 1.5 (-33.75) = -162. Shear envelope, span 1, at node 1:
// Max = -22.5 + 1.5 * 5.625 = -14.0625, Min = 1.35 (-22.5) + 1.5 (-39.375) =
// -89.4375; at node 2: Max = 1.35 * 37.5 + 1.5 (50.625 + 5.625) = 135, Min =
// 37.5. The shear of each loading is linear along a bar: Max, a sum of
// convex terms, and Min, a sum of concave ones, have no interior extreme.
TEST(EnvlFileE2E, WorkedExampleOfTheManual)
{
  const tRun r = RunVorel(Example());
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string expected = R"(>=============================================== Internal force envelopes [ 2 ]

 Pattern: one letter per entry, in the order of the entries: U took Gamma_Unfv, F took Gamma_Fvrb,
 - either (both give the same value).

>------------------------------------- Envelope 1  [Bending moment (M3)]
 Load    Gamma_Unfv    Gamma_Fvrb
    1        1.3500        1.0000
    2        1.5000        0.0000
    3        1.5000        0.0000

 Elem       x/L          Max  Pattern          Min  Pattern
    1    0.0000       0.0000      ---       0.0000      ---
    1   0.41406       111.10      UUF       4.0759      FFU
    1    1.0000      -45.000      FFF      -162.00      UUU
    2    0.0000      -45.000      FFF      -162.00      UUU
    2   0.58594       111.10      UFU       4.0759      FUF
    2    1.0000       0.0000      ---       0.0000      ---

 Largest Max        111.10  at element 1, x/L = 0.41406, pattern UUF
 Smallest Min      -162.00  at element 1, x/L = 1.0000, pattern UUU

>------------------------------------- Envelope 2  [Shear force (V2)]
 Load    Gamma_Unfv    Gamma_Fvrb
    1        1.3500        1.0000
    2        1.5000        0.0000
    3        1.5000        0.0000

 Elem       x/L          Max  Pattern          Min  Pattern
    1    0.0000      -14.062      FFU      -89.438      UUF
    1    1.0000       135.00      UUU       37.500      FFF
    2    0.0000      -37.500      FFF      -135.00      UUU
    2    1.0000       89.438      UFU       14.062      FUF

 Largest Max        135.00  at element 1, x/L = 1.0000, pattern UUU
 Smallest Min      -135.00  at element 2, x/L = 0.0000, pattern UUU

)";
  EXPECT_EQ(r.File("model.env"), expected);
  // The manual quotes the file as it stands.
  const std::string manual = ReadFile(fs::path(VOREL_SOURCE_DIR) / "docs" / "manual.md");
  const auto sec = manual.find("### The envelope file `<name>.env`");
  ASSERT_NE(sec, std::string::npos);
  const auto p = manual.find("```\n", sec) + 4, e = manual.find("```", p);
  ASSERT_LT(e, manual.find("\n### ", sec));
  EXPECT_EQ(manual.substr(p, e - p) + "\n", expected);
}

// :ENVL adds <name>.env and changes nothing else: the results file is the
// same byte for byte, the listing ends with the envelope table that was there before, and a
// model without envelopes writes no .env.
TEST(EnvlFileE2E, TheOtherFilesStayAsTheyAre)
{
  const tRun with = RunVorel(Example()), without = RunVorel(WithoutEnvl(Example()));
  ASSERT_EQ(with.Status, 0) << with.Out;
  ASSERT_EQ(without.Status, 0) << without.Out;
  EXPECT_TRUE(with.Has("model.env"));
  EXPECT_FALSE(without.Has("model.env"));
  EXPECT_EQ(with.File("model.out"), without.File("model.out"));
  // The envelope table closes the listing of a model of bars.
  const std::string lis = with.File("model.lis");
  const auto p = lis.find("\n\n>=============================================== Internal force envelopes [ 2 ]\n");
  ASSERT_NE(p, std::string::npos);
  EXPECT_EQ(lis.substr(0, p), without.File("model.lis"));
}

// An envelope of a frame force number without a name (0) has no values;
// the others are written.
TEST(EnvlFileE2E, ForceNumberWithoutAForce)
{
  std::string dat = Example();
  const auto p = dat.find("3                      % bending moment M3");
  ASSERT_NE(p, std::string::npos);
  dat[p] = '0';
  const tRun r = RunVorel(dat);
  ASSERT_EQ(r.Status, 0) << r.Out;
  const std::string env = r.File("model.env");
  EXPECT_NE(env.find(">------------------------------------- Envelope 1  []\n"), std::string::npos) << env;
  EXPECT_NE(env.find("\n The internal force number [0] names no internal force: no values.\n"), std::string::npos)
      << env;
  EXPECT_TRUE(EnvlFile::Rows(env, 1).empty());
  EXPECT_EQ(EnvlFile::Rows(env, 2).size(), 4u);
}

// The envelope file is checked like the others: one that cannot be created
// or written ends the run with 6000 (112 to the shell), naming the file.
TEST(EnvlFileE2E, FileFailures)
{
  struct tCase {
    bool fFull;
    std::string Err;
  } cases[] = {
      {false, "Error: Could not create envelope file. [model.env: Is a directory]\n"},
      {true, "ERROR: could not write model.env: No space left on device.\n"},
  };
  for (const tCase& c : cases) {
    tRunInput s;
    s.Dat = Example();
    s.Prepare = [&](const fs::path& d) {
      if (c.fFull)
        fs::create_symlink("/dev/full", d / "model.env");
      else
        fs::create_directories(d / "model.env" / "sub");
    };
    const tRun r = RunVorel(s);
    EXPECT_EQ(r.Status, 112) << r.Out;
    EXPECT_EQ(r.Err.compare(0, c.Err.size(), c.Err), 0) << r.Err;
    EXPECT_EQ(r.Out.find(" END \n"), std::string::npos);
  }
}

// Values that overflow stop the run (code 1004) before the file is written,
// like any result that is not finite.
TEST(EnvlFileE2E, ValuesThatOverflow)
{
  std::string dat = Example();
  const auto p = dat.find("2 1.50 0.00\n3 1.50 0.00\n0\n2 ");
  ASSERT_NE(p, std::string::npos);
  dat.replace(p, 6, "2 1e307");
  const tRun r = RunVorel(dat);
  EXPECT_EQ(r.Status, 1004 % 256) << r.Out;
  EXPECT_NE(r.Out.find("\nERROR: the values of envelope [1] on element [1] are not finite.\n"), std::string::npos)
      << r.Out;
  EXPECT_FALSE(r.Has("model.env"));
}
