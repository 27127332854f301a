// Entry point: banner, parameter pass, one static analysis, end.
#include <fstream>
#include <iostream>
#include <memory>

#include "base/AnlsParm.h"
#include "base/FastNumPut.h"
#include "control/AnlsStat.h"
#include "control/Banner.h"
#include "control/CmndLine.h"
#include "control/ReadParameters.h"
#include "control/Refusals.h"

int main(int argCount, char** argVect)
{
  UseFastNumbers();  // before the streams are made, so that they have it too
  // Options are taken out here; the run sees the positional arguments only.
  CmndLine = ParseCmndLine(argCount, argVect);
  std::ifstream inp;
  std::ofstream out;

  WriteBanner(std::cout);
  std::cout << "... reading parameters ..." << std::endl;
  ReadParameters(inp, out, CmndLine.ArgCount(), CmndLine.ArgVect());
  RefuseMissingFeatures();

  fNodeUsed.assign(static_cast<std::size_t>(ModlSize.nNodes), 0);

  auto anls = std::make_unique<cAnlsStat>(inp, out);
  anls->Run(CmndLine.ArgCount());
  anls.reset();

  std::cout << "\n END \n";
  return 0;
}
