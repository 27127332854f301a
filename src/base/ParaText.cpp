/*
 * Formats a table block by block into strings on the pool's threads, while the calling thread
 * alone writes them to os. ParaInOrder drives both steps, which meet in text, where each block of
 * a batch has a string. ParaWriteRows takes the same path with fixed sizes.
 */
#include "base/ParaText.h"

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "base/ParaFor.h"

void ParaWrite(std::ostream& os, int64_t n, int64_t nPerBlck, int64_t nPerBatch,
               const std::function<void(std::ostream&, int64_t, int64_t, int32_t)>& format,
               const std::function<void(int64_t, int64_t)>& inOrder)
{
  if (n <= 0) return;
  if (nPerBlck < 1) nPerBlck = 1;
  if (nPerBatch < nPerBlck) nPerBatch = nPerBlck;
  // The format state is read here, on the calling thread, and handed to
  // the blocks as values.
  const std::ios_base::fmtflags flags = os.flags();
  const std::streamsize prec = os.precision();
  const char fill = os.fill();
  const std::locale loc = os.getloc();
  std::vector<std::string> text(static_cast<std::size_t>((nPerBatch + nPerBlck - 1) / nPerBlck));
  ParaInOrder(
      n, nPerBlck, nPerBatch,
      [&](int64_t i0, int64_t i1, int32_t t) {
        std::ostringstream ss;
        ss.imbue(loc);
        ss.flags(flags);
        ss.precision(prec);
        ss.fill(fill);
        format(ss, i0, i1, t);
        // Each block of a batch has its own slot, so the tasks need no lock. With 1024 items per
        // block and 16384 per batch, the block at 17408 goes to slot 1024 / 1024 = 1.
        text[static_cast<std::size_t>((i0 % nPerBatch) / nPerBlck)] = std::move(ss).str();
      },
      [&](int64_t i0, int64_t i1) {
        if (inOrder) inOrder(i0, i1);
        std::string& s = text[static_cast<std::size_t>((i0 % nPerBatch) / nPerBlck)];
        os.write(s.data(), static_cast<std::streamsize>(s.size()));
        // The swap gives back the block's memory, which clear() would normally keep.
        std::string().swap(s);
      });
}

void ParaWriteRows(std::ostream& os, int64_t n, const std::function<void(std::ostream&, int64_t)>& row)
{
  constexpr int64_t nRows = 1024;
  ParaWrite(os, n, nRows, nRows * 8 * ParaThreads(), [&](std::ostream& ss, int64_t i0, int64_t i1, int32_t) {
    for (int64_t i = i0; i < i1; ++i) row(ss, i);
  });
}
