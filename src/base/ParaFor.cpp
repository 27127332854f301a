#include "base/ParaFor.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/MemAvail.h"

namespace {

int32_t CoresAvailable()
{
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return n;
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int32_t>(n) : 1;
}

// The processes of one distributed run on this machine, as the MPI launcher
// tells each of them (Open MPI, MPICH); 1 when not launched so.
int32_t LaunchedRanksHere()
{
  for (const char* name : {"OMPI_COMM_WORLD_LOCAL_SIZE", "MPI_LOCALNRANKS"})
    if (const char* env = std::getenv(name)) {
      char* end = nullptr;
      const long v = std::strtol(env, &end, 10);
      if (end != env && *end == '\0' && v > 0 && v <= 65536) return static_cast<int32_t>(v);
    }
  return 1;
}

// The pool: workers sleep on Wake until a new generation of tasks is
// posted, take task numbers from Next until none is left, and report on
// Done when they leave the generation. One generation runs at a time
// (Post holds Serial for its whole length).
class cPool {
public:
  // A worker that cannot be started (no room for its stack under an
  // address-space limit) is done without: the pool has fewer workers, and
  // with none the calling thread runs every task.
  explicit cPool(int32_t nWorkers)
  {
    Workers.reserve(static_cast<std::size_t>(std::max(nWorkers, 0)));
    for (int32_t i = 0; i < nWorkers; ++i) {
      try {
        Workers.emplace_back([this, i] { Work(i + 1); });
      } catch (const std::system_error&) {
        break;
      }
    }
  }
  bool Empty() const { return Workers.empty(); }
  void Post(int64_t nTasks, const tParaTask& task)
  {
    std::lock_guard<std::mutex> serial(Serial);
    {
      std::lock_guard<std::mutex> lk(Mx);
      pTask = &task;
      nTotl = nTasks;
      Next.store(0);
      nBusy = static_cast<int32_t>(Workers.size());
      ++iGen;
    }
    Wake.notify_all();
    Take(task, nTasks, 0);
    std::unique_lock<std::mutex> lk(Mx);
    Done.wait(lk, [this] { return nBusy == 0; });
    pTask = nullptr;
  }

  static thread_local bool fInTask;
  static thread_local int32_t iThrdNow;

private:
  void Take(const tParaTask& task, int64_t n, int32_t iThrd)
  {
    fInTask = true, iThrdNow = iThrd;
    for (int64_t i = Next.fetch_add(1); i < n; i = Next.fetch_add(1)) task(i, iThrd);
    fInTask = false;
  }

  void Work(int32_t iThrd)
  {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lk(Mx);
    for (;;) {
      Wake.wait(lk, [&] { return iGen != seen; });
      seen = iGen;
      const tParaTask* p = pTask;
      const int64_t n = nTotl;
      lk.unlock();
      Take(*p, n, iThrd);
      lk.lock();
      if (--nBusy == 0) Done.notify_one();
    }
  }

  std::vector<std::thread> Workers;
  std::mutex Serial, Mx;
  std::condition_variable Wake, Done;
  const tParaTask* pTask = nullptr;
  int64_t nTotl = 0;
  std::atomic<int64_t> Next{0};
  int32_t nBusy = 0;
  uint64_t iGen = 0;
};

thread_local bool cPool::fInTask = false;
thread_local int32_t cPool::iThrdNow = 0;

// A child made by fork (a death test, a benchmark's run) has none of the
// workers: its tasks run on its one thread.
bool fForkChild = false;

// The pool is never destroyed: its workers sleep until the process ends,
// and a forked child, which has no workers, must not join them either.
cPool* Pool()
{
  alignas(cPool) static unsigned char store[sizeof(cPool)];
  static cPool* p = [] {
    pthread_atfork(nullptr, nullptr, [] { fForkChild = true; });
    return ::new (static_cast<void*>(store)) cPool(ParaThreads() - 1);
  }();
  return p;
}

// Under an address-space limit (ulimit -v) without VOREL_THREADS the tasks
// run on the calling thread: each worker would reserve a stack and, at its
// first allocation, a heap arena of its own (some 70 MB of address space
// a thread), which the solvers' memory estimates would no longer find.
bool UnderAddressLimit()
{
  static const bool f = !std::getenv("VOREL_THREADS") && AddressSpaceRoom() != std::numeric_limits<uint64_t>::max();
  return f;
}

}  // namespace

int32_t ParaThreads()
{
  static const int32_t n = [] {
    if (const char* env = std::getenv("VOREL_THREADS")) {
      char* end = nullptr;
      const long v = std::strtol(env, &end, 10);
      if (end != env && *end == '\0' && v > 0 && v <= 4096) return static_cast<int32_t>(v);
    }
    const unsigned nMachine = std::thread::hardware_concurrency();
    return CoreShare(CoresAvailable(), nMachine > 0 ? static_cast<int32_t>(nMachine) : 1, LaunchedRanksHere());
  }();
  return n;
}

int32_t CoreShare(int32_t nMine, int32_t nMachine, int32_t nRanksHere)
{
  if (nRanksHere <= 1 || nMine < nMachine) return std::max(nMine, 1);
  return std::max(nMine / nRanksHere, 1);
}

void ParaTasks(int64_t nTasks, const tParaTask& task)
{
  if (nTasks <= 0) return;
  if (cPool::fInTask) {
    // A nested call: the tasks belong to the thread that is running one.
    for (int64_t i = 0; i < nTasks; ++i) task(i, cPool::iThrdNow);
    return;
  }
  if (nTasks == 1 || ParaThreads() == 1 || fForkChild || UnderAddressLimit()) {
    for (int64_t i = 0; i < nTasks; ++i) task(i, 0);
    return;
  }
  cPool* p = Pool();
  if (p->Empty()) {
    for (int64_t i = 0; i < nTasks; ++i) task(i, 0);
    return;
  }
  p->Post(nTasks, task);
}

void ParaInOrder(int64_t n, int64_t nPerBlck, int64_t nPerBatch,
                 const std::function<void(int64_t, int64_t, int32_t)>& compute,
                 const std::function<void(int64_t, int64_t)>& inOrder,
                 const std::function<void(int64_t, int64_t)>& beforeBatch)
{
  nPerBlck = std::max<int64_t>(1, nPerBlck);
  nPerBatch = std::max(nPerBlck, nPerBatch);
  for (int64_t b0 = 0; b0 < n; b0 += nPerBatch) {
    const int64_t b1 = std::min(n, b0 + nPerBatch);
    if (beforeBatch) beforeBatch(b0, b1);
    const int64_t nBlcks = (b1 - b0 + nPerBlck - 1) / nPerBlck;
    ParaTasks(nBlcks, [&](int64_t k, int32_t t) {
      const int64_t i0 = b0 + k * nPerBlck;
      compute(i0, std::min(b1, i0 + nPerBlck), t);
    });
    for (int64_t i0 = b0; i0 < b1; i0 += nPerBlck) inOrder(i0, std::min(b1, i0 + nPerBlck));
  }
}

void ParaZero(double* p, std::size_t n)
{
  // Slices of 4 MiB: enough to keep the threads' page faults apart, few
  // enough tasks to cost nothing.
  constexpr std::size_t nSlic = std::size_t{1} << 19;
  const int64_t nTasks = static_cast<int64_t>((n + nSlic - 1) / nSlic);
  ParaTasks(nTasks, [&](int64_t t, int32_t) {
    const std::size_t b = static_cast<std::size_t>(t) * nSlic;
    std::memset(static_cast<void*>(p + b), 0, std::min(nSlic, n - b) * sizeof(double));
  });
}
