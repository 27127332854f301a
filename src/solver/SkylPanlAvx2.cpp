// The column-block kernel built for AVX2 (the build gives this file -mavx2
// and never -mfma). It is only called after a run-time check of the
// processor.
#ifdef VOREL_HAVE_AVX2
#define VOREL_PANL_KERN_NAME FactorPanelAvx2
#define VOREL_PANL_VEC_WIDTH 4
#include "solver/SkylPanlKern.h"
#endif
