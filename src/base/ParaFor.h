#pragma once
// The threads of the phases around the factorisation (element matrices,
// stresses, result tables, zeroing of the matrix): one pool of worker
// threads, created on first use and kept for the run, that runs numbered
// tasks.
//
// ParaTasks(n, task) calls task(i, t) once for every i in [0, n), on the
// calling thread (t = 0) and the pool's workers (t = 1 .. ParaThreads()-1)
// together, and returns when all are done; t lets a task use work arrays
// of its thread. Tasks are taken in increasing order, each by one thread; what
// a task writes must be its own (its rows, its slice of a buffer), so that
// the result does not depend on which thread ran it nor on the thread
// count. A task must not end the process, and must not call ParaTasks
// itself (a call from inside a task runs its tasks on that thread alone).
//
// Threads: VOREL_THREADS from the environment when it is a positive
// integer, else every core the process may run on (ParaThreads); the
// processes of a distributed run that share a machine's cores, unbound,
// take an equal part of them each. With one thread everything runs on the
// calling thread and no worker is created. Under an address-space limit
// (ulimit -v) without VOREL_THREADS every task runs on the calling thread
// too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

int32_t ParaThreads();

// The threads of one process that may run on nMine cores of a machine of
// nMachine, beside nRanksHere processes of its run there (those bound to
// cores of their own keep them; the unbound share the machine).
int32_t CoreShare(int32_t nMine, int32_t nMachine, int32_t nRanksHere);

using tParaTask = std::function<void(int64_t iTask, int32_t iThrd)>;
void ParaTasks(int64_t nTasks, const tParaTask& task);

// Items 0 .. n-1 computed in parallel and taken in order: the items are
// cut into batches of nPerBatch, each batch into blocks of nPerBlck. For
// each batch, compute(i0, i1, t) runs for its blocks [i0, i1) in parallel
// (ParaTasks), then inOrder(i0, i1) runs on the calling thread for each of
// its blocks in increasing order. What compute leaves for inOrder is kept
// by the caller in slots of one batch (item i in slot i % nPerBatch), so
// the memory is bounded by the batch; inOrder may end the process (an
// error found by compute, reported in item order). beforeBatch(b0, b1),
// when given, runs on the calling thread before the batch [b0, b1) is
// computed (what must be asked in item order before an item is computed,
// kept in the batch's slots for compute and inOrder).
void ParaInOrder(int64_t n, int64_t nPerBlck, int64_t nPerBatch,
                 const std::function<void(int64_t i0, int64_t i1, int32_t iThrd)>& compute,
                 const std::function<void(int64_t i0, int64_t i1)>& inOrder,
                 const std::function<void(int64_t b0, int64_t b1)>& beforeBatch = {});

// Fills n doubles at p with +0.0, in slices on the pool's threads (each
// page is first touched by the thread that zeroes it).
void ParaZero(double* p, std::size_t n);

// An allocator whose construction without arguments leaves the value
// uninitialised, for large arrays that are filled afterwards (ParaZero):
// resize then touches no memory.
template <class T>
struct tNoInitAlloc {
  using value_type = T;
  tNoInitAlloc() = default;
  template <class U>
  tNoInitAlloc(const tNoInitAlloc<U>&) noexcept {}
  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, std::size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <class U>
  void construct(U* p) noexcept
  {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a)
  {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const tNoInitAlloc<U>&) const noexcept { return true; }
};

using tBigVect = std::vector<double, tNoInitAlloc<double>>;
