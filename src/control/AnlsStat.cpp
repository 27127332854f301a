#include "control/AnlsStat.h"

#include <iostream>

#include "control/AnlsParm.h"

cAnlsStat::cAnlsStat(std::ifstream& inp, std::ofstream& out) : Inp(inp), Out(out) {}

cAnlsStat::~cAnlsStat() { std::cout << "Destroying analysis object [Stat]"; }

void cAnlsStat::ReadModel() {}

void cAnlsStat::WriteListing() {}

void cAnlsStat::WriteResults() {}

void cAnlsStat::Run(int argCount)
{
  if (argCount == 1) {
    std::cout << "\nType a number and Enter to finish: " << std::flush;
    int32_t ack = 0;
    std::cin >> ack;
  }
}
