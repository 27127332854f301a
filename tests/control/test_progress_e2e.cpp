// The progress indicator end to end: on a terminal (a pseudo-terminal as
// standard error, standard output to a file) every phase is drawn and
// cleared again; with standard error not a terminal, or a terminal without
// control sequences, nothing at all is written, and standard output is the
// same in every case. A missing input file names, on a terminal, the
// directory where it was looked for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Models.h"
#include "support/RunVorel.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct tPtyRun {
  int Status = -1;
  std::string Term;  // what reached the terminal (standard error), without '\r'
  std::string Out;   // standard output
};

// Runs the program in dir on `name` with standard error on a pseudo-terminal
// and TERM set to `term` (unset when null).
tPtyRun RunOnPty(const fs::path& dir, const std::string& name, const char* term)
{
  // Everything the child needs is made before the fork.
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("TERM=", 0) != 0) env.push_back(*e);
  if (term) env.push_back(std::string("TERM=") + term);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string exe = VOREL_EXE, dirName = dir.string(), outName = (dir / "stdout.txt").string();
  char* argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>(name.c_str()), nullptr};

  tPtyRun r;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return r;
  if (pid == 0) {
    const int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = open("/dev/null", O_RDONLY);
    if (out < 0 || in < 0 || dup2(out, 1) < 0 || dup2(in, 0) < 0 || chdir(dirName.c_str()) != 0) _exit(126);
    execve(exe.c_str(), argv, envp.data());
    _exit(127);
  }
  char buf[4096];
  for (;;) {
    const ssize_t n = read(master, buf, sizeof buf);
    if (n > 0)
      r.Term.append(buf, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      break;  // EIO once the child has closed the terminal
  }
  int st = 0;
  waitpid(pid, &st, 0);
  close(master);
  r.Status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::erase(r.Term, '\r');
  r.Out = ReadFile(dir / "stdout.txt");
  return r;
}

struct tDir {
  fs::path Path;
  tDir()
  {
    static int n = 0;
    Path = fs::temp_directory_path() / "vorel-tests" / ("pty-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    fs::remove_all(Path);
    fs::create_directories(Path);
  }
  ~tDir()
  {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
};

const std::string Save = "\0337\033[K", Restore = "\0338";

}  // namespace

TEST(ProgressE2E, EveryPhaseIsDrawnAndClearedOnATerminalOnly)
{
  const tRun plain = RunVorel(Models::PlaneFrame);
  ASSERT_EQ(plain.Status, 0);
  EXPECT_EQ(plain.Err, "");

  tDir d;
  {
    std::ofstream f(d.Path / "model.dat");
    f << Models::PlaneFrame;
  }
  const tPtyRun r = RunOnPty(d.Path, "model", "xterm");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, plain.Out);
  // Each phase starts at 0 % and is cleared before the next one starts.
  std::size_t at = 0;
  for (const char* phase : {"copying model.dat", "counting", "reading", "factorising", "writing results"}) {
    const std::string drawn = Save + phase + "   0 %  0.0 s" + Restore;
    const std::size_t p = r.Term.find(drawn, at);
    ASSERT_NE(p, std::string::npos) << phase << "\n" << r.Term;
    // Redrawings of the same phase may come between; then the clearing.
    const std::size_t clear = r.Term.find(Save + Restore, p + drawn.size());
    ASSERT_NE(clear, std::string::npos) << phase;
    at = clear + Save.size() + Restore.size();
  }
  // Nothing but the indicator on one line, and the line is clear at the end.
  EXPECT_EQ(r.Term.find('\n'), std::string::npos) << r.Term;
  EXPECT_EQ(r.Term.substr(at), "");

  // A terminal that does not take control sequences gets nothing.
  const tPtyRun dumb = RunOnPty(d.Path, "model", "dumb");
  EXPECT_EQ(dumb.Status, 0);
  EXPECT_EQ(dumb.Term, "");
  EXPECT_EQ(dumb.Out, plain.Out);
}

TEST(ProgressE2E, MissingFileOnATerminalNamesTheDirectory)
{
  tDir d;
  const tPtyRun r = RunOnPty(d.Path, "nofile", "xterm");
  EXPECT_EQ(r.Status, 50);
  EXPECT_EQ(r.Term, "File nofile.dat was not found.\nhint: looked for nofile.dat in " +
                        fs::canonical(d.Path).string() + "\n");
}
