#pragma once
// The start-up banner, written to the console at start and at the top of the
// input listing. It shows the analysis and medium codes of AnlsParm.
#include <ostream>

void WriteBanner(std::ostream& os);
