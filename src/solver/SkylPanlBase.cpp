// The column-block kernel for the baseline instruction set.
#define VOREL_PANL_KERN_NAME FactorPanelBase
#define VOREL_PANL_VEC_WIDTH 2
#include "solver/SkylPanlKern.h"
