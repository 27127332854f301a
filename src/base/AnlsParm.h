#pragma once
// The global parameter record and the global model sizes.
//
// AnlsParm holds what the :PARM and :PLOT blocks say about the run; the model
// sizes are set by the counting routines of the first pass. Both are filled
// once by the parameter pass and only read afterwards. ResetGlobals() puts
// every value back to its initial state (used by unit tests).
#include <cstdint>
#include <string>
#include <vector>

// Medium type codes (iMedm).
enum : int32_t {
  iMedmAxisSymm = 0,
  iMedmAxisShel = 1,
  iMedmFram2D = 2,
  iMedmFram3D = 3,
  iMedmPlanStrn = 4,
  iMedmPlanStrs = 5,
  iMedmTridimns = 6,
  iMedmTrus2D = 7,
  iMedmTrus3D = 8,
};

struct tAnlsParm {
  int32_t iVersProg = 64;
  int32_t iVersMinm = 63;
  int32_t iVersFile = 64;
  int32_t iAnlsType = 1;
  int32_t iMedm = iMedmFram2D;
  std::string Titl = "Static Anls";
  std::string FileName = "Vorel";
  std::string UnitForc = "F";
  std::string UnitLeng = "L";
  std::string UnitTime = "t";
  std::string UnitTemp = "T";
  int32_t iDbug = 0;
  int32_t fReac = 0;
  int32_t nLoads = 1;
  uint8_t fPlot = 0;
  std::string PlotKywd = "None";
  std::string PlotName = "None";
  int32_t iPlotType = 0;
  int32_t iStrsCalc = 0;  // section stress option of :SECT (0 to 3)
};

struct tModlSize {
  int32_t nNodes = 0;
  int32_t nUnknsPerNode = 0;
  int32_t nDimns = 0;
  int32_t nEsstBCs = 0;
  int32_t nNatrLoads = 0;
  int32_t nSprns = 0;
  int32_t nMaxmLoadCmpns = 0;
  int32_t nConstrEqs = 0;
  int32_t nMaxmBetas = 0;
  int32_t nMateGrups = 0;
  int32_t nAttrGrups = 0;
  int32_t nSectGrups = 0;
  int32_t nMaxmSectNumb = 0;
  int32_t nRlseGrups = 0;
  int32_t nXZpls = 0;
  int32_t nBarrGrups = 0;
  int32_t nMaxmBarrNumb = 0;
  int32_t nBodyGrups = 0;
  int32_t nShelGrups = 0;
  int32_t nMaxmElemNumb = 0;
  int32_t nBodyElems = 0;
  int32_t nDstrGrups = 0;
  int32_t nSprnGrups = 0;
  int32_t nEnvls = 0;
  int32_t nGravs = 0;
};

constexpr int32_t nMaxmElemGrups = 8;
constexpr int32_t nMaxmMateGrups = 8;
constexpr int32_t nMaxmSectGrups = 10;
constexpr int32_t nMaxmSideGrups = 8;
constexpr int32_t nMaxmAttrGrups = 5;
constexpr int32_t nMaxmEnvls = 6;

// Release group record, filled by the :RLSE count.
struct tRlseGrupParm {
  int32_t nRlses = 0;
  int32_t nRlseFlags = 0;
};

extern tAnlsParm AnlsParm;
extern tModlSize ModlSize;
extern tRlseGrupParm RlseGrupParm[nMaxmElemGrups];

// One byte per node, set by element groups and constraint equations for the
// nodes they use; owned by the entry point.
extern std::vector<uint8_t> fNodeUsed;

// Number of DOFs per node and of coordinates for a medium code; both 0 for
// the axisymmetric shell, for which they are not defined.
void MediumSizes(int32_t iMedm, int32_t& nUnknsPerNode, int32_t& nDimns);

void ResetGlobals();
