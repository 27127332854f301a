#include "control/Refusals.h"

#include <iostream>
#include <string>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "control/ReadParameters.h"

namespace {

[[noreturn]] void Refuse(const std::string& feature, int32_t code)
{
  std::cout << "\nERROR: " << feature << " not implemented." << std::endl;
  ErrorExit(code);
}

}  // namespace

void RefuseMissingFeatures()
{
  // The axisymmetric shell has neither DOF nor coordinate counts and there
  // is no shell element.
  if (AnlsParm.iMedm == iMedmAxisShel) Refuse("medium AxisShel", ExitCode::TypeNotImpl);
  for (const char* blck : {"SHEL"})
    if (BlockWasRead(blck)) Refuse(std::string(":") + blck, ExitCode::TypeNotImpl);
}
