/*
 * Handles a group of straight two-node bars that carry axial force only, from the connectivity to
 * the listed results. CalcBarrGeom has to run once the connectivity is known, because the
 * stiffness, the assembly and the force recovery all read the lengths and direction cosines it
 * leaves in Leng and Dirc. AssmElemMatr passes a callback that fills one element's matrix and
 * loads; after the solution CalcIntrForc fills the three tables of Rslts, which the listing, the
 * cell fields and IntrForc then read.
 */
#include "bars/BarrTrusElas.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "bars/BarrAlong.h"
#include "bars/BarrGrup.h"
#include "base/AnlsParm.h"
#include "base/CellField.h"
#include "base/ErrorExit.h"
#include "base/ParaText.h"
#include "base/Reader.h"
#include "base/TablAlloc.h"
#include "nodes/NodeSet.h"
#include "solver/AssmTarg.h"

cBarrTrusElas::cBarrTrusElas(int32_t iGrup, cNodeSet& nodes, cSectGrup* pSect) : cBarrBase(nodes, iGrup, pSect, 1)
{
  BarrGrupParm[iGrup].iBarrType = 0;
  // The bar takes part with its translations alone, so a node may own more unknowns than this, as
  // in a frame model, but not fewer.
  nDofsPerNode = nDimns;
  if (nDimns > ModlSize.nUnknsPerNode) {
    std::cerr << "ERROR, 'nUnknsPerNode' in node set is insufficient "
              << "for an element group.\n";
    ExitDirect(ExitCode::TypeNotImpl);
  }
  AllocWork(nDimns);
  nRsltCmpns = 3;
  Rslts.resize(3);
  // One value per element and loading; the cast comes before the product, so the table size is
  // formed in 64 bits.
  for (auto& r : Rslts)
    AllocTabl(r, static_cast<uint64_t>(nElems) * nLoads, 0.0, "the results of bar group " + std::to_string(iGrup + 1));
}

void cBarrTrusElas::ReadGrupData(cReader& rd)
{
  const tBarrGrupParm& p = BarrGrupParm[iGrup];
  if (p.iSectGrup < 0 || p.iSectGrup >= ModlSize.nSectGrups || !pSect) {
    std::cout << "ERROR, cross-section group number " << p.iSectGrup + 1 << " outside range.\n";
    ErrorExit(ExitCode::InputData);
  }
  for (;;) {
    const std::string tok = rd.Word("a sub-command of a bar group");
    // A word that is no command leaves cmnd empty and so ends in the error branch below, like an
    // unknown command.
    const std::string cmnd = cReader::IsCmnd(tok) ? cReader::CmndName(tok) : std::string();
    if (cmnd == "CONN") {
      ReadConn(rd);
      CheckSectNumbers();
    } else if (cmnd == "END") {
      return;
    } else {
      std::cerr << "ERROR: trying to read " << "':BARR::'";
      ExitDirect(ExitCode::FileNotFound);
    }
  }
}

void cBarrTrusElas::CalcBarrGeom()
{
  tWork& w = Work[0];
  for (int32_t e = 0; e < nElems; ++e) {
    GatherCoor(e, w);
    const double* X = w.ElemCoor.data();
    double* c = &Dirc[static_cast<std::size_t>(e) * nDimns];
    double s = 0.0;
    for (int32_t k = 0; k < nDimns; ++k) {
      // c holds the plain coordinate differences until the length is known. Nodes (0,0) and (3,4)
      // give c = (3,4), s = 25 and L = 5, and the division below turns c into (0.6, 0.8).
      c[k] = X[nDimns + k] - X[k];
      s += c[k] * c[k];
    }
    const double L = std::sqrt(s);
    // A truss bar of any length is analysed; coincident nodes would give
    // undefined direction cosines and stiffness.
    if (!(L > 0.0)) {
      // The negated test is also true for a NaN length, which L <= 0 would let through.
      std::cerr << "ERROR: Bar length is zero [" << ElemNumb[e] << "]." << std::endl;
      ExitDirect(ExitCode::NotAvailable);
    }
    for (int32_t k = 0; k < nDimns; ++k) c[k] /= L;
    Leng[e] = L;
  }
}

