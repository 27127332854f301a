#include "control/AnlsStat.h"

#include <iostream>

#include "control/AnlsParm.h"
#include "control/ErrorExit.h"
#include "control/Reader.h"

cAnlsStat::cAnlsStat(std::ifstream& inp, std::ofstream& out) : Inp(inp), Out(out)
{
  MediumSizes(AnlsParm.iMedm, ModlSize.nUnknsPerNode, ModlSize.nDimns);

  if (ModlSize.nGravs > 0) pGravTabl = std::make_unique<tGravTabl>(ModlSize.nGravs, ModlSize.nDimns);
  pNodeSet = std::make_unique<cNodeSet>(AnlsParm.iPlotType == 3, AnlsParm.fReac);
}

cAnlsStat::~cAnlsStat() { std::cout << "Destroying analysis object [Stat]"; }

void cAnlsStat::SkipParmBlock(cReader& rd)
{
  rd.Word("the analysis type");
  rd.Word("the medium type");
  const int32_t iVers = rd.Int("the file version");
  rd.Int("the debug option");
  if (iVers >= 61) rd.Int("the reactions flag");
  if (AnlsParm.iAnlsType == 1) rd.Int("the number of loadings");
  rd.SkipLine();
  rd.Line("the title line");
  rd.Line("the units line");
}

void cAnlsStat::ReadGravBlock(cReader& rd)
{
  tGravTabl& g = *pGravTabl;
  for (int32_t e = 0; e < g.nGravs; ++e) {
    g.iLoad[e] = rd.Int("the loading number of a gravity line") - 1;
    double* a = g.Row(e);
    for (int32_t d = 0; d < g.nDimns; ++d) a[d] = rd.Real("an acceleration");
  }
}

void cAnlsStat::ReadModel()
{
  Inp.open(AnlsParm.FileName + ".iin");
  if (!Inp) {
    std::cout << "Error: Could not open converted input file." << std::endl;
    ExitDirect(ExitCode::InputData);
  }
  cReader rd(Inp);
  std::string name;
  while (rd.NextHeader(name)) {
    rd.SkipLine();
    rd.SetBlock(name);
    if (name == "PARM") {
      std::cout << "... PARM,";
      SkipParmBlock(rd);
    } else if (name == "PLOT") {
      std::cout << " PLOT,";
      rd.Word("the plot type");
    } else if (name == "NODE") {
      std::cout << " NODE,";
      pNodeSet->ReadNodeBlock(rd);
    } else if (name == "GRAV") {
      std::cout << " GRAV,";
      if (pGravTabl) ReadGravBlock(rd);
    } else if (name == "END") {
      std::cout << " END.\n";
      break;
    }
    rd.SetBlock("");
  }
  Inp.close();
  Inp.clear();
}

void cAnlsStat::WriteListing() {}

void cAnlsStat::WriteResults() {}

void cAnlsStat::Run(int argCount)
{
  std::cout << "... reading input file ...\n" << std::flush;
  ReadModel();

  if (argCount == 1) {
    std::cout << "\nType a number and Enter to finish: " << std::flush;
    int32_t ack = 0;
    std::cin >> ack;
  }
}
