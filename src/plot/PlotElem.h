#pragma once
// cPlotElem: the plot object of the body groups (plane and axisymmetric
// continua for PostScript; every continuum for GiD).
//
// It keeps its own copy of the analysis object's body-group table and the
// page writer with the object's one output stream. The undeformed document
// shows, per loading, the element outlines with their labels, node
// numbers, supports and the loading's nodal forces. The result menu writes
// the deformed outlines, or a shaded drawing of one strain, stress or
// principal stress component (averaged at the nodes), one page per
// loading. The GiD file holds displacements, reactions, averaged nodal
// strains and stresses and the values at the integration points.
#include <string>
#include <vector>

#include "plot/PlotBase.h"
#include "plot/PsDocu.h"

class cElemBase;
class cNodeSet;

class cPlotElem : public cPlotBase {
public:
  cPlotElem(const cNodeSet& nodes, int32_t nGrups);
  ~cPlotElem() override;

  void WriteGidResults(int32_t nGrups) override;
  void DrawGroups(int32_t iLoad, int32_t nGrups) override;
  void PlotResults() override;
  void WriteModelPages() override;

  void WriteUndfGeom() { ::WriteUndfGeom(*this, Docu); }
  std::vector<cElemBase*>& Grups() { return pGrup; }
  cPsDocu& Page() { return Docu; }

private:
  void WriteDfrmDocu();
  // The strain and stress menu; false when standard input has ended.
  bool PlotStrnStrs();
  // Shaded drawing of result row iRow into name.eps.
  void WriteShadDocu(const std::string& name, int32_t iRow, const std::string& title);
  void OpenRslt(const std::string& fileName);

  int32_t nGrups;
  const cNodeSet& Nodes;
  cPsDocu Docu;
  std::vector<cElemBase*> pGrup;
};
