// Drives the column-block kernels of the skyline factorisation: the shared
// job, the threads that take the blocks in increasing order, the waiting
// for columns still in work, and the choice of kernel.
#include "solver/SkylFact.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "base/IdleCores.h"
#include "base/ParaFor.h"
#include "solver/SkylPanl.h"

struct tFactJob {
  tPanlArgs Args;
  int32_t nPanls = 0;
  // Per block: number of its columns finished so far (stored after the
  // column's words; a thread that sees the count may read them).
  struct alignas(64) tCount {
    std::atomic<int32_t> n{0};
  };
  std::vector<tCount> nColmDone;
  std::vector<uint8_t> fNonFinite;
  std::vector<double> Diag;
  std::atomic<int32_t> iNextPanl{0};
  std::atomic<int32_t> nSleepers{0};
  // First failing column (in column order) and what it reports.
  std::atomic<int32_t> iErrColm{INT32_MAX};
  std::mutex ErrMutex;
  tFactRslt Err;
  // Progress: operations of every block (counted only for a hook).
  std::vector<int64_t> nPanlOps;
  std::atomic<int64_t> nOpsDone{0};
  int64_t nOpsTotl = 0;

  tFactJob(double* a, const int32_t* D, int32_t nEq, bool fChckPstv)
      : nPanls((nEq + nPanlColm - 1) / nPanlColm), nColmDone(static_cast<size_t>(nPanls)),
        fNonFinite(static_cast<size_t>(nEq), 0), Diag(static_cast<size_t>(nEq), 0.0)
  {
    Args = {a, D, nEq, fChckPstv, fNonFinite.data(), Diag.data(), this};
  }
};

namespace {

constexpr int32_t nAbandoned = INT32_MAX;  // a block's count after it was abandoned
constexpr int64_t nOpsOneThread = 4000000;  // below this many operations one thread is faster
constexpr int32_t nPipeBlcks = 4;            // blocks of column height per thread (FactProfileThreads)

// Height of column j.
inline int32_t Hght(const int32_t* D, int32_t j) { return D[j + 1] - D[j] - 1; }

// Multiply-add operations of every block: the reductions over the overlaps
// and the divisions.
void CountPanelOps(tFactJob& job)
{
  const int32_t* D = job.Args.DiagAddr;
  job.nPanlOps.assign(job.nPanls, 0);
  for (int32_t j = 0; j < job.Args.nEquations; ++j) {
    const int32_t hj = Hght(D, j);
    const int32_t mj = j - hj;
    int64_t ops = hj;
    for (int32_t i = mj + 1; i < j; ++i) ops += std::max(0, std::min(i - mj, Hght(D, i)));
    job.nPanlOps[j / nPanlColm] += ops;
  }
  job.nOpsTotl = 0;
  for (int64_t n : job.nPanlOps) job.nOpsTotl += n;
}

void Worker(tFactJob& job, tPanlKern kern, const tFactCtrl* pCtrl, double* panl)
{
  for (;;) {
    const int32_t p = job.iNextPanl.fetch_add(1);
    if (p >= job.nPanls || int64_t{p} * nPanlColm >= job.iErrColm.load()) break;
    if (!kern(job.Args, p, panl)) {
      // Nothing of this block will come any more: let its waiters go.
      job.nColmDone[p].n.store(nAbandoned);
      job.nColmDone[p].n.notify_all();
      break;
    }
    if (!job.nPanlOps.empty()) {
      job.nOpsDone += job.nPanlOps[p];
      if (pCtrl) pCtrl->Progress(pCtrl->pProgressCtx, job.nOpsDone.load(), job.nOpsTotl);
    }
  }
}

}  // namespace

int64_t PanelWords(const tPanlArgs& args, int32_t p)
{
  const int32_t j0 = p * nPanlColm;
  const int32_t nG = std::min(nPanlColm, args.nEquations - j0);
  int32_t mMin = j0;
  for (int32_t j = j0; j < j0 + nG; ++j) mMin = std::min(mMin, j - Hght(args.DiagAddr, j));
  return (int64_t{j0} + nPanlColm - mMin) * nPanlColm + 4;
}

void FactFail(tFactJob& job, int32_t iColm, int32_t iEqun, double diag, int32_t code)
{
  std::lock_guard<std::mutex> lock(job.ErrMutex);
  if (iColm < job.iErrColm.load()) {
    job.Err = {code, iEqun, diag};
    job.iErrColm.store(iColm);
  }
}

