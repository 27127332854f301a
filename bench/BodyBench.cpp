// Phase timings of two large continuum models, each analysed in a process
// of its own: a plane-stress plate of NX x NX 4-node quadrilaterals (default
// 300 x 300) and a block of NH x NH x NH 8-node hexahedra (default 30^3),
// both clamped on one side and loaded by a uniform side load on the other.
// Every phase of the run is timed (first pass, second pass, profile,
// listing, assembly, factorisation, solution, stresses with their table,
// writing), with its processor time over its wall time (1 for a phase on
// one thread), and shown with its share of the whole run and its ratio to
// the factorisation of the same run. Each model runs once on one thread
// and once on NT threads (VOREL_THREADS; default: every core), in that
// order, and the speed-up of each phase is the ratio of the two. The
// serial rest is the part of the NT-thread run spent in phases that have
// no threads (first and second pass; the substitution, which for one
// loading stays on one thread). The
// load average of the machine is printed before and after.
//
//   vorel_bench_body [NX [NH [NT]]]
//
// The models are written into a fresh directory under the system's
// temporary directory, which is removed afterwards.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/AnlsParm.h"
#include "control/AnlsStat.h"
#include "control/ReadParameters.h"
#include "control/Refusals.h"
#include "support/BodyMesh.h"

namespace {

using tClock = std::chrono::steady_clock;

// The input file: one side (x = 0) clamped, a uniform load q along the last
// axis on the opposite side (x = L), given as side loads.
std::string Model(const BodyMesh::tMesh& m, const std::string& medm)
{
  const bool solid = m.nDimns == 3;
  std::string rstr = "::RSTR\n";
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.OnFace(static_cast<int>(i), 0, -1)) rstr += std::to_string(i + 1) + (solid ? " 1 1 1\n" : " 1 1\n");
  rstr += "0\n";
  // End face nodes by their lattice point (a scan per side would be slow).
  std::vector<int> at(static_cast<std::size_t>(m.LatMax[1] + 1) * (m.LatMax[2] + 1), 0);
  for (std::size_t i = 0; i < m.X.size(); ++i)
    if (m.Lat[i][0] == m.LatMax[0]) at[static_cast<std::size_t>(m.Lat[i][1]) * (m.LatMax[2] + 1) + m.Lat[i][2]] = int(i) + 1;
  auto end = [&](int b, int c) { return std::to_string(at[static_cast<std::size_t>(b) * (m.LatMax[2] + 1) + c]); };
  std::string sides;
  int n = 0;
  if (solid) {
    for (int b = 0; b < m.LatMax[1]; ++b)
      for (int c = 0; c < m.LatMax[2]; ++c)
        sides += std::to_string(++n) + " G UNIF 3 0 -1.0 " + end(b, c) + " " + end(b + 1, c) + " " + end(b + 1, c + 1) +
                 " " + end(b, c + 1) + "\n";
  } else {
    for (int b = 0; b < m.LatMax[1]; ++b) sides += std::to_string(++n) + " G UNIF 2 0 -1.0 " + end(b, 0) + " " + end(b + 1, 0) + "\n";
  }
  BodyMesh::tModel d;
  d.Medm = medm;
  d.E = 2.1e8, d.Nu = 0.3;
  d.Thck = 0.1;
  d.fReac = 1;
  d.NodeCmnds = rstr;
  d.Blocks = ":DSTR\n1\n1 1 " + std::string(solid ? "Quad 4" : "Line 2") + " 0 1\n" + sides + "0\n";
  return BodyMesh::Dat(m, d);
}

struct tPhase {
  std::string Name;
  double Wall = 0.0, Cpu = 0.0;
};

