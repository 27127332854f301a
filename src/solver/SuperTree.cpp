#include "solver/SuperTree.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>
#include <functional>
#include <queue>
#include <utility>

namespace {

// Subtrees are split until the largest holds at most this part of the
// work per thread: with the largest first, no thread then ends much after
// the others, and the supernodes left above them are few and large (their
// tiles are shared among the threads). 2 to 4 were best on hexa 8, 30^3;
// 8 and 16 left too many small fronts above.
constexpr double nSplitPerThrd = 4.0;

// The edge of the tiles of a front: large enough for the BLAS to run at
// its speed on one thread, small enough to give the threads of a large
// front many tiles.
constexpr int nTile = 256;

// Blocks from this size on are mapped by themselves.
constexpr std::size_t nMapBytes = std::size_t{4} << 20;

// Runs fn(k) for k in [0, n) on up to nPar threads of the pool, each
// making its BLAS calls on its own.
void Tiles(int64_t n, int32_t nPar, const tDensBlas& blas, const std::function<void(int64_t)>& fn)
{
  if (n <= 1 || nPar <= 1) {
    for (int64_t k = 0; k < n; ++k) fn(k);
    return;
  }
  std::atomic<int64_t> next{0};
  ParaTasks(std::min<int64_t>(n, nPar), [&](int64_t, int32_t) {
    if (blas.SetMineThreads) blas.SetMineThreads(1);
    for (int64_t k = next++; k < n; k = next++) fn(k);
  });
}

// The row cuts of a front of nRow rows whose first nCol are its columns:
// tiles of nTile rows from the top and again from row nCol.
std::vector<int> Cuts(int nCol, int nRow)
{
  std::vector<int> c;
  for (int r = 0; r < nCol; r += nTile) c.push_back(r);
  for (int r = nCol; r < nRow; r += nTile) c.push_back(r);
  c.push_back(nRow);
  return c;
}

// The Cholesky factor of the nRow x nCol panel P (column-major, its top
// nCol x nCol block the diagonal block, lower triangle): right-looking by
// blocks of columns. Returns 0, or the column (from 1) whose pivot was not
// positive, or a negative value on a fault of the arguments.
int FactorPanel(double* P, int nRow, int nCol, const std::vector<int>& cut, const tDensBlas& blas, int32_t nPar)
{
  const auto ld = static_cast<std::size_t>(nRow);
  const auto at = [&](int r, int c) { return P + static_cast<std::size_t>(r) + ld * static_cast<std::size_t>(c); };
  const int nCB = static_cast<int>((nCol + nTile - 1) / nTile);
  const int nCh = static_cast<int>(cut.size()) - 1;
  const double one = 1.0, minusOne = -1.0;
  std::vector<std::pair<int, int>> upd;
  for (int J = 0; J < nCB; ++J) {
    const int j0 = cut[static_cast<std::size_t>(J)];
    const int jb = cut[static_cast<std::size_t>(J) + 1] - j0;
    int info = 0;
    blas.potrf("L", &jb, at(j0, j0), &nRow, &info);
    if (info != 0) return info > 0 ? j0 + info : info;
    Tiles(nCh - J - 1, nPar, blas, [&](int64_t k) {
      const auto I = static_cast<std::size_t>(J + 1 + k);
      const int rb = cut[I + 1] - cut[I];
      blas.trsm("R", "L", "T", "N", &rb, &jb, &one, at(j0, j0), &nRow, at(cut[I], j0), &nRow);
    });
    upd.clear();
    for (int K = J + 1; K < nCB; ++K)
      for (int I = K; I < nCh; ++I) upd.emplace_back(I, K);
    Tiles(static_cast<int64_t>(upd.size()), nPar, blas, [&](int64_t t) {
      const auto [I, K] = upd[static_cast<std::size_t>(t)];
      const int r0 = cut[static_cast<std::size_t>(I)], rb = cut[static_cast<std::size_t>(I) + 1] - r0;
      const int c0 = cut[static_cast<std::size_t>(K)], cb = cut[static_cast<std::size_t>(K) + 1] - c0;
      if (I == K)
        blas.syrk("L", "N", &cb, &jb, &minusOne, at(c0, j0), &nRow, &one, at(c0, c0), &nRow);
      else
        blas.gemm("N", "T", &rb, &cb, &jb, &minusOne, at(r0, j0), &nRow, at(c0, j0), &nRow, &one, at(r0, c0), &nRow);
    });
  }
  return 0;
}

// A contribution block of m rows is kept by blocks of nTile columns, each
// block from the top row of its first column down (column-major, leading
// dimension m less that row): the lower triangle and the diagonal tiles,
// half of the square.
std::size_t BlckSize(int m)
{
  const auto K = static_cast<std::size_t>((m + nTile - 1) / nTile) - 1;  // the last block
  const std::size_t mm = static_cast<std::size_t>(m), t = nTile, r0 = K * t;
  return t * mm * K - t * t * K * (K - 1) / 2 + (mm - r0) * (mm - r0);
}

// Column j of a block of m rows: element (i, j), i >= j, at [i]; ld the
// leading dimension of its block of columns.
double* BlckCol(double* C, int m, int j, int* ld = nullptr)
{
  const auto K = static_cast<std::size_t>(j / nTile);
  const std::size_t mm = static_cast<std::size_t>(m), t = nTile, r0 = K * t;
  if (ld) *ld = m - static_cast<int>(r0);
  return C + (t * mm * K - t * t * K * (K - 1) / 2) + (static_cast<std::size_t>(j) - r0) * (mm - r0) - r0;
}

// C = -L21 L21' (lower triangle, BlckSize), L21 the m x nCol rows of the
// panel below its diagonal block, by tiles.
void UpdateContrib(const double* L21, int nRow, int m, int nCol, double* C, const tDensBlas& blas, int32_t nPar)
{
  std::vector<int> cut;
  for (int r = 0; r < m; r += nTile) cut.push_back(r);
  cut.push_back(m);
  const int nCh = static_cast<int>(cut.size()) - 1;
  std::vector<std::pair<int, int>> tiles;
  for (int K = 0; K < nCh; ++K)
    for (int I = K; I < nCh; ++I) tiles.emplace_back(I, K);
  const double minusOne = -1.0, zero = 0.0;
  Tiles(static_cast<int64_t>(tiles.size()), nPar, blas, [&](int64_t t) {
    const auto [I, K] = tiles[static_cast<std::size_t>(t)];
    const int r0 = cut[static_cast<std::size_t>(I)], rb = cut[static_cast<std::size_t>(I) + 1] - r0;
    const int c0 = cut[static_cast<std::size_t>(K)], cb = cut[static_cast<std::size_t>(K) + 1] - c0;
    int ld = 0;
    double* dest = BlckCol(C, m, c0, &ld) + r0;
    if (I == K)
      blas.syrk("L", "N", &cb, &nCol, &minusOne, L21 + c0, &nRow, &zero, dest, &ld);
    else
      blas.gemm("N", "T", &rb, &cb, &nCol, &minusOne, L21 + r0, &nRow, L21 + c0, &nRow, &zero, dest, &ld);
  });
}

}  // namespace

