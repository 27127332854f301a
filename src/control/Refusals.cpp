#include "control/Refusals.h"

#include <iostream>
#include <string>

#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "control/ReadParameters.h"
#include "sections/SectGrupParm.h"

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
  for (const char* blck : {"SHEL", "ENVL"})
    if (BlockWasRead(blck)) Refuse(std::string(":") + blck, ExitCode::TypeNotImpl);
  for (int32_t g = 0; g < ModlSize.nBarrGrups; ++g) {
    const tBarrGrupParm& p = BarrGrupParm[g];
    if (p.ElemType == "BarrTapr" || p.ElemType == "BarrFlex") Refuse(p.ElemType, ExitCode::TypeNotImpl);
    if (p.ElemType != "BarrFram") continue;
    if (p.fDstrCmnd) Refuse("::DSTR of a frame group", ExitCode::TypeNotImpl);
    if (p.iSectGrup >= 0 && p.iSectGrup < ModlSize.nSectGrups && SectGrupParm[p.iSectGrup].fElasSupp)
      Refuse("Winkler foundation (elastic support) of frame bars", ExitCode::TypeNotImpl);
  }
  if (ModlSize.nConstrEqs != 0) Refuse("::CEQN", ExitCode::TypeNotImpl);
  if (AnlsParm.iPlotType != 0) Refuse("plot type " + AnlsParm.PlotKywd, ExitCode::PlotNotImpl);
}