void cBarrTrusElas::ElemStiff(int32_t e, double* K) const
{
  const double k = StifRow(e)[0] / Leng[e];
  const double* c = &Dirc[static_cast<std::size_t>(e) * nDimns];
  const int32_t n = nElemDofs;
  // Clearing the whole matrix matters because the loops below write from the diagonal to the right
  // only, and K may still hold the values of another element.
  std::fill(K, K + static_cast<std::size_t>(n) * n, 0.0);
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i; j < n; ++j) {
      // An index below nDimns belongs to node I, the others to node J, and the remainder gives the
      // axis. The sign is plus when both indices lie on the same node: in 2D, i = 0 and j = 2 are
      // axis 1 of the two nodes, so the entry is -k*c[0]*c[0].
      const double v = k * c[i % nDimns] * c[j % nDimns];
      K[static_cast<std::size_t>(i) * n + j] = (i < nDimns) == (j < nDimns) ? v : -v;
    }
}

void cBarrTrusElas::AssmElemMatr(cAssmTarg& Targ)
{
  const int32_t n = nElemDofs;
  AssmElems(
      Targ,
      [&](int32_t e, tWork& w) {
        std::vector<double>& K = w.ElemMatx;
        ElemStiff(e, K.data());
        GatherEqId(e, w);
        // Without a prescribed displacement the element leaves here, before ElemLoad is touched.
        if (!fPrscDisp[e]) return ElemNone;
        // The loads of the prescribed displacements from the full matrix;
        // the upper triangle that is assembled stays as it was.
        FillPrscDisp(w);
        // K has its upper triangle only, so an entry below the diagonal is read from its mirror
        // image: i = 3, j = 1 takes row 1, column 3. Reading K[i*n + j] directly would give 0
        // there.
        for (int32_t i = 0; i < n; ++i) {
          double f = 0.0;
          for (int32_t j = 0; j < n; ++j)
            f += K[static_cast<std::size_t>(std::min(i, j)) * n + std::max(i, j)] * w.PrscDisp[j];
          // The prescribed displacements carry no loading index, so each loading gets the same f.
          for (int32_t l = 0; l < nLoads; ++l) w.ElemLoad[static_cast<std::size_t>(l) * n + i] = f;
        }
        return ElemVals;
      },
      {});
}

void cBarrTrusElas::CalcIntrForc(int32_t, const double*)
{
  const int32_t n = nElemDofs;
  const bool fReac = AnlsParm.fReac == 1;
  // Called ahead of the element loop, so a refusal comes before any result is written.
  if (fReac) RefuseReacWithConstrEqs();
  ForcElems(
      [&](int32_t e, tWork& w) {
        GatherDisp(e, w);
        const double E = ElemE(e);
        const double EA = StifRow(e)[0];
        const double* c = &Dirc[static_cast<std::size_t>(e) * nDimns];
        const double L = Leng[e];
        for (int32_t l = 0; l < nLoads; ++l) {
          const double* u = &w.ElemDisp[static_cast<std::size_t>(l) * n];
          double eps = 0.0;
          // Strain is the relative displacement of the nodes projected on the bar axis, divided by
          // the length. With L = 2, c = (1,0) and a relative displacement (0.001, 0.5) it is
          // 0.0005; the transverse part adds nothing, as the theory is linear.
          for (int32_t k = 0; k < nDimns; ++k) eps += (u[nDimns + k] - u[k]) * c[k] / L;
          const std::size_t at = static_cast<std::size_t>(e) * nLoads + l;
          Rslts[0][at] = EA * eps;
          Rslts[1][at] = E * eps;
          Rslts[2][at] = eps;
        }
        if (!fReac) return ElemNone;
        GatherDofIndx(e, w);
        for (int32_t l = 0; l < nLoads; ++l) {
          const double N = Rslts[0][static_cast<std::size_t>(e) * nLoads + l];
          double* S = &w.ElemWork[static_cast<std::size_t>(l) * n];
          for (int32_t k = 0; k < nDimns; ++k) {
            S[k] = -N * c[k];
            S[nDimns + k] = N * c[k];
          }
        }
        return ElemVals;
      },
      {});
  fBarrRsltDone = 1;
}

void cBarrTrusElas::ListDstrLoad(std::ostream& os, int32_t) { os << "ERROR, nDstrSets =" << BarrGrupParm[iGrup].nDstrSets; }

