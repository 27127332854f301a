/*
 * Defines the shared table of material group records, indexed from zero.
 */
#include "materials/MateGrup.h"

tMateGrup MateGrup[nMaxmMateGrups];
