// The pool of the parallel phases: every task runs once, ordered parts see
// their blocks in increasing order after the batch was computed, and
// tables formatted in blocks read as if written on one stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "base/ParaFor.h"
#include "base/ParaText.h"

TEST(ParaFor, EveryTaskRunsOnceOnAThreadOfThePool)
{
  for (int64_t n : {0, 1, 7, 1000}) {
    std::vector<std::atomic<int>> runs(static_cast<std::size_t>(n));
    std::atomic<bool> fBadThrd{false};
    ParaTasks(n, [&](int64_t i, int32_t t) {
      runs[static_cast<std::size_t>(i)]++;
      if (t < 0 || t >= ParaThreads()) fBadThrd = true;
    });
    for (int64_t i = 0; i < n; ++i) EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << n << " " << i;
    EXPECT_FALSE(fBadThrd);
  }
}

TEST(ParaFor, OrderedPartFollowsTheItemsAfterTheirBatch)
{
  // n, block, batch: a last block and a last batch that are short.
  const int64_t cases[][3] = {{0, 4, 16}, {5, 4, 16}, {100, 7, 30}, {64, 16, 16}, {10, 1, 1}};
  for (const auto& c : cases) {
    const int64_t n = c[0], nBlck = c[1], nBatch = c[2];
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(n));
    int64_t next = 0;
    bool fOk = true;
    ParaInOrder(
        n, nBlck, nBatch,
        [&](int64_t i0, int64_t i1, int32_t) {
          for (int64_t i = i0; i < i1; ++i) done[static_cast<std::size_t>(i)] = 1;
        },
        [&](int64_t i0, int64_t i1) {
          fOk = fOk && i0 == next && i1 > i0 && i1 - i0 <= nBlck && i0 / nBatch == (i1 - 1) / nBatch;
          // The whole batch of the block is computed before its ordered part.
          const int64_t b1 = std::min(n, (i0 / nBatch + 1) * nBatch);
          for (int64_t i = i0; i < b1; ++i) fOk = fOk && done[static_cast<std::size_t>(i)] == 1;
          next = i1;
        });
    EXPECT_TRUE(fOk) << n << " " << nBlck << " " << nBatch;
    EXPECT_EQ(next, n);
  }
}

// What must be asked in item order (a distributed target's share) is
// asked before each batch, on the calling thread, for the whole batch:
// compute sees the answers of its items and never an item of a batch not
// yet asked.
TEST(ParaFor, BeforeBatchRunsInOrderBeforeItsBatch)
{
  const int64_t cases[][3] = {{0, 4, 16}, {5, 4, 16}, {100, 7, 30}, {64, 16, 16}, {10, 1, 1}};
  for (const auto& c : cases) {
    const int64_t n = c[0], nBlck = c[1], nBatch = c[2];
    std::vector<int64_t> asked(static_cast<std::size_t>(n), -1);  // the count of asks before item i's
    std::vector<uint8_t> slot(static_cast<std::size_t>(nBatch));
    std::atomic<bool> fBad{false};
    int64_t nAsked = 0, next = 0;
    bool fOk = true;
    ParaInOrder(
        n, nBlck, nBatch,
        [&](int64_t i0, int64_t i1, int32_t) {
          for (int64_t i = i0; i < i1; ++i)
            if (asked[static_cast<std::size_t>(i)] != i || slot[static_cast<std::size_t>(i % nBatch)] != (i % 3 == 0))
              fBad = true;
        },
        [&](int64_t i0, int64_t) { fOk = fOk && nAsked == std::min(n, (i0 / nBatch + 1) * nBatch); },
        [&](int64_t b0, int64_t b1) {
          fOk = fOk && b0 == next && b1 > b0 && b1 - b0 <= nBatch;
          for (int64_t i = b0; i < b1; ++i) {
            asked[static_cast<std::size_t>(i)] = nAsked++;
            slot[static_cast<std::size_t>(i % nBatch)] = i % 3 == 0;
          }
          next = b1;
        });
    EXPECT_TRUE(fOk) << n << " " << nBlck << " " << nBatch;
    EXPECT_FALSE(fBad) << n << " " << nBlck << " " << nBatch;
    EXPECT_EQ(nAsked, n);
  }
}

TEST(ParaText, BlocksReadAsOneStreamWithItsFormat)
{
  const auto row = [](std::ostream& os, int64_t i) {
    os << std::setw(6) << i << std::setw(12) << 1.0 / (static_cast<double>(i) + 3.0);
    os.precision(2);  // stays within the block of the row
    os << ' ' << static_cast<double>(i) * 0.1 << '\n';
  };
  for (int64_t n : {1, 50, 333}) {
    std::ostringstream one, par;
    for (auto* s : {&one, &par}) {
      s->setf(std::ios::scientific, std::ios::floatfield);
      s->fill('*');
    }
    for (int64_t i = 0; i < n; ++i) {
      one.precision(4);
      row(one, i);
    }
    std::vector<int64_t> seen;
    par.precision(4);
    ParaWrite(
        par, n, 8, 40,
        [&](std::ostream& ss, int64_t i0, int64_t i1, int32_t) {
          for (int64_t i = i0; i < i1; ++i) {
            ss.precision(4);
            row(ss, i);
          }
        },
        [&](int64_t i0, int64_t) { seen.push_back(i0); });
    EXPECT_EQ(par.str(), one.str()) << n;
    EXPECT_EQ(par.precision(), 4) << "the blocks' precision stays in the blocks";
    // Blocks of 8 within batches of 40: five per full batch.
    int64_t nBlcks = 0;
    for (int64_t b0 = 0; b0 < n; b0 += 40) nBlcks += (std::min<int64_t>(40, n - b0) + 7) / 8;
    EXPECT_EQ(static_cast<int64_t>(seen.size()), nBlcks);
  }
}

TEST(ParaFor, ZeroingClearsEveryValue)
{
  for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{3} << 19, (std::size_t{1} << 20) + 5}) {
    tBigVect v(n);
    for (double& x : v) x = -1.5;
    ParaZero(v.data(), n);
    std::size_t nBad = 0;
    for (double x : v) nBad += !(x == 0.0 && !std::signbit(x));
    EXPECT_EQ(nBad, 0u) << n;
  }
}

// Processes of a distributed run on one machine: the unbound share its
// cores, those bound to cores of their own keep them, and none has none.
TEST(ParaFor, CoreShareOfRanksOnOneMachine)
{
  struct tCase {
    int32_t nMine, nMachine, nRanksHere, nExpect;
  };
  const tCase cases[] = {
      {15, 15, 1, 15},  // not launched by MPI
      {15, 15, 4, 3},   // four unbound ranks
      {15, 15, 2, 7},
      {15, 15, 16, 1},  // more ranks than cores
      {1, 15, 4, 1},    // bound to one core each
      {4, 15, 4, 4},    // bound to four cores each
      {0, 0, 3, 1},
  };
  for (const tCase& c : cases)
    EXPECT_EQ(CoreShare(c.nMine, c.nMachine, c.nRanksHere), c.nExpect) << c.nMine << " " << c.nMachine << " " << c.nRanksHere;
}
