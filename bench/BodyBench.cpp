// Phase timings of two large continuum models, each analysed in a process
// of its own: a plane-stress plate of NX x NX 4-node quadrilaterals (default
// 300 x 300) and a block of NH x NH x NH 8-node hexahedra (default 20^3),
// both clamped on one side and loaded by a uniform side load on the other.
// Every phase of the run is timed (first pass, second pass, profile,
// listing, assembly, factorisation, solution, stresses with their table,
// writing) and shown with its ratio to the factorisation of the same run.
//
//   vorel_bench_body [NX [NH]]
//
// The models are written into a fresh directory under the system's
// temporary directory, which is removed afterwards.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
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

// Runs one model in this process; the console output goes to /dev/null,
// the timings to standard error.
void RunModel(const std::string& title, const std::string& dat)
{
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vorel-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::filesystem::current_path(dir);
  std::ofstream("model.dat") << dat;
  std::fflush(stdout);
  if (!std::freopen("/dev/null", "w", stdout)) std::exit(1);

  std::vector<std::pair<std::string, double>> phases;
  auto t = tClock::now();
  auto mark = [&](const char* name) {
    const auto now = tClock::now();
    phases.emplace_back(name, std::chrono::duration<double>(now - t).count());
    t = now;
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

  double fact = 0, total = 0;
  for (const auto& p : phases) {
    if (p.first == "factorisation") fact = p.second;
    total += p.second;
  }
  std::fprintf(stderr, "%s: %d nodes\n", title.c_str(), ModlSize.nNodes);
  for (const auto& p : phases)
    std::fprintf(stderr, "  %-14s %9.3f s   %6.3f x factorisation\n", p.first.c_str(), p.second, fact > 0 ? p.second / fact : 0.0);
  std::fprintf(stderr, "  %-14s %9.3f s\n", "total", total);
}

void InChild(const std::string& title, const std::string& dat)
{
  const pid_t pid = ::fork();
  if (pid == 0) {
    RunModel(title, dat);
    std::exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::fprintf(stderr, "%s: run failed (status %d)\n", title.c_str(), status);
}

}  // namespace

int main(int argc, char** argv)
{
  const int nq = argc > 1 ? std::atoi(argv[1]) : 300;
  const int nh = argc > 2 ? std::atoi(argv[2]) : 20;
  {
    const auto m = BodyMesh::Build({"Quad", 4}, nq, nq, 1, BodyMesh::Box(30.0, 30.0, 0.0));
    InChild("plane stress, " + std::to_string(nq) + " x " + std::to_string(nq) + " Quad 4", Model(m, "PlanStrs"));
  }
  {
    const auto m = BodyMesh::Build({"Hexa", 8}, nh, nh, nh, BodyMesh::Box(2.0, 2.0, 2.0));
    InChild("solid, " + std::to_string(nh) + "^3 Hexa 8", Model(m, "Tridimns"));
  }
  return 0;
}
