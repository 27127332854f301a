// The plot part of the analysis object: the plot objects of the bar and
// body groups, the undeformed-model documents before the assembly and the
// result plots (PostScript menus or GiD files) after the results file.
#include <iostream>

#include "base/AnlsParm.h"
#include "control/AnlsStat.h"
#include "control/FiniteCheck.h"
#include "post/GidMesh.h"

void cAnlsStat::CreatePlots()
{
  if (!AnlsParm.fPlot) return;
  if (!pBarrGrup.empty()) {
    pPlotFram = std::make_unique<cPlotFram>(*pNodeSet, ModlSize.nBarrGrups);
    for (auto& b : pBarrGrup) pPlotFram->Grups().push_back(b.get());
  }
  // Solids get GiD results but no PostScript drawings.
  if (!pBodyGrup.empty() && !(AnlsParm.iMedm == iMedmTridimns && AnlsParm.iPlotType == 1)) {
    pPlotElem = std::make_unique<cPlotElem>(*pNodeSet, ModlSize.nBodyGrups);
    for (auto& b : pBodyGrup) pPlotElem->Grups().push_back(b.get());
  }
}

void cAnlsStat::WriteUndfPlots()
{
  if (pPlotFram) {
    std::cout << "... writing plot file (frame)  ..." << std::endl;
    pPlotFram->WriteUndfGeom();
  }
  if (pPlotElem) {
    std::cout << "... writing plot file (body)  ..." << std::endl;
    pPlotElem->WriteUndfGeom();
    if (AnlsParm.iPlotType == 3) {
      std::vector<int32_t>& cnt = pNodeSet->nStrsCntb();
      if (!cnt.empty())
        for (auto& b : pBodyGrup)
          for (int32_t e = 0; e < b->ElemCount(); ++e)
            for (int32_t k = 0; k < b->NodesPerElem(); ++k)
              ++cnt[b->Connectivity()[static_cast<std::size_t>(e) * b->NodesPerElem() + k]];
    }
  }
}

void cAnlsStat::WriteRsltPlots()
{
  const int32_t iPlotType = AnlsParm.iPlotType;
  if (pPlotFram) {
    if (AnlsParm.iDbug == 44) ReadResultsDat();
    std::cout << "... plot frame analysis results ..." << std::endl;
    if (iPlotType == 1) {
      pPlotFram->PlotResults();
    } else if (iPlotType == 3) {
      pPlotFram->WriteGidResults(ModlSize.nBarrGrups);
    } else if (iPlotType == 2 || iPlotType == 4) {
      PlotNotImpl("ERROR: plot description not implemented.");
    }
  }
  if (pPlotElem) {
    std::cout << "... plot body analysis results ..." << std::endl;
    if (iPlotType == 1) {
      pPlotElem->PlotResults();
    } else if (iPlotType == 3) {
      for (auto& b : pBodyGrup) b->AddNodalStrs();
      pNodeSet->AverageNodalStrs();
      CheckNodalStrsFinite(*pNodeSet);
      pPlotElem->WriteGidResults(ModlSize.nBodyGrups);
    }
  }
  // The mesh beside the GiD results holds every group of the model.
  if (iPlotType == 3 && (pPlotFram || pPlotElem)) {
    std::vector<const cBarrBase*> bars;
    for (auto& b : pBarrGrup) bars.push_back(b.get());
    WriteGidMesh(AnlsParm.FileName + ".post.msh", *pNodeSet, bars, pPlotElem ? pPlotElem->Grups() : std::vector<cElemBase*>());
  }
}