int32_t FactWaitColumn(tFactJob& job, int32_t i)
{
  const int32_t q = i / nPanlColm;
  const int32_t need = i - q * nPanlColm + 1;
  std::atomic<int32_t>& done = job.nColmDone[q].n;
  int32_t v = done.load(std::memory_order_acquire);
  for (int32_t spin = 0; v < need && spin < 256; ++spin) {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
    v = done.load(std::memory_order_acquire);
  }
  if (v < need) {
    job.nSleepers.fetch_add(1);
    while ((v = done.load()) < need) done.wait(v);
    job.nSleepers.fetch_sub(1);
  }
  if (v == nAbandoned) return -1;
  return q * nPanlColm + v;
}

void FactPublish(tFactJob& job, int32_t p, int32_t n)
{
  job.nColmDone[p].n.store(n);
  if (job.nSleepers.load() > 0) job.nColmDone[p].n.notify_all();
}

int32_t FactDefaultThreads() { return ParaThreads(); }

int32_t FactMaxmThreads(int32_t nMaxm)
{
  const int32_t n = nMaxm > 0 ? nMaxm : FactDefaultThreads();
  if (std::getenv("VOREL_THREADS")) return n;
  const int32_t nCores = FactDefaultThreads();
  return std::min(n, IdleCores(nCores, 1, nCores));
}

int32_t FactProfileThreads(const int32_t* DiagAddr, int32_t nEquations, int32_t nMaxm)
{
  if (nEquations <= 0) return 1;
  // A block needs the blocks within one column height before it, the last
  // of them finished: the threads form a pipeline about hRms / 24 blocks
  // long, in which each thread waits for the one ahead. Beyond about a
  // quarter of that length the waits outgrow the work (and one thread that
  // loses its core stops all those behind it).
  double sumHH = 0.0;
  for (int32_t j = 0; j < nEquations; ++j) sumHH += double(Hght(DiagAddr, j)) * Hght(DiagAddr, j);
  if (sumHH / 2 < nOpsOneThread) return 1;
  const double hRms = std::sqrt(sumHH / nEquations);
  return std::max(1, std::min(nMaxm, static_cast<int32_t>(hRms / (nPipeBlcks * nPanlColm))));
}

bool FactHasAvx2()
{
#ifdef VOREL_HAVE_AVX2
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

tFactRslt FactorSkylineCtrl(double* SkylMatx, const int32_t* DiagAddr, int32_t nEquations, bool fChckPstv,
                            const tFactCtrl& ctrl)
{
  if (nEquations <= 0) return {};
  tFactJob job(SkylMatx, DiagAddr, nEquations, fChckPstv);

  tPanlKern kern = FactorPanelBase;
#ifdef VOREL_HAVE_AVX2
  if (ctrl.Kern != tFactKern::Base && FactHasAvx2()) kern = FactorPanelAvx2;
#endif

  int32_t nThreads = ctrl.nThreads > 0 ? ctrl.nThreads
                                        : FactProfileThreads(DiagAddr, nEquations, FactMaxmThreads(ctrl.nMaxmThreads));
  nThreads = std::max(1, std::min(nThreads, job.nPanls));

  if (ctrl.Progress) CountPanelOps(job);
  const tFactCtrl* pCtrl = ctrl.Progress ? &ctrl : nullptr;
  // Every allocation happens here, on the calling thread, where a failure
  // reaches the caller; a thread that cannot be started is done without.
  int64_t nWord = 0;
  for (int32_t p = 0; p < job.nPanls; ++p) nWord = std::max(nWord, PanelWords(job.Args, p));
  std::vector<std::vector<double>> panls(static_cast<size_t>(nThreads));
  for (auto& panl : panls) panl.resize(static_cast<size_t>(nWord));
  std::vector<std::thread> threads;
  try {
    for (int32_t t = 1; t < nThreads; ++t) threads.emplace_back(Worker, std::ref(job), kern, nullptr, panls[t].data());
  } catch (const std::system_error&) {
  }
  Worker(job, kern, pCtrl, panls[0].data());
  for (std::thread& th : threads) th.join();

  if (job.iErrColm.load() != INT32_MAX) return job.Err;
  if (pCtrl) pCtrl->Progress(pCtrl->pProgressCtx, job.nOpsTotl, job.nOpsTotl);
  return {};
}
