// The installed program: `cmake --install` of this build into a fresh
// prefix puts the program, the procedure library and the user commands in
// place, and the installed program draws in a directory that has no copy of
// the library (a copy there still wins).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "plot/PlotModels.h"
#include "support/PsRender.h"
#include "support/RunVorel.h"

namespace fs = std::filesystem;

namespace {

int Shell(const std::string& cmd)
{
  const int rc = std::system(cmd.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A prefix installed once for the tests of this file, removed at the end.
class InstallE2E : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    Prefix = fs::temp_directory_path() / ("vorel-install-" + std::to_string(::getpid()));
    fs::remove_all(Prefix);
    const fs::path build = fs::path(VOREL_EXE).parent_path();
    Status = Shell("cmake --install '" + build.string() + "' --prefix '" + Prefix.string() + "' > '" +
                   (fs::temp_directory_path() / ("vorel-install-" + std::to_string(::getpid()) + ".log")).string() +
                   "' 2>&1");
  }
  static void TearDownTestSuite()
  {
    std::error_code ec;
    fs::remove_all(Prefix, ec);
    fs::remove(fs::temp_directory_path() / ("vorel-install-" + std::to_string(::getpid()) + ".log"), ec);
  }

  // The frame with its documents chosen in the menus: bending moments and
  // the deformed shape of the frame bars, then the end.
  static tRun RunInstalled(const std::map<std::string, std::string>& files = {})
  {
    tRunInput in;
    in.Dat = PlotModels::Frame("PS");
    in.Stdin = "2 4 1 0 0\n";
    in.Files = files;
    in.Exe = (Prefix / "bin" / "vorel").string();
    return RunVorel(in);
  }

  static fs::path Prefix;
  static int Status;
};

fs::path InstallE2E::Prefix;
int InstallE2E::Status = -1;

}  // namespace

TEST_F(InstallE2E, PutsTheProgramTheLibraryAndTheCommandsInPlace)
{
  ASSERT_EQ(Status, 0);
  for (const char* exe : {"bin/vorel", "bin/vorel-eps-to-png", "bin/vorel-render-vtu"})
    EXPECT_EQ(::access((Prefix / exe).c_str(), X_OK), 0) << exe;
  EXPECT_EQ(ReadFile(Prefix / "share" / "vorel" / "VorelBsic.eps"), PsLibrary());
}

TEST_F(InstallE2E, DrawsWithTheInstalledLibrary)
{
  ASSERT_EQ(Status, 0);
  const tRun r = RunInstalled();
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_FALSE(r.Has("VorelBsic.eps"));
  for (const char* f : {"model-UndfGeom.eps", "model-BFram-M.eps", "model-BFram-D.eps"})
    EXPECT_TRUE(Has(r.File(f), PsLibrary())) << f;
  EXPECT_EQ(ExpectDocumentsRender(r.Dir), 3);

  // The installed command turns a document into one PNG per page.
  const fs::path eps = r.Dir / "model-BFram-M.eps";
  ASSERT_EQ(Shell("'" + (Prefix / "bin" / "vorel-eps-to-png").string() + "' '" + eps.string() + "' 36 > /dev/null"),
            0);
  for (const char* png : {"model-BFram-M-1.png", "model-BFram-M-2.png"})
    EXPECT_EQ(r.File(png).substr(0, 4), "\x89PNG") << png;
}

TEST_F(InstallE2E, TheWorkingDirectorysCopyWins)
{
  ASSERT_EQ(Status, 0);
  const std::string own = "% the working directory's own library\n" + PsLibrary();
  const tRun r = RunInstalled({{"VorelBsic.eps", own}});
  ASSERT_EQ(r.Status, 0) << r.Out << r.Err;
  EXPECT_TRUE(Has(r.File("model-UndfGeom.eps"), own));
}

TEST_F(InstallE2E, TheMeshConverterRunsFromThePrefix)
{
  ASSERT_EQ(Status, 0);
  const fs::path exe = Prefix / "bin" / "vorel-mesh";
  ASSERT_EQ(::access(exe.c_str(), X_OK), 0);
  EXPECT_TRUE(fs::exists(Prefix / "lib" / "vorel" / "vorelmesh" / "__main__.py"));
  if (Shell("'" + exe.string() + "' --help > /dev/null 2>&1") != 0)
    GTEST_SKIP() << "vorel-mesh cannot run here (meshio missing: apt-get install python3-meshio)";
  const fs::path fx = fs::path(VOREL_SOURCE_DIR) / "tests" / "vorelmesh" / "fixtures";
  const fs::path dir = Prefix / "run";
  fs::create_directories(dir);
  ASSERT_EQ(Shell("cd '" + dir.string() + "' && '" + exe.string() + "' '" + (fx / "le1.msh").string() + "' '" +
                  (fx / "le1.toml").string() + "' -o le1 > out.txt 2>&1"),
            0)
      << ReadFile(dir / "out.txt");
  EXPECT_EQ(Shell("cd '" + dir.string() + "' && '" + (Prefix / "bin" / "vorel").string() +
                  "' le1 < /dev/null > run.txt 2>&1"),
            0);
  EXPECT_TRUE(Has(ReadFile(dir / "le1.out"), "FINITE ELEMENT RESULTS"));
}
