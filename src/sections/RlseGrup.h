#pragma once
// cRlseGrup: one group of member releases. It owns nRlses rows of nRlseFlags
// codes (0 or 1, zero at construction), one row per release number; a code 1
// frees the corresponding end force of a frame bar that names the row. The
// counts come from the first pass (RlseGrupParm); ReadRlse fills the rows in
// the second and ListRlse writes them. Rows are addressed 0-based.
#include <cstdint>
#include <ostream>
#include <vector>

class cReader;

class cRlseGrup {
public:
  cRlseGrup(int32_t iRlseGrup, int32_t nRlses, int32_t nRlseFlags);

  int32_t GrupIndex() const { return iRlseGrup; }
  int32_t NumRlses() const { return nRlses; }
  int32_t NumRlseFlags() const { return nRlseFlags; }
  // The nRlseFlags codes of release iRlse (0-based, 0 <= iRlse < NumRlses()).
  const uint8_t* Row(int32_t iRlse) const { return RlseCode.data() + static_cast<std::size_t>(iRlse) * nRlseFlags; }
  // One byte per code position, cleared; left for the users of the group.
  std::vector<uint8_t>& CodeUsed() { return fCodeUsed; }

  // Reads nLines release lines of nFlags codes each (after the group's
  // header line; at most the group's counts, a repeated block may give
  // fewer); lists the group on the console, or ends the run (5000) after
  // reporting every bad release number.
  void ReadRlse(cReader& rd, int32_t nLines, int32_t nFlags);
  void ListRlse(std::ostream& os) const;

private:
  uint8_t* Row(int32_t iRlse) { return RlseCode.data() + static_cast<std::size_t>(iRlse) * nRlseFlags; }

  int32_t iRlseGrup = 0;
  int32_t nRlses = 0;
  int32_t nRlseFlags = 0;
  std::vector<uint8_t> fCodeUsed;  // [nRlseFlags]
  std::vector<uint8_t> RlseCode;   // [nRlses][nRlseFlags]
};

inline void ListRlse(const cRlseGrup& grup, std::ostream& os) { grup.ListRlse(os); }
