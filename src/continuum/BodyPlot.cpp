// What a body group gives the plot files: its strains and stresses at the
// integration points for the GiD file, and the nodal values of one result
// row for the shaded result plots.
#include <cmath>
#include <iomanip>
#include <iostream>
#include <vector>

#include "base/AnlsParm.h"
#include "base/ErrorExit.h"
#include "base/ParaText.h"
#include "continuum/BodyElas.h"
#include "continuum/BodyGrup.h"
#include "nodes/NodeSet.h"

// Writes one complete result group per loading, each computing its own loading only, so an element
// is set up anew for every loading.
void cBodyElas::WriteGidGaussRslt(std::ostream& os)
{
  const int32_t iGeom = BodyGrupParm[iGrup].iGeom;
  for (int32_t l = 0; l < nLoads; ++l) {
    os << "ResultGroup \"Load\" " << l + 1;
    switch (iGeom) {
      case iGeomTria: os << " OnGaussPoints \"Triangle_GP\"\n"; break;
      case iGeomQuad: os << " OnGaussPoints \"Quadrilateral_GP\"\n"; break;
      case iGeomTetr: os << " OnGaussPoints \"Tetrahedron_GP\"\n"; break;
      case iGeomHexa: os << " OnGaussPoints \"Hexahedron_GP\"\n"; break;
      default: std::cout << "ERROR: element geometry not implemented."; ErrorExit(ExitCode::NotAvailable);
    }
    // The component order announced here has to match the listed order of strains and stresses,
    // since the values below are written without names.
    switch (iMedm) {
      case iMedmAxisSymm:
        os << "ResultDescription \"Strain_GP\" PlainDeformationMatrix\n"
           << "  ComponentNames \"Err\", \"Ezz\", \"Erz\", \"Ett\"\n"
           << "ResultDescription \"Stress_GP\" PlainDeformationMatrix\n"
           << "  ComponentNames \"Srr\", \"Szz\", \"Taurz\", \"Stt\"\n"
           << "# iElem  Err Ezz Erz Ett   Srr Szz Srz Stt\n";
        break;
      case iMedmPlanStrn:
      case iMedmPlanStrs:
        os << "ResultDescription \"Strain_GP\" PlainDeformationMatrix\n"
           << "ResultDescription \"Stress_GP\" PlainDeformationMatrix\n"
           << "# iElem  E11 E22 E12 E33   S11 S22 S12 S33\n";
        break;
      case iMedmTridimns:
        os << "ResultDescription \"Strain_GP\" Matrix\n" << "ResultDescription \"Stress_GP\" Matrix\n"
           << "# iElem  E11 E22 E33 E12 E23 E31   S11 S22 S33 S12 S23 S31\n";
        break;
      default: std::cout << "ERROR: continuum model description not implemented."; ErrorExit(ExitCode::NotAvailable);
    }
    os << "Values\n";
    // Elements computed (loading l alone) and formatted in blocks on the
    // threads (ParaText.h); an element whose results are not finite ends
    // its block and, when the ordered pass reaches it, the run.
    const std::size_t nText = static_cast<std::size_t>(nGausPnts) * 14 * (nStrnOut + nStrsOut + 1) + 16;
    const int64_t nBatch = BatchElems(nText + sizeof(tNotFin));
    std::vector<tNotFin> NotFin(static_cast<std::size_t>(nBatch));
    ParaWrite(
        os, nElems, nElemsPerTask, nBatch,
        [&](std::ostream& ss, int64_t i0, int64_t i1, int32_t t) {
          tWork& w = Work[static_cast<std::size_t>(t)];
          for (int64_t ee = i0; ee < i1; ++ee) {
            const int32_t e = static_cast<int32_t>(ee);
            const tNotFin f = ElemStrnStrs(e, w, nGausPnts, Pnts.data(), false, l, l + 1);
            // Stored for finite results too, which clears what an earlier batch left in the slot.
            // With nBatch 64, element 130 uses slot 2, so slots are distinct only within one
            // batch.
            NotFin[static_cast<std::size_t>(ee % nBatch)] = f;
            // Later elements of the block keep old slots, but the ordered pass meets this element
            // first and ends the run there.
            if (f.What) return;
            ss << std::setw(6) << ElemNumb[e] << " ";
            for (int32_t p = 0; p < nGausPnts; ++p) {
              // The tables keep their full [point][loading] layout although only loading l was
              // computed, so the index still needs l.
              const double* eo = &w.PntStrnTabl[PntIndx(p, l) * nStrnOut];
              const double* so = &w.PntStrsTabl[PntIndx(p, l) * nStrsOut];
              for (int32_t c = 0; c < nStrnOut; ++c) ss << " " << eo[c];
              // Plane kinds announce four components per tensor. Plane strain lists no E33 and
              // plane stress no S33, so a zero fills the fourth column: here after the strains,
              // below after the stresses.
              if (iMedm == iMedmPlanStrn) ss << " 0";
              for (int32_t c = 0; c < nStrsOut; ++c) ss << " " << so[c];
              ss << (iMedm == iMedmPlanStrs ? " 0\n" : "\n");
            }
          }
        },
        [&](int64_t i0, int64_t i1) {
          for (int64_t ee = i0; ee < i1; ++ee) {
            const tNotFin& f = NotFin[static_cast<std::size_t>(ee % nBatch)];
            if (f.What) NotFinite(static_cast<int32_t>(ee), f);
          }
        });
    os << "End Values\n\n";
  }
}

// Adds to sum and cnt without clearing them, so the caller has to zero them first and may gather
// several groups before dividing.
void cBodyElas::AddNodalPlotVals(int32_t iLoad, int32_t iRow, std::vector<double>& sum, std::vector<int32_t>& cnt)
{
  // First principal stress row. With 3 strains and 4 stresses, rows 0 to 2 are strains, 3 to 6
  // stresses, 7 the larger and 8 the smaller principal stress.
  const int32_t iPrnc = nStrnOut + nStrsOut;
  for (int32_t e = 0; e < nElems; ++e) {
    // Evaluated at the natural coordinates of the nodes, so point k is node k. The results lie in
    // Work[0], where PntStrn and PntStrs read them, and last only until the next element.
    ElemStrnStrsOrEnd(e, nNodesPerElem, NodeNatrCoor.data(), iLoad, iLoad + 1);
    const int32_t* c = ElemConn(e);
    for (int32_t k = 0; k < nNodesPerElem; ++k) {
      double v = 0.0;
      if (iRow < nStrnOut) {
        v = PntStrn(k, iLoad)[iRow];
      } else if (iRow < iPrnc) {
        v = PntStrs(k, iLoad)[iRow - nStrnOut];
      } else {
        // Principal stresses of the in-plane components (11, 22, 12; for
        // axisymmetric bodies rr, zz, rz), the larger first.
        const double* s = PntStrs(k, iLoad);
        // Centre and radius of Mohr's circle: stresses 10, 4 and shear 4 give m = 7 and r =
        // hypot(3, 4) = 5, hence 12 and 2.
        const double m = (s[0] + s[1]) / 2.0, r = std::hypot((s[0] - s[1]) / 2.0, s[2]);
        v = iRow == iPrnc ? m + r : m - r;
      }
      sum[c[k]] += v;
      cnt[c[k]] += 1;
    }
  }
}
