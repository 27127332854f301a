#pragma once
// cMateBase: what element groups and cross-sections ask of a material group.
// Material indices are 0-based positions in the group's table. The concrete
// law is chosen once, when the object is built.
#include <cstdint>
#include <istream>
#include <ostream>

class cReader;

class cMateBase {
public:
  virtual ~cMateBase() = default;
  virtual double GetNu(int32_t iMate) const = 0;
  virtual double GetE(int32_t iMate) const = 0;
  virtual double GetRho(int32_t iMate) const = 0;
  virtual double GetAlpha(int32_t iMate) const = 0;
  virtual double GetT0(int32_t iMate) const = 0;
  // Reads nLines material lines (at most the group's number of materials).
  virtual void ReadMate(cReader& rd, int32_t nLines) = 0;
  virtual void ListMate(std::ostream& os) const = 0;
  // D is stored by rows; v receives the out-of-plane factors of the plane laws.
  virtual void GetElasMatx(double* D, double* v, int32_t iMate) const = 0;
  virtual void GetElasMatxThck(double* D, double* v, int32_t iMate, double thck) = 0;
};
