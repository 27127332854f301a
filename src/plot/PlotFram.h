#pragma once
// cPlotFram: the plot object of the bar groups.
//
// It keeps its own copy of the analysis object's bar-group table (filled by
// the analysis object after construction) and the page writer with the
// object's one output stream. The undeformed document shows, per loading,
// every group with its labels and distributed loads, node numbers,
// supports and the loading's nodal forces. The result menu writes, for the
// chosen element kind, the deformed shapes or one internal-force or stress
// diagram, one page per loading; the GiD file holds displacements,
// reactions and the bar values at five (frames) or two (trusses) points.
// Frame results are drawn for plane models only.
#include <string>
#include <vector>

#include "plot/PlotBase.h"
#include "plot/PsDocu.h"

class cBarrBase;
class cNodeSet;

class cPlotFram : public cPlotBase {
public:
  cPlotFram(const cNodeSet& nodes, int32_t nGrups);
  ~cPlotFram() override;

  void WriteGidResults(int32_t nGrups) override;
  void DrawGroups(int32_t iLoad, int32_t nGrups) override;
  void PlotResults() override;
  void WriteModelPages() override;

  void WriteUndfGeom() { ::WriteUndfGeom(*this, Docu); }
  std::vector<const cBarrBase*>& Grups() { return pGrup; }
  cPsDocu& Page() { return Docu; }

private:
  // The menu of one element kind (0 truss, 1 BarrFram, 2 BarrTapr,
  // 3 BarrFlex); false when standard input has ended.
  bool PlotKind(int32_t iKind);
  void WriteDfrmDocu(const std::string& name);
  void WriteDiagDocu(const std::string& name, int32_t iKind, int32_t iCmpn, int32_t fNegt);
  // "%%Page: ..." to the font setting of a result page.
  void PageHead(const std::string& name, int32_t l, const char* lineWidth);
  void PageFoot(const std::string& name, int32_t l);

  int32_t nGrups;
  const cNodeSet& Nodes;
  cPsDocu Docu;
  std::vector<const cBarrBase*> pGrup;
};
