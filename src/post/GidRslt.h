#pragma once
// The nodal result blocks of the GiD post-results file (text format 1.0):
// displacements, reactions (when they were computed) and the averaged
// nodal strains and stresses of continua, one result group per loading.
// Reals are written in the stream's current format; the value lines of
// the displacement and reaction blocks end in a blank, those of the strain
// and stress block begin every value with one.
#include <ostream>

class cNodeSet;

void WriteGidNodalDisp(std::ostream& os, const cNodeSet& nodes);
void WriteGidNodalReac(std::ostream& os, const cNodeSet& nodes);
void WriteGidNodalStrs(std::ostream& os, const cNodeSet& nodes);
