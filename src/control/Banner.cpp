/*
 * Writes a boxed title to the given stream, taking the analysis code, medium code and program
 * version from AnlsParm as they stand at the moment of the call.
 */
#include "control/Banner.h"

#include <iomanip>

#include "base/AnlsParm.h"

void WriteBanner(std::ostream& os)
{
  const char* indent = "               ";
  os << indent << "==============================================\n";
  os << indent << "| Vorel -  Structural Analysis               |\n";
  os << indent << "|          Analysis-" << AnlsParm.iAnlsType << " Medium-" << AnlsParm.iMedm
     << "               |\n";
  // The width of 2 applies to the version alone: 7 is padded to " 7", so the right edge stays in
  // line.
  os << indent << "|          2019sep10 - Version " << std::setw(2) << AnlsParm.iVersProg << "            |\n";
  os << indent << "|                                            |\n";
  os << indent << "|--------------------------------------------|\n";
  os << indent << "|          OOP Finite Element Analysis       |\n";
  os << indent << "==============================================\n\n\n";
}
