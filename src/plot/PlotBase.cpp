#include "plot/PlotBase.h"

#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "plot/PsDocu.h"

void WriteUndfGeom(cPlotBase& plot, cPsDocu& docu)
{
  switch (AnlsParm.iPlotType) {
    case 0:
    case 3: return;
    case 1:
      docu.OpenEps(AnlsParm.FileName + "-UndfGeom.eps", tOpenFail::Direct);
      plot.WriteModelPages();
      docu.Close();
      return;
    default: std::cerr << "ERROR: plot description not implemented."; ExitDirect(ExitCode::PlotNotImpl);
  }
}
