#pragma once
// cSectGrup: one cross-section group of the :SECT block.
//
// Owns, per section row k (0-based, the order of the input lines): the
// section number iSect[k], its material iMate[k] (0-based within the
// group's material group) and local xz plane iXZpl[k] (0-based, -1 for
// none); the input parameters Param[k] (nParams values, support values
// last), the area properties AreaProp[k] (A1, B2, B3, IT, I2, I3 and for
// Boxd q; for Genr the Param row itself), the stiffness products StifProd[k]
// (EA1, shear factors under B2 and B3, GIT, EI2, EI3, then the support
// values; Hvar/Rvar: E and the heights/widths; Flex: E*p1, E*p2, p3, p4)
// and the points SectPnts[k] (none for Genr). The property calculator and
// the stress evaluators of the type are chosen once, in the constructor.
// The material and plane objects are borrowed.
#include <cstdint>
#include <vector>

#include "sections/SectGrupList.h"
#include "sections/SectGrupParm.h"
#include "sections/SectProp.h"
#include "sections/SectStrs.h"

class cMateBase;
class cReader;
class cXZpl;

class cSectGrup {
public:
  // Ends the run (ErrorExit 5000) for a stress option the type or the
  // model cannot evaluate.
  cSectGrup(int32_t iSectGrup, int32_t nDimns, cMateBase* pMate, cXZpl* pXZpl);
  cSectGrup(const cSectGrup&) = delete;
  cSectGrup& operator=(const cSectGrup&) = delete;

  // Second pass: the group's section lines and the closing 0.
  void ReadSect(cReader& rd);
  // Property calculator and stiffness products of row k from Param[k] and
  // material iMate[k] (what ReadSect does after reading a row).
  void CalcSect(int32_t k);
  // The area properties and stiffness products of section row k are finite.
  bool PropsFinite(int32_t k) const;

  // The rows as the tables of SectGrupList.h take them.
  tSectRows Rows() const;

  // Stress evaluators of row k at bar end iEnd (0 I, 1 J); F as in
  // SectStrs.h. Only valid when the matching evaluator exists.
  void SectStrsSigP(int32_t k, int32_t iEnd, const double* F, double* Strs) const;
  void SectStrsPnts(int32_t k, int32_t iEnd, const double* F, double* Strs);
  // Option 1: Strs (at least nStrsVals values) receives sigma max, sigma
  // min, the extreme shear stress and the normal stress at its point;
  // y2[3], y3[3] the coordinates of these three points.
  void SectStrsExtr(const double* F, int32_t k, int32_t iEnd, double* Strs, double* y2, double* y3);
  // The same two with the caller's work array of StrsWorkSize() values in
  // place of the group's own, for callers on several threads.
  void SectStrsPnts(int32_t k, int32_t iEnd, const double* F, double* Strs, double* Work) const;
  void SectStrsExtr(const double* F, int32_t k, int32_t iEnd, double* Strs, double* y2, double* y3,
                    double* Work) const;
  std::size_t StrsWorkSize() const { return StrsWork.size(); }

  bool HasStrsSigP() const { return StrsSigP != nullptr; }
  bool HasStrsPnts() const { return StrsPnts != nullptr; }
  const tSectGrupParm& Parm() const { return SectGrupParm[iSectGrup]; }

  cMateBase* pMate;
  cXZpl* pXZpl;
  std::vector<tSectPnts> SectPnts;  // [nSects], empty for Genr
  int32_t nSects = 0;
  int32_t nAreaProps = 6;
  int64_t nSectVals = 0;
  int32_t nParams = 0;
  int32_t nDimns = 2;
  int32_t iSectGrup = 0;
  int32_t nK = 0;  // support values per row
  std::vector<int32_t> iMate;
  std::vector<int32_t> iXZpl;
  std::vector<int32_t> iSect;
  std::vector<double> SectVals;
  std::vector<double*> Param;
  std::vector<double*> AreaProp;
  std::vector<double*> StifProd;
  std::vector<double> StrsWork;  // (y2, y3) per stress point
  tSectProp SectProp = nullptr;
  tSectStrsSigP StrsSigP = nullptr;
  tSectStrsPnts StrsPnts = nullptr;

private:
  const tSectPnts* Pnts(int32_t k) const { return SectPnts.empty() ? nullptr : &SectPnts[k]; }
};
