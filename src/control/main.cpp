// Entry point: banner, parameter pass, one static analysis, end.
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/FastNumPut.h"
#include "control/AnlsStat.h"
#include "control/Banner.h"
#include "control/CmndLine.h"
#include "control/ReadParameters.h"
#include "control/Refusals.h"

namespace {

[[noreturn]] void NoMemory()
{
  std::cout << "\nERROR: the tables of this model do not fit in memory." << std::endl;
  ErrorExit(ExitCode::InputData);
}

}  // namespace

int main(int argCount, char** argVect)
{
  UseFastNumbers();  // before the streams are made, so that they have it too
  // Options are taken out here; the run sees the positional arguments only.
  CmndLine = ParseCmndLine(argCount, argVect);
  std::ifstream inp;
  std::ofstream out;

  // The model's counts are bounded only where its tables would no longer
  // fit in 32-bit indices; beyond memory, the run ends as an input error.
  try {
    WriteBanner(std::cout);
    std::cout << "... reading parameters ..." << std::endl;
    ReadParameters(inp, out, CmndLine.ArgCount(), CmndLine.ArgVect());
    RefuseMissingFeatures();

    fNodeUsed.assign(static_cast<std::size_t>(ModlSize.nNodes), 0);

    auto anls = std::make_unique<cAnlsStat>(inp, out);
    anls->Run(CmndLine.ArgCount());
    anls.reset();
  } catch (const std::bad_alloc&) {
    NoMemory();
  } catch (const std::length_error&) {
    NoMemory();
  }

  std::cout << "\n END \n";
  return 0;
}
