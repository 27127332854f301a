#pragma once
// The processes of a distributed run (--solver=mumps under mpirun). Every
// process, a rank, reads the model and computes its share of the element
// matrices; rank 0 alone writes the console and the files. Outside such a
// run, and in a build without MPI, there is one rank, 0, and every routine
// here does nothing.
//
// ParlStart starts MPI (from the entry point, and only for --solver=mumps)
// and gives every rank but 0 a console that discards what is written to
// it. An error exit of any rank ends all of them with its code (ParlAbort,
// called by ExitDirect): rank 0 at once; another rank first waits a few
// seconds for rank 0, which reads the same model and so normally meets the
// same error and writes its message, to end the run itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

void ParlStart(int* argCount, char*** argVect);
// Waits for every rank (sleeping, not spinning) and ends MPI.
void ParlEnd();

bool ParlActive();
int32_t ParlRank();
int32_t ParlSize();
inline bool ParlMain() { return ParlRank() == 0; }

// Rank 0's text to every rank; the others wait for it without spinning.
void ParlShareText(std::string& text);
// Rank 0's flag to every rank.
bool ParlShareFlag(bool f);
// True on every rank when f is true on any rank.
bool ParlAny(bool f);
// The least of v over all ranks, on every rank.
int32_t ParlMin(int32_t v);
// The sum of x over all ranks into rank 0 (rank order, as ParlSumToMain).
double ParlSumOne(double x);
// The sum of v over all ranks into v on rank 0, added in rank order
// (rank 0's values, then rank 1's, ...), so that the sum is the same in
// every run with the same number of ranks. The other ranks' v is unchanged.
void ParlSumToMain(double* v, std::size_t n);
// The sum over the ranks of each machine (the ranks that share its memory).
double ParlSumOnMachine(double x);
// Rank 0's values to every rank.
void ParlShareDoubles(std::vector<double>& v);

// Ends every rank with code (modulo 256 as the shell sees it).
[[noreturn]] void ParlAbort(int32_t code);
