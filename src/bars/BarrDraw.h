#pragma once
// What a bar group writes into the plot files: the PostScript lines of its
// model drawing (element traces, labels, distributed loads), of its
// internal-force diagrams and of its deformed shapes, and its value lines in
// the Gauss-point result blocks of the GiD file.
//
// The drawings use the first two coordinates of the nodes (a space model
// appears projected on the x-y plane). Lengths are written in model units
// followed by " uu " and ordinates followed by the name of their scale
// ("uq", "uv"): the page prologue defines these as multiplications, and the
// procedures of the library (drawBarr, drawBarrNumber, ...) draw. The
// writers only read the group and the node set; loadings are counted from 0.
//
// Diagram values are the internal forces of the sections at both ends:
// N (tension positive), V and M (M with the sign of the end moment at node
// I, so that a sagging moment is drawn on the negative local y side, where
// the fibres are in tension). Frame stress components are drawn as stored,
// truss values (N, Sig, Eps) as the element's one value.
#include <cstdint>
#include <ostream>

class cBarrBase;

// "%\n% Element trace ..." and one drawBarr line per element.
void DrawBarrTrace(const cBarrBase& g, std::ostream& os);
// Traces, element labels and the distributed loads of loading iLoad.
void DrawBarrModl(const cBarrBase& g, std::ostream& os, int32_t iLoad);
// The diagram of result component iCmpn (frames 0 N, 1 V, 2 M, 3..6 the
// stored stresses; trusses 0 N, 1 Sig, 2 Eps) for loading iLoad, stress
// components negated when fNegt is 1; nStrd values are stored per element
// and iOfst selects the loading's first. Sets precision 3 and show-point on
// the stream.
void DrawBarrDiag(const cBarrBase& g, std::ostream& os, int32_t iLoad, int32_t iCmpn, int32_t fNegt, int32_t nStrd,
                  int32_t iOfst);
// Deformed shape for loading iLoad, displacements times scale (model units
// per displacement unit): straight bars for trusses, curves for frames.
void DrawBarrDfrmTrus(const cBarrBase& g, std::ostream& os, int32_t iLoad, double scale);
void DrawBarrDfrmFram(const cBarrBase& g, std::ostream& os, int32_t iLoad, double scale);
// The group's lines of the GiD Gauss-point block of loading iLoad.
void WriteBarrGidVals(const cBarrBase& g, std::ostream& os, int32_t iLoad);