cSuperTree::tBlck::tBlck(std::size_t n)
{
  if (n * sizeof(double) < nMapBytes) {
    Small.resize(n);
    p = Small.data();
    return;
  }
  void* q = mmap(nullptr, n * sizeof(double), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (q == MAP_FAILED) throw std::bad_alloc();
  p = static_cast<double*>(q);
  nBytes = n * sizeof(double);
#ifdef MADV_HUGEPAGE
  // Huge pages where the system gives them on request: a block is touched
  // first by the threads of a large front at once, and a fault per 4 KiB
  // page held them up (5 to 10 % of the run on hexa 8, 30^3).
  constexpr std::uintptr_t nHuge = std::uintptr_t{2} << 20;
  const auto lo = (reinterpret_cast<std::uintptr_t>(q) + nHuge - 1) & ~(nHuge - 1);
  const auto hi = (reinterpret_cast<std::uintptr_t>(q) + nBytes) & ~(nHuge - 1);
  if (hi > lo) madvise(reinterpret_cast<void*>(lo), hi - lo, MADV_HUGEPAGE);
#endif
}

cSuperTree::tBlck::~tBlck()
{
  if (nBytes > 0) munmap(p, nBytes);
}

cSuperTree::tBlck::tBlck(tBlck&& o) noexcept : p(o.p), nBytes(o.nBytes), Small(std::move(o.Small))
{
  o.p = nullptr, o.nBytes = 0;
}

cSuperTree::tBlck& cSuperTree::tBlck::operator=(tBlck&& o) noexcept
{
  if (this != &o) {
    if (nBytes > 0) munmap(p, nBytes);
    p = o.p, nBytes = o.nBytes, Small = std::move(o.Small);
    o.p = nullptr, o.nBytes = 0;
  }
  return *this;
}

cSuperTree::cSuperTree(const tSuperStru& l, int32_t nThrdsAsked) : L(l), nThrds(std::max(nThrdsAsked, 1))
{
  const int64_t ns = L.nSuper;
  const int64_t n = L.n;
  if (ns <= 0 || n <= 0 || L.Super[0] != 0 || L.Super[ns] != n) {
    fValid = ns == 0 && n == 0;
    return;
  }
  Parent.assign(static_cast<std::size_t>(ns), -1);
  std::vector<int64_t> SuperOf(static_cast<std::size_t>(n));
  for (int64_t s = 0; s < ns; ++s)
    for (int64_t k = L.Super[s]; k < L.Super[s + 1]; ++k) SuperOf[static_cast<std::size_t>(k)] = s;

  std::vector<double> Work(static_cast<std::size_t>(ns));
  std::vector<uint64_t> CBytes(static_cast<std::size_t>(ns));
  int64_t nMaxRows = 0;
  for (int64_t s = 0; s < ns; ++s) {
    const int64_t nCol = L.Super[s + 1] - L.Super[s], nRow = L.Pi[s + 1] - L.Pi[s];
    if (nCol <= 0 || nRow < nCol || nRow > INT_MAX || L.Px[s + 1] - L.Px[s] < nRow * nCol) {
      fValid = false;
      return;
    }
    for (int64_t k = 0; k < nCol; ++k)
      if (L.S[L.Pi[s] + k] != L.Super[s] + k) fValid = false;
    for (int64_t i = L.Pi[s] + 1; i < L.Pi[s + 1]; ++i)
      if (L.S[i] <= L.S[i - 1] || L.S[i] >= n) fValid = false;
    if (!fValid) return;
    const int64_t m = nRow - nCol;
    if (m > 0) Parent[static_cast<std::size_t>(s)] = SuperOf[static_cast<std::size_t>(L.S[L.Pi[s] + nCol])];
    nMaxRows = std::max(nMaxRows, nRow);
    const double c = static_cast<double>(nCol), r = static_cast<double>(m);
    Work[static_cast<std::size_t>(s)] = c * c * c / 3.0 + r * c * c + r * r * c;
    CBytes[static_cast<std::size_t>(s)] = m > 0 ? BlckSize(static_cast<int>(m)) * sizeof(double) : 0;
  }

  // Children in increasing order; the subtree of s must be the range
  // First[s] .. s (a postorder).
  KidStart.assign(static_cast<std::size_t>(ns) + 1, 0);
  for (int64_t s = 0; s < ns; ++s)
    if (const int64_t p = Parent[static_cast<std::size_t>(s)]; p >= 0) {
      if (p <= s) {
        fValid = false;
        return;
      }
      ++KidStart[static_cast<std::size_t>(p) + 1];
    }
  for (int64_t s = 0; s < ns; ++s) KidStart[static_cast<std::size_t>(s) + 1] += KidStart[static_cast<std::size_t>(s)];
  Kids.resize(static_cast<std::size_t>(KidStart.back()));
  {
    std::vector<int64_t> at(KidStart.begin(), KidStart.end() - 1);
    for (int64_t s = 0; s < ns; ++s)
      if (const int64_t p = Parent[static_cast<std::size_t>(s)]; p >= 0) Kids[static_cast<std::size_t>(at[static_cast<std::size_t>(p)]++)] = s;
  }
  First.resize(static_cast<std::size_t>(ns));
  std::vector<int64_t> nIn(static_cast<std::size_t>(ns), 1);
  std::vector<double> SubWork = Work;
  for (int64_t s = 0; s < ns; ++s) {
    const auto us = static_cast<std::size_t>(s);
    First[us] = s;
    for (int64_t k = KidStart[us]; k < KidStart[us + 1]; ++k) {
      const auto c = static_cast<std::size_t>(Kids[static_cast<std::size_t>(k)]);
      First[us] = std::min(First[us], First[c]);
      nIn[us] += nIn[c];
      SubWork[us] += SubWork[c];
    }
    if (s - First[us] + 1 != nIn[us]) {
      fValid = false;
      return;
    }
  }
  // A child's rows below its columns are rows of its parent.
  {
    std::vector<int64_t> Mark(static_cast<std::size_t>(n), -1);
    for (int64_t p = 0; p < ns; ++p) {
      const auto up = static_cast<std::size_t>(p);
      if (KidStart[up] == KidStart[up + 1]) continue;
      for (int64_t i = L.Pi[p]; i < L.Pi[p + 1]; ++i) Mark[static_cast<std::size_t>(L.S[i])] = p;
      for (int64_t k = KidStart[up]; k < KidStart[up + 1]; ++k) {
        const int64_t c = Kids[static_cast<std::size_t>(k)];
        const int64_t nCol = L.Super[c + 1] - L.Super[c];
        for (int64_t i = L.Pi[c] + nCol; i < L.Pi[c + 1]; ++i)
          if (Mark[static_cast<std::size_t>(L.S[i])] != p) {
            fValid = false;
            return;
          }
      }
    }
  }

  // The schedule: from the roots down, the heaviest subtree is split
  // (its root goes to the top) until none holds more than its share.
  double nTotl = 0.0;
  using tItem = std::pair<double, int64_t>;
  std::priority_queue<tItem> Heap;
  for (int64_t s = 0; s < ns; ++s)
    if (Parent[static_cast<std::size_t>(s)] < 0) {
      Heap.push({SubWork[static_cast<std::size_t>(s)], -s});
      nTotl += SubWork[static_cast<std::size_t>(s)];
    }
  if (nThrds > 1) {
    const double nShare = nTotl / (nSplitPerThrd * nThrds);
    while (!Heap.empty()) {
      const auto [w, ms] = Heap.top();
      const auto s = static_cast<std::size_t>(-ms);
      if (w <= nShare || KidStart[s] == KidStart[s + 1]) break;
      Heap.pop();
      Top.push_back(-ms);
      for (int64_t k = KidStart[s]; k < KidStart[s + 1]; ++k) {
        const int64_t c = Kids[static_cast<std::size_t>(k)];
        Heap.push({SubWork[static_cast<std::size_t>(c)], -c});
      }
    }
  }
  for (; !Heap.empty(); Heap.pop()) Subt.push_back(-Heap.top().second);  // largest first, then by number
  std::sort(Top.begin(), Top.end());

  // The largest live contribution storage: up to nThrds subtrees at their
  // peak beside the waiting blocks of every finished subtree, then the
  // top in its order with all of those waiting.
  std::vector<uint64_t> Peak;
  uint64_t nRoots = 0;
  for (const int64_t r : Subt) {
    uint64_t live = 0, peak = 0;
    for (int64_t s = First[static_cast<std::size_t>(r)]; s <= r; ++s) {
      const auto us = static_cast<std::size_t>(s);
      live += CBytes[us];
      peak = std::max(peak, live);
      for (int64_t k = KidStart[us]; k < KidStart[us + 1]; ++k) live -= CBytes[static_cast<std::size_t>(Kids[static_cast<std::size_t>(k)])];
    }
    Peak.push_back(peak);
    nRoots += CBytes[static_cast<std::size_t>(r)];
  }
  std::sort(Peak.begin(), Peak.end(), std::greater<>());
  uint64_t nSide = nRoots;
  for (std::size_t k = 0; k < Peak.size() && k < static_cast<std::size_t>(nThrds); ++k) nSide += Peak[k];
  uint64_t live = nRoots, nTop = nRoots;
  for (const int64_t s : Top) {
    const auto us = static_cast<std::size_t>(s);
    live += CBytes[us];
    nTop = std::max(nTop, live);
    for (int64_t k = KidStart[us]; k < KidStart[us + 1]; ++k) live -= CBytes[static_cast<std::size_t>(Kids[static_cast<std::size_t>(k)])];
  }
  nWorkBytes = std::max(nSide, nTop) +
               static_cast<uint64_t>(nThrds) * (static_cast<uint64_t>(n) + static_cast<uint64_t>(nMaxRows)) * sizeof(int32_t) +
               static_cast<uint64_t>(ns) * sizeof(tBlck);
}

int64_t cSuperTree::Factor(const tLowrMatx& A, double* Lx, const tDensBlas& blas)
{
  if (!fValid || !blas.Complete() || A.n != L.n) return nFail;
  iFail = -1;
  std::vector<tWork> work(static_cast<std::size_t>(nThrds));
  std::atomic<std::size_t> next{0};
  // Each task takes the next subtree, the largest first, until none is left.
  const auto subtrees = [&](int64_t iTask, int32_t) {
    tWork& w = work[static_cast<std::size_t>(iTask)];
    if (blas.SetMineThreads) blas.SetMineThreads(1);
    try {
      for (std::size_t k = next++; k < Subt.size(); k = next++) {
        const int64_t r = Subt[k];
        for (int64_t s = First[static_cast<std::size_t>(r)]; s <= r; ++s)
          if (iFail.load(std::memory_order_relaxed) != -1 || !Front(s, A, Lx, blas, w, 1)) return;
      }
    } catch (const std::bad_alloc&) {
      iFail = nNoMemory;
    }
  };
  // Every BLAS call runs on the thread that makes it.
  if (blas.SetThreads) blas.SetThreads(1);
  Contrib.resize(static_cast<std::size_t>(L.nSuper));
  if (nThrds == 1)
    subtrees(0, 0);
  else
    ParaTasks(nThrds, subtrees);
  try {
    for (std::size_t k = 0; k < Top.size() && iFail == -1; ++k) Front(Top[k], A, Lx, blas, work[0], nThrds);
  } catch (const std::bad_alloc&) {
    iFail = nNoMemory;
  }
  std::vector<tBlck>().swap(Contrib);
  return iFail;
}

// The front of supernode s: the entries of A and the children's blocks
// into its columns, their factor, and its own contribution block (with the
// rest of the children's) for its parent. False when it fails (iFail set).
bool cSuperTree::Front(int64_t s, const tLowrMatx& A, double* Lx, const tDensBlas& blas, tWork& w, int32_t nPar)
{
  const int64_t k1 = L.Super[s];
  const int nCol = static_cast<int>(L.Super[s + 1] - k1);
  const int nRow = static_cast<int>(L.Pi[s + 1] - L.Pi[s]);
  const int m = nRow - nCol;
  const int64_t* rows = L.S + L.Pi[s];
  double* panel = Lx + L.Px[s];
  const auto ld = static_cast<std::size_t>(nRow);
  if (w.Map.empty()) w.Map.assign(static_cast<std::size_t>(L.n), -1);
  for (int i = 0; i < nRow; ++i) w.Map[static_cast<std::size_t>(rows[i])] = i;

  // The columns of A, by blocks of columns on the threads.
  std::atomic<bool> fOutside{false};
  const int nCB = (nCol + 63) / 64;
  Tiles(nCB, nPar, blas, [&](int64_t b) {
    for (int j = static_cast<int>(b) * 64; j < std::min(nCol, static_cast<int>(b) * 64 + 64); ++j) {
      double* col = panel + ld * static_cast<std::size_t>(j);
      std::fill(col, col + ld, 0.0);
      const auto k = static_cast<std::size_t>(k1 + j);
      for (int64_t p = A.Ap[k]; p < A.Ap[k + 1]; ++p) {
        const int32_t li = w.Map[static_cast<std::size_t>(A.Ai[static_cast<std::size_t>(p)])];
        if (li < j) {  // outside the structure: not the analysis of this matrix
          fOutside = true;
          return;
        }
        col[li] += A.Ax[static_cast<std::size_t>(p)];
      }
    }
  });
  if (fOutside) {
    iFail = nFail;
    return false;
  }
  // The children's blocks in two parts: the columns that fall into this
  // supernode's columns now, the rest into its own block after the
  // update. Every column of a child goes to its own column of the front,
  // so the columns are shared among the threads.
  const auto extendAdd = [&](int64_t c, bool fPanel, double* C) {
    const int64_t nColC = L.Super[c + 1] - L.Super[c];
    const int mc = static_cast<int>(L.Pi[c + 1] - L.Pi[c] - nColC);
    const int64_t* rc = L.S + L.Pi[c] + nColC;
    w.Loc.resize(static_cast<std::size_t>(mc));
    int q = 0;
    for (int i = 0; i < mc; ++i) {
      w.Loc[static_cast<std::size_t>(i)] = w.Map[static_cast<std::size_t>(rc[i])];
      if (w.Loc[static_cast<std::size_t>(i)] < nCol) q = i + 1;
    }
    double* Cc = Contrib[static_cast<std::size_t>(c)].data();
    const int j0 = fPanel ? 0 : q, j1 = fPanel ? q : mc;
    const int* loc = w.Loc.data();
    Tiles((j1 - j0 + 63) / 64, nPar, blas, [&](int64_t b) {
      for (int jj = j0 + static_cast<int>(b) * 64; jj < std::min(j1, j0 + static_cast<int>(b) * 64 + 64); ++jj) {
        const int32_t lj = loc[jj];
        const int sh = fPanel ? 0 : nCol;  // the front's rows below its columns are the block's from 0
        double* dest = fPanel ? panel + ld * static_cast<std::size_t>(lj) : BlckCol(C, m, lj - nCol);
        const double* src = BlckCol(Cc, mc, jj);
        for (int ii = jj; ii < mc; ++ii) dest[loc[ii] - sh] += src[ii];
      }
    });
  };
  const int64_t* kid0 = Kids.data() + KidStart[static_cast<std::size_t>(s)];
  const int64_t* kid1 = Kids.data() + KidStart[static_cast<std::size_t>(s) + 1];
  for (const int64_t* c = kid0; c != kid1; ++c) extendAdd(*c, true, nullptr);

  const int info = FactorPanel(panel, nRow, nCol, Cuts(nCol, nRow), blas, nPar);
  if (info != 0) {
    iFail = info > 0 ? k1 + info - 1 : nFail;
    return false;
  }
  if (m > 0) {
    tBlck& C = Contrib[static_cast<std::size_t>(s)];
    C = tBlck(BlckSize(m));
    UpdateContrib(panel + nCol, nRow, m, nCol, C.data(), blas, nPar);
    for (const int64_t* c = kid0; c != kid1; ++c) extendAdd(*c, false, C.data());
  }
  for (const int64_t* c = kid0; c != kid1; ++c) Contrib[static_cast<std::size_t>(*c)] = tBlck();
  for (int i = 0; i < nRow; ++i) w.Map[static_cast<std::size_t>(rows[i])] = -1;
  return true;
}
