#include "solver/MumpsSolve.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "base/ErrorExit.h"
#include "base/ParlRun.h"

uint64_t MachineMemAvailable()
{
  std::ifstream f("/proc/meminfo");
  std::string key;
  uint64_t kB = 0;
  std::string unit;
  while (f >> key >> kB >> unit)
    if (key == "MemAvailable:") return kB * 1024;
  return 0;
}

#ifdef VOREL_HAVE_MUMPS
#include <mpi.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <algorithm>

#include <dmumps_c.h>

#include "solver/SkylFact.h"

static_assert(sizeof(MUMPS_INT) == sizeof(int32_t), "the entries are handed over as 32-bit indices");

namespace {

// MUMPS is loaded when a distributed run first needs it, not when the
// program starts: its libraries bring the system BLAS, which would
// otherwise be loaded in every run and take the place of the threaded
// BLAS that the sparse solver loads for CHOLMOD. Loaded apart (local
// symbols), it keeps its BLAS to itself.
using tDmumps = void (*)(DMUMPS_STRUC_C*);
struct tMumpsLib {
  void* h = nullptr;
  tDmumps Run = nullptr;
};

const tMumpsLib& MumpsLib()
{
  static const tMumpsLib lib = [] {
    tMumpsLib l;
    l.h = dlopen(VOREL_DMUMPS_PATH, RTLD_NOW | RTLD_LOCAL);
    if (l.h) l.Run = reinterpret_cast<tDmumps>(dlsym(l.h, "dmumps_c"));
    return l;
  }();
  return lib;
}

// MUMPS's dense kernels run in the BLAS. A threaded BLAS (OpenBLAS built
// with threads) would start as many threads as cores in every rank; the
// ranks of one machine share its cores instead: VOREL_THREADS divided by
// the ranks there, else the rank's share of the cores its pool has too.
void ShareBlasThreads()
{
  using tSetThreads = void (*)(int);
  void* f = dlsym(MumpsLib().h, "openblas_set_num_threads");
  if (!f) return;
  const double nRanksHere = ParlSumOnMachine(1.0);
  const int n = std::getenv("VOREL_THREADS")
                    ? std::max(1, static_cast<int>(FactDefaultThreads() / std::max(1.0, nRanksHere)))
                    : std::max(1, static_cast<int>(FactDefaultThreads()));
  reinterpret_cast<tSetThreads>(f)(n);
}

// MUMPS's control and information arrays are numbered from 1.
#define ICNTL(k) icntl[(k) - 1]
#define INFO(k) info[(k) - 1]
#define INFOG(k) infog[(k) - 1]

constexpr int JobInit = -1, JobEnd = -2, JobAnalyse = 1, JobFactor = 2, JobSolve = 3;
constexpr int UseCommWorld = -987654;  // MUMPS's code for MPI_COMM_WORLD

// One MUMPS instance on all ranks; ends it (and frees what MUMPS holds)
// when it goes out of scope.
struct tMumps {
  DMUMPS_STRUC_C m;
  tMumps()
  {
    std::memset(&m, 0, sizeof m);
    m.comm_fortran = UseCommWorld;
    m.par = 1;  // rank 0 works too
    m.sym = 2;  // symmetric, not necessarily positive definite
    Call(JobInit);
    // MUMPS writes nothing; failures are reported here.
    m.ICNTL(1) = -1;
    m.ICNTL(2) = -1;
    m.ICNTL(3) = -1;
    m.ICNTL(4) = 0;
  }
  ~tMumps() { Call(JobEnd); }
  tMumps(const tMumps&) = delete;
  tMumps& operator=(const tMumps&) = delete;
  void Call(int job)
  {
    m.job = job;
    MumpsLib().Run(&m);
  }
};

[[noreturn]] void MumpsFailed(const tMumps& s, const char* phase)
{
  if (ParlMain()) {
    std::cout << "\nERROR: the distributed solver failed in the " << phase << " (MUMPS error " << s.m.INFOG(1)
              << ", " << s.m.INFOG(2) << ")." << std::endl;
    ErrorExit(ExitCode::NotAvailable);
  }
  ExitDirect(ExitCode::NotAvailable);
}

constexpr int OutOfMemory[] = {-8, -9, -13, -14, -15, -17, -19, -20};

bool IsMemoryFailure(int code)
{
  for (int c : OutOfMemory)
    if (c == code) return true;
  return false;
}

// What an address-space limit (ulimit -v) leaves this process, in bytes;
// a negative value when there is no limit.
double AddressSpaceLeft()
{
  rlimit lim{};
  if (getrlimit(RLIMIT_AS, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY) return -1.0;
  std::ifstream f("/proc/self/status");
  std::string key;
  double kB = 0.0;
  for (std::string line; std::getline(f, line);)
    if (line.rfind("VmSize:", 0) == 0) kB = std::strtod(line.c_str() + 7, nullptr);
  return std::max(0.0, static_cast<double>(lim.rlim_cur) - 1024.0 * kB);
}

// Work space of the dense kernels (OpenBLAS takes a buffer of about 128 MB
// at its first call) besides MUMPS's own estimate, for a process whose
// address space is limited: OpenBLAS retries a buffer it cannot have
// without end.
constexpr double nBlasBytes = 256e6;

// MUMPS's estimate of the memory of the factorisation (million bytes per
// rank, INFO(15)) against what each machine has available, since the
// ranks of one machine share its memory, and against what an address-space
// limit leaves each rank. Rank 0 writes the case that is shortest.
void CheckMemory(const tMumps& s)
{
  const double need = 1e6 * static_cast<double>(s.m.INFO(15));
  const double needOnMachine = ParlSumOnMachine(need);
  const double avail = static_cast<double>(MachineMemAvailable());
  const double left = AddressSpaceLeft();
  // {shortfall, need, available, 1 for the machine or 2 for the limit}
  double figs[4] = {-1e300, 0.0, 0.0, 0.0};
  if (avail > 0.0) figs[0] = needOnMachine - avail, figs[1] = needOnMachine, figs[2] = avail, figs[3] = 1.0;
  if (left >= 0.0 && need + nBlasBytes - left > figs[0])
    figs[0] = need + nBlasBytes - left, figs[1] = need + nBlasBytes, figs[2] = left, figs[3] = 2.0;
  double mine[2] = {figs[0], static_cast<double>(ParlRank())};
  double worst[2] = {0.0, 0.0};
  MPI_Allreduce(mine, worst, 1, MPI_2DOUBLE_PRECISION, MPI_MAXLOC, MPI_COMM_WORLD);
  if (worst[0] <= 0.0) return;
  MPI_Bcast(figs, 4, MPI_DOUBLE, static_cast<int>(worst[1]), MPI_COMM_WORLD);
  if (ParlMain()) {
    std::cout << "\nERROR: not enough memory for the distributed factorisation: ";
    if (figs[3] == 1.0)
      std::cout << "the ranks of one machine need an estimated " << static_cast<uint64_t>(figs[1])
                << " bytes, and it has " << static_cast<uint64_t>(figs[2]) << " bytes available." << std::endl;
    else
      std::cout << "rank " << static_cast<int>(worst[1]) << " needs an estimated " << static_cast<uint64_t>(figs[1])
                << " bytes, and its address-space limit leaves " << static_cast<uint64_t>(figs[2]) << " bytes."
                << std::endl;
    std::cerr << "hint: run more ranks on more machines (mpirun --hostfile), or fewer ranks on this one.\n";
    ErrorExit(ExitCode::NotAvailable);
  }
  ExitDirect(ExitCode::NotAvailable);
}

}  // namespace

bool MumpsSolverAvailable() { return MumpsLib().Run != nullptr; }

tFactRslt SolveMumps(int32_t nEquations, tDstrEntries& mine, std::vector<double>& LoadVecs, int32_t nLoads)
{
  if (nEquations <= 0) return {};
  if (!MumpsSolverAvailable()) {
    std::cout << "\nERROR: the distributed solver is not available: " << VOREL_DMUMPS_PATH << " cannot be loaded."
              << std::endl;
    ErrorExit(ExitCode::NotAvailable);
  }
  ShareBlasThreads();
  tMumps s;
  s.m.n = nEquations;
  s.m.ICNTL(5) = 0;    // assembled matrix
  s.m.ICNTL(18) = 3;   // distributed by the ranks, structure and values
  s.m.ICNTL(24) = 1;   // detect zero pivots (a mechanism) and name them
  s.m.nnz_loc = static_cast<MUMPS_INT8>(mine.Vals.size());
  s.m.irn_loc = mine.Rows.data();
  s.m.jcn_loc = mine.Cols.data();
  s.m.a_loc = mine.Vals.data();

  s.Call(JobAnalyse);
  if (s.m.INFOG(1) < 0) MumpsFailed(s, "analysis");
  CheckMemory(s);

  s.Call(JobFactor);
  // Delayed pivots can take more work space than the analysis foresaw:
  // once more with twice the margin.
  if (s.m.INFOG(1) == -9 || s.m.INFOG(1) == -8) {
    s.m.ICNTL(14) = 2 * (s.m.ICNTL(14) > 0 ? s.m.ICNTL(14) : 20) + 20;
    s.Call(JobFactor);
  }
  if (s.m.INFOG(1) < 0) {
    if (IsMemoryFailure(s.m.INFOG(1)) && ParlMain()) {
      std::cout << "\nERROR: the distributed solver ran out of memory (MUMPS error " << s.m.INFOG(1) << ")."
                << std::endl;
      ErrorExit(ExitCode::NotAvailable);
    }
    MumpsFailed(s, "factorisation");
  }
  // The entries are MUMPS's own now.
  mine = tDstrEntries{};
  if (s.m.INFOG(28) > 0) {
    // A zero pivot: the first equation that MUMPS found singular.
    int32_t iEqun = 0;
    if (ParlMain() && s.m.pivnul_list) iEqun = s.m.pivnul_list[0] - 1;
    return {ExitCode::ZeroPivot, iEqun, 0.0};
  }

  if (nLoads <= 0) return {};
  if (ParlMain()) {
    s.m.rhs = LoadVecs.data();
    s.m.nrhs = nLoads;
    s.m.lrhs = nEquations;
  }
  s.Call(JobSolve);
  if (s.m.INFOG(1) < 0) MumpsFailed(s, "solution");
  return {};
}

#else

bool MumpsSolverAvailable() { return false; }

tFactRslt SolveMumps(int32_t, tDstrEntries&, std::vector<double>&, int32_t)
{
  std::cout << "\nERROR: the distributed solver is not available in this build." << std::endl;
  ErrorExit(ExitCode::NotAvailable);
}

#endif
