#pragma once
// cMateLinrElas: one material group of linear elastic materials, isotropic
// ("ElasLinrIsot") or transversely isotropic ("ElasLinrTiso").
//
// It owns the table Prop, one row of sixteen values per material (layout in
// ElasLaws.h), zero at allocation, filled by ReadMate in the second pass. The
// elasticity law is chosen once, at construction, from the symmetry of the
// group and the medium of the analysis; truss media have no law, and a
// transversely isotropic group is only available for plane stress and plane
// strain. Material indices are 0-based.
#include <cstdint>
#include <vector>

#include "materials/ElasLaws.h"
#include "materials/MateBase.h"

class cMateLinrElas : public cMateBase {
public:
  static constexpr int32_t nPropsPerMate = 16;

  // Builds the object of group iMateGrup (0-based) from its MateGrup record
  // and AnlsParm.iMedm; a combination without a law ends the run (5000).
  explicit cMateLinrElas(int32_t iMateGrup);

  // First pass over :MATE: the number of groups and the group records.
  static void CountMateBlock(cReader& rd);

  double GetNu(int32_t iMate) const override { return Row(iMate)[6]; }
  double GetE(int32_t iMate) const override { return Row(iMate)[0]; }
  double GetRho(int32_t iMate) const override { return Row(iMate)[12]; }
  double GetAlpha(int32_t iMate) const override { return Row(iMate)[13]; }
  double GetT0(int32_t iMate) const override { return Row(iMate)[14]; }
  void ReadMate(cReader& rd, int32_t nLines) override;
  void ListMate(std::ostream& os) const override;
  void GetElasMatx(double* D, double* v, int32_t iMate) const override;
  void GetElasMatxThck(double* D, double* v, int32_t iMate, double thck) override;

  int32_t NumMates() const { return nMates; }
  int32_t Symmetry() const { return iSymm; }
  bool HasElasLaw() const { return ElasLaw != nullptr; }

private:
  const double* Row(int32_t iMate) const;
  double* Row(int32_t iMate);
  // Reads one material line; false when it is rejected.
  bool ReadIsot(cReader& rd);
  bool ReadTiso(cReader& rd);

  int32_t nMates = 0;
  int32_t iMateGrup = 0;
  int32_t iSymm = 0;
  tElasLaw ElasLaw = nullptr;
  std::vector<double> Prop;  // [nMates][nPropsPerMate]
};
