// Entry point: banner, parameter pass, one static analysis, end.
#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/FastNumPut.h"
#include "base/OutFile.h"
#include "base/ParlRun.h"
#include "base/TablAlloc.h"
#include "control/AnlsStat.h"
#include "control/Banner.h"
#include "control/CmndLine.h"
#include "control/ReadParameters.h"
#include "control/Refusals.h"

namespace {

// Tables sized from the input report their own size (base/TablAlloc.h);
// any other allocation that fails ends here.
[[noreturn]] void NoMemory() { NoMemoryForModel(); }

}  // namespace

int main(int argCount, char** argVect)
{
  // Under a file-size limit the kernel would end the process with SIGXFSZ
  // in the middle of a write, without a word; ignored, the write fails and
  // the output file's check names the file (code 6000).
  std::signal(SIGXFSZ, SIG_IGN);
  UseFastNumbers();  // before the streams are made, so that they have it too
  // Options are taken out here; the run sees the positional arguments only.
  CmndLine = ParseCmndLine(argCount, argVect);
  // The distributed solver's ranks (under mpirun); any other run is one
  // process without MPI.
  if (CmndLine.Solver == tSolvKind::Mumps) ParlStart(&argCount, &argVect);
  std::ifstream inp;
  std::ofstream out;

  // The model's counts are bounded only where its tables would no longer
  // fit in 32-bit indices; beyond that memory, and a table that cannot be
  // had ends the run as an input error.
  try {
    WriteBanner(std::cout);
    std::cout << "... reading parameters ..." << std::endl;
    ReadParameters(inp, out, CmndLine.ArgCount(), CmndLine.ArgVect());
    RefuseMissingFeatures();

    AllocTabl<uint8_t>(fNodeUsed, static_cast<uint64_t>(ModlSize.nNodes), 0, "the node tables");

    auto anls = std::make_unique<cAnlsStat>(inp, out);
    anls->Run(CmndLine.ArgCount());
    anls.reset();
  } catch (const std::bad_alloc&) {
    NoMemory();
  } catch (const std::length_error&) {
    NoMemory();
  } catch (const std::ios_base::failure&) {
    OutFileFailed();  // a write to an output file failed (base/OutFile.h)
  }

  std::cout << "\n END \n";
  ParlEnd();
  return 0;
}
