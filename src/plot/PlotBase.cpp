/*
 * Drives the undeformed-model document by the plot type and writes its pages, leaving the element
 * drawing to the plot object.
 */
#include "plot/PlotBase.h"

#include <iostream>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "nodes/NodeSet.h"
#include "plot/PsDocu.h"

void WriteUndfGeom(cPlotBase& plot, cPsDocu& docu)
{
  switch (AnlsParm.iPlotType) {
    case 0:
    case 3: return;
    case 1:
      // WriteModelPages takes no document, so docu must be the one the plot object itself draws
      // into; it has to be open before the call and closed after it.
      docu.OpenEps(AnlsParm.FileName + "-UndfGeom.eps", tOpenFail::Direct);
      plot.WriteModelPages();
      docu.Close();
      return;
    default: PlotNotImpl("ERROR: plot description not implemented.");
  }
}

void PlotNotImpl(const char* message)
{
  std::cerr << message;
  ExitDirect(ExitCode::PlotNotImpl);
}

void WriteModelDocu(cPlotBase& plot, cPsDocu& docu, const cNodeSet& nodes, int32_t nGrups)
{
  std::ostream& os = docu.Strm();
  docu.WritePrologue(AnlsParm.nLoads);
  for (int32_t l = 0; l < AnlsParm.nLoads; ++l) {
    os << "%%Page: Loading-" << l + 1 << " " << l + 1 << "\n";
    plot.DrawGroups(l, nGrups);
    // The group index is -1 for a loading that has no nodal force group.
    docu.WriteNodePart(nodes.iBcnfGrupOfLoadOf(l));
    os << "20" << " " << "15" << " moveto\n" << "(Loading " << l + 1 << ") show\n" << "showpage\n";
  }
  os << "%%EOF\n";
}