double CpuSeconds()
{
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The phases with no threads of their own (the substitution of one
// loading runs on one thread).
bool SerialPhase(const std::string& name)
{
  for (const char* s : {"first pass", "reading", "solution"})
    if (name == s) return true;
  return false;
}

// Runs one model in this process on nThrds threads; the console output goes
// to /dev/null. The phases go to fd (one line each: name, wall, cpu).
void RunModel(const std::string& dat, int nThrds, int fd)
{
  ::setenv("VOREL_THREADS", std::to_string(nThrds).c_str(), 1);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vorel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("model.dat") << dat;
  std::fflush(stdout);
  if (!std::freopen("/dev/null", "w", stdout)) std::exit(1);

  std::string text;
  auto t = tClock::now();
  double c = CpuSeconds();
  auto mark = [&](const char* name) {
    const auto now = tClock::now();
    const double cNow = CpuSeconds();
    text += std::string(name) + "\t" + std::to_string(std::chrono::duration<double>(now - t).count()) + "\t" +
            std::to_string(cNow - c) + "\n";
    t = now, c = cNow;
  };
  char arg0[] = "vorel", arg1[] = "model";
  char* argv[] = {arg0, arg1, nullptr};
  std::ifstream inp;
  std::ofstream out;
  ReadParameters(inp, out, 2, argv);
  RefuseMissingFeatures();
  fNodeUsed.assign(static_cast<std::size_t>(ModlSize.nNodes), 0);
  auto anls = std::make_unique<cAnlsStat>(inp, out);
  mark("first pass");
  anls->PhaseDone = mark;
  anls->Run(2);
  anls.reset();
  std::filesystem::current_path(std::filesystem::temp_directory_path());
  std::filesystem::remove_all(dir);
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::exit(1);
}

// The phases of one run in a child process.
std::vector<tPhase> InChild(const std::string& dat, int nThrds)
{
  int fds[2];
  if (::pipe(fds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    RunModel(dat, nThrds, fds[1]);
    std::exit(0);
  }
  ::close(fds[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "run failed (status %d)\n", status);
  std::vector<tPhase> phases;
  std::size_t p = 0;
  while (p < text.size()) {
    const std::size_t e = text.find('\n', p);
    const std::string line = text.substr(p, e - p);
    p = e + 1;
    const std::size_t a = line.find('\t'), b = line.find('\t', a + 1);
    phases.push_back({line.substr(0, a), std::atof(line.c_str() + a + 1), std::atof(line.c_str() + b + 1)});
  }
  return phases;
}

void Compare(const std::string& title, const std::string& dat, int nThrds)
{
  const auto one = InChild(dat, 1);
  const auto all = InChild(dat, nThrds);
  double tOne = 0, tAll = 0, fact = 0, serial = 0;
  for (const auto& p : one) tOne += p.Wall;
  for (const auto& p : all) {
    tAll += p.Wall;
    if (p.Name == "factorisation") fact = p.Wall;
    if (SerialPhase(p.Name)) serial += p.Wall;
  }
  std::fprintf(stderr, "%s: 1 and %d threads\n", title.c_str(), nThrds);
  std::fprintf(stderr, "  %-14s %9s %9s %8s %8s %8s %8s\n", "phase", "1 thr s", "N thr s", "speedup", "cpu/wall", "share",
               "x fact");
  for (std::size_t i = 0; i < all.size() && i < one.size(); ++i) {
    const tPhase& a = all[i];
    std::fprintf(stderr, "  %-14s %9.3f %9.3f %8.2f %8.2f %7.1f%% %8.3f\n", a.Name.c_str(), one[i].Wall, a.Wall,
                 a.Wall > 0 ? one[i].Wall / a.Wall : 0.0, a.Wall > 0 ? a.Cpu / a.Wall : 0.0, 100.0 * a.Wall / tAll,
                 fact > 0 ? a.Wall / fact : 0.0);
  }
  std::fprintf(stderr, "  %-14s %9.3f %9.3f %8.2f\n", "total", tOne, tAll, tAll > 0 ? tOne / tAll : 0.0);
  std::fprintf(stderr, "  serial rest (phases without threads): %.3f s, %.1f%% of the %d-thread run\n", serial,
               100.0 * serial / tAll, nThrds);
}

void LoadAverage(const char* when)
{
  double l[3] = {0, 0, 0};
  if (getloadavg(l, 3) == 3) std::fprintf(stderr, "load average %s: %.2f %.2f %.2f\n", when, l[0], l[1], l[2]);
}

}  // namespace

int main(int argc, char** argv)
{
  const int nq = argc > 1 ? std::atoi(argv[1]) : 300;
  const int nh = argc > 2 ? std::atoi(argv[2]) : 30;
  // Not ParaThreads(): it keeps its first answer, which the children would
  // inherit in place of their own VOREL_THREADS.
  const char* env = std::getenv("VOREL_THREADS");
  const int nt = argc > 3 ? std::atoi(argv[3]) : env ? std::atoi(env) : static_cast<int>(std::thread::hardware_concurrency());
  LoadAverage("before");
  {
    const auto m = BodyMesh::Build({"Quad", 4}, nq, nq, 1, BodyMesh::Box(30.0, 30.0, 0.0));
    Compare("plane stress, " + std::to_string(nq) + " x " + std::to_string(nq) + " Quad 4", Model(m, "PlanStrs"), nt);
  }
  {
    const auto m = BodyMesh::Build({"Hexa", 8}, nh, nh, nh, BodyMesh::Box(2.0, 2.0, 2.0));
    Compare("solid, " + std::to_string(nh) + "^3 Hexa 8", Model(m, "Tridimns"), nt);
  }
  LoadAverage("after");
  return 0;
}
