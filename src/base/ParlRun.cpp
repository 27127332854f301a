#include "base/ParlRun.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

#ifdef VOREL_HAVE_MUMPS
#include <fcntl.h>
#include <mpi.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#endif

namespace {

bool fActive = false;
int32_t iRank = 0;
int32_t nRanks = 1;

}  // namespace

bool ParlActive() { return fActive; }
int32_t ParlRank() { return iRank; }
int32_t ParlSize() { return nRanks; }

#ifdef VOREL_HAVE_MUMPS

namespace {

// Takes every character and keeps none: the console of ranks other than 0.
class cNullBuf : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
// Never destroyed: the console streams are flushed after every static
// object of the program has gone.
cNullBuf& NullBuf()
{
  static cNullBuf* const pBuf = new cNullBuf;
  return *pBuf;
}

void Nap()
{
  const timespec t{0, 1000000};  // 1 ms
  nanosleep(&t, nullptr);
}

// Waits for a non-blocking operation, sleeping between tests: a rank that
// waits for another (rank 0 writing the results) leaves its core free.
void WaitFor(MPI_Request& req)
{
  for (int done = 0;;) {
    MPI_Test(&req, &done, MPI_STATUS_IGNORE);
    if (done) return;
    Nap();
  }
}

// Messages of at most this many doubles (MPI counts are int).
constexpr std::size_t nChunkVals = std::size_t{1} << 24;

}  // namespace

void ParlStart(int* argCount, char*** argVect)
{
  int provided = 0;
  MPI_Init_thread(argCount, argVect, MPI_THREAD_FUNNELED, &provided);
  int r = 0, n = 1;
  MPI_Comm_rank(MPI_COMM_WORLD, &r);
  MPI_Comm_size(MPI_COMM_WORLD, &n);
  fActive = true;
  iRank = r;
  nRanks = n;
  if (r == 0) return;
  std::cout.rdbuf(&NullBuf());
  std::cerr.rdbuf(&NullBuf());
  std::clog.rdbuf(&NullBuf());
  // What a library writes to standard output goes nowhere too; standard
  // error stays for the reports of a crash.
  std::fflush(stdout);
  const int fd = open("/dev/null", O_WRONLY);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
}

void ParlEnd()
{
  if (!fActive) return;
  MPI_Request req;
  MPI_Ibarrier(MPI_COMM_WORLD, &req);
  WaitFor(req);
  MPI_Finalize();
  fActive = false;
}

void ParlShareText(std::string& text)
{
  if (!fActive) return;
  uint64_t n = text.size();
  MPI_Request req;
  MPI_Ibcast(&n, 1, MPI_UINT64_T, 0, MPI_COMM_WORLD, &req);
  WaitFor(req);
  text.resize(static_cast<std::size_t>(n));
  if (n == 0) return;
  MPI_Bcast(text.data(), static_cast<int>(n), MPI_CHAR, 0, MPI_COMM_WORLD);
}

bool ParlShareFlag(bool f)
{
  if (!fActive) return f;
  int v = f ? 1 : 0;
  MPI_Request req;
  MPI_Ibcast(&v, 1, MPI_INT, 0, MPI_COMM_WORLD, &req);
  WaitFor(req);
  return v != 0;
}

bool ParlAny(bool f)
{
  if (!fActive) return f;
  int v = f ? 1 : 0, any = 0;
  MPI_Request req;
  MPI_Iallreduce(&v, &any, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD, &req);
  WaitFor(req);
  return any != 0;
}

int32_t ParlMin(int32_t v)
{
  if (!fActive) return v;
  int32_t least = v;
  MPI_Request req;
  MPI_Iallreduce(&v, &least, 1, MPI_INT32_T, MPI_MIN, MPI_COMM_WORLD, &req);
  WaitFor(req);
  return least;
}

double ParlSumOne(double x)
{
  ParlSumToMain(&x, 1);
  return x;
}

void ParlSumToMain(double* v, std::size_t n)
{
  if (!fActive || nRanks == 1) return;
  if (iRank != 0) {
    for (std::size_t p = 0; p < n; p += nChunkVals) {
      MPI_Request req;
      MPI_Isend(v + p, static_cast<int>(std::min(nChunkVals, n - p)), MPI_DOUBLE, 0, 0, MPI_COMM_WORLD, &req);
      WaitFor(req);
    }
    return;
  }
  std::vector<double> buf(std::min(nChunkVals, n));
  for (int32_t r = 1; r < nRanks; ++r)
    for (std::size_t p = 0; p < n; p += nChunkVals) {
      const std::size_t m = std::min(nChunkVals, n - p);
      MPI_Request req;
      MPI_Irecv(buf.data(), static_cast<int>(m), MPI_DOUBLE, r, 0, MPI_COMM_WORLD, &req);
      WaitFor(req);
      for (std::size_t k = 0; k < m; ++k) v[p + k] += buf[k];
    }
}

void ParlShareDoubles(std::vector<double>& v)
{
  if (!fActive || nRanks == 1) return;
  const std::size_t n = v.size();
  for (std::size_t p = 0; p < n; p += nChunkVals) {
    MPI_Request req;
    MPI_Ibcast(v.data() + p, static_cast<int>(std::min(nChunkVals, n - p)), MPI_DOUBLE, 0, MPI_COMM_WORLD, &req);
    WaitFor(req);
  }
}

double ParlSumOnMachine(double x)
{
  if (!fActive || nRanks == 1) return x;
  MPI_Comm local;
  MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &local);
  double sum = 0.0;
  MPI_Allreduce(&x, &sum, 1, MPI_DOUBLE, MPI_SUM, local);
  MPI_Comm_free(&local);
  return sum;
}

void ParlAbort(int32_t code)
{
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  if (iRank != 0) {
    // Rank 0 reads the same model and computes the same tables: it meets
    // the same error, writes its message and ends every rank. A failure of
    // this rank alone (its memory) ends the run after the wait.
    for (int k = 0; k < 10000; ++k) Nap();
  }
  MPI_Abort(MPI_COMM_WORLD, code);
  std::_Exit(code);
}

#else

void ParlStart(int*, char***) {}
void ParlEnd() {}
void ParlShareText(std::string&) {}
bool ParlShareFlag(bool f) { return f; }
bool ParlAny(bool f) { return f; }
int32_t ParlMin(int32_t v) { return v; }
double ParlSumOne(double x) { return x; }
void ParlSumToMain(double*, std::size_t) {}
void ParlShareDoubles(std::vector<double>&) {}
double ParlSumOnMachine(double x) { return x; }
void ParlAbort(int32_t code) { std::exit(code); }

#endif
