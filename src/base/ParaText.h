#pragma once
// Result tables formatted in parallel and written in order.
//
// ParaWrite writes the rows of items 0 .. n-1 to os: blocks of nPerBlck
// items are formatted by format(ss, i0, i1, t) on the threads of the pool
// (ParaInOrder, base/ParaFor.h) into string streams that start with the
// format state os has when ParaWrite is called (flags, precision, fill
// character, locale, and so the number facet of FastNumPut), and their
// texts go to os block after block, in item order. inOrder(i0, i1), when
// given, runs on the calling thread for each block just before its text
// is written (progress, sums that must follow the item order). The text
// is the same whatever the thread count, provided format writes only
// through ss and from what is its own; a precision or flag it sets stays
// within its block, so the caller sets on os what the table leaves behind.
#include <cstdint>
#include <functional>
#include <ostream>

void ParaWrite(std::ostream& os, int64_t n, int64_t nPerBlck, int64_t nPerBatch,
               const std::function<void(std::ostream& ss, int64_t i0, int64_t i1, int32_t iThrd)>& format,
               const std::function<void(int64_t i0, int64_t i1)>& inOrder = {});

// A table of n rows of about the same small size: row(ss, i) writes row i;
// blocks of 1024 rows, eight blocks per thread in a batch.
void ParaWriteRows(std::ostream& os, int64_t n, const std::function<void(std::ostream& ss, int64_t i)>& row);