void cBarrTrusElas::ListRslt(std::ostream& os)
{
  os << "\nGroup " << iGrup + 1 << " - Rod element (" << BarrGrupParm[iGrup].ElemType << ")\n"
     << ">------------------------------------- " << "Axial force, Stress and Strain\n";
  os.precision(8);
  if (nLoads == 1) {
    os << " Elem              N            Sig            Eps" << '\n';
    // With a single loading e*nLoads + l is e itself, so the tables are indexed by the element
    // directly.
    ParaWriteRows(os, nElems, [&](std::ostream& ss, int64_t e) {
      ss << std::setw(5) << ElemNumb[e] << std::setw(15) << Rslts[0][e] << std::setw(15) << Rslts[1][e]
         << std::setw(15) << Rslts[2][e] << '\n';
    });
    return;
  }
  os << " Elem Load              N            Sig            Eps" << '\n';
  ParaWriteRows(os, nElems, [&](std::ostream& ss, int64_t e) {
    ss << std::setw(5) << ElemNumb[e] << '\n';
    for (int32_t l = 0; l < nLoads; ++l) {
      const std::size_t at = static_cast<std::size_t>(e) * nLoads + l;
      ss << std::setw(10) << l + 1 << std::setw(15) << Rslts[0][at] << std::setw(15) << Rslts[1][at] << std::setw(15)
         << Rslts[2][at] << '\n';
    }
  });
}

void cBarrTrusElas::CellFields(std::vector<tCellField>& out) const
{
  // N, Sig and Eps of element e in loading l at e*nLoads + l.
  const char* const names[3] = {"Axial force", "Axial stress", "Axial strain"};
  const char* const cmpns[3] = {"N", "Sig", "Eps"};
  for (int32_t c = 0; c < 3; ++c) {
    tCellField f{names[c], {cmpns[c]}, {}};
    f.Vals.resize(static_cast<std::size_t>(nLoads) * nElems);
    // The results are stored element by element, the field loading by loading, so the copy
    // transposes them. With 3 elements and 2 loadings, element 1 in loading 1 moves from place 1*2
    // + 1 = 3 to place 1*3 + 1 = 4.
    for (int32_t l = 0; l < nLoads; ++l)
      for (int32_t e = 0; e < nElems; ++e)
        f.Vals[static_cast<std::size_t>(l) * nElems + e] = Rslts[c][static_cast<std::size_t>(e) * nLoads + l];
    out.push_back(std::move(f));
  }
}

void cBarrTrusElas::AlongElem(int32_t e, const std::vector<double>& extra, tBarrAlong& out) const
{
  // A straight bar between the nodes' displacements; a truss bar has no
  // rotation of its own (Rotn stays empty).
  out.Xi = extra;
  out.Xi.push_back(0.0);
  out.Xi.push_back(1.0);
  SortStations(out.Xi);
  // Taken after the sort, so that the size of Disp follows the list SortStations leaves.
  const std::size_t nSt = out.Xi.size();
  out.Rotn.clear();
  // Three components are kept per station in 2D as well; the third then stays 0.
  out.Disp.assign(static_cast<std::size_t>(nLoads) * nSt * 3, 0.0);
  const int32_t* c = &Conn[2 * static_cast<std::size_t>(e)];
  for (int32_t l = 0; l < nLoads; ++l)
    for (std::size_t k = 0; k < nSt; ++k)
      for (int32_t j = 0; j < nDimns; ++j) {
        const double uI = Nodes.Disp(l, j, c[0]), uJ = Nodes.Disp(l, j, c[1]);
        // Linear interpolation between the nodes: uI = 2 and uJ = 6 give 3 at station 0.25.
        out.Disp[(l * nSt + k) * 3 + j] = uI + out.Xi[k] * (uJ - uI);
      }
}

tIntrForc cBarrTrusElas::IntrForc(int32_t e, int32_t l) const
{
  tIntrForc f;
  f.nForc = IntrForcCount();
  // Only the constant coefficient of the first force is set, from the table CalcIntrForc fills, so
  // that method must have run before.
  f.S[0].c[0] = Rslts[0][static_cast<std::size_t>(e) * nLoads + l];
  return f;
}
