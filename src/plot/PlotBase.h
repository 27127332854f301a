#pragma once
// cPlotBase: a plot object, which draws one family of element groups (bar
// groups, or body groups) of the model. It writes the undeformed model as a
// PostScript document before the solution and, after it, either runs the
// console menu of result drawings or writes the GiD results file. Loadings
// are counted from 0 in the calls.
#include <cstdint>

class cNodeSet;
class cPsDocu;

class cPlotBase {
public:
  virtual ~cPlotBase() = default;

  // <name>.post.res.
  virtual void WriteGidResults(int32_t nGrups) = 0;
  // Every group's model drawing on the current page.
  virtual void DrawGroups(int32_t iLoad, int32_t nGrups) = 0;
  // The interactive menu of PostScript result documents.
  virtual void PlotResults() = 0;
  // The pages of the undeformed-model document (one per loading).
  virtual void WriteModelPages() = 0;
};

// The undeformed-model document <name>-UndfGeom.eps of a plot object, by
// the plot type: PostScript writes it, GiD and None write nothing, the
// other types end the run (1005).
void WriteUndfGeom(cPlotBase& plot, cPsDocu& docu);

// Writes message to standard error and ends the run at once with code 1005
// (a plot, plot description or component that is not available).
[[noreturn]] void PlotNotImpl(const char* message);

// The prologue and the model pages, one per loading: the groups, node
// numbers, supports, prescribed displacements and the loading's nodal
// forces (the scales already computed).
void WriteModelDocu(cPlotBase& plot, cPsDocu& docu, const cNodeSet& nodes, int32_t nGrups);
