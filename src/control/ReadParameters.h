#pragma once
// The parameter pass: the first of the two passes over the input file.
//
// It forms the file names (from the first argument or the prompt), has
// <name>.dat preprocessed into <name>.iin, reads :PARM, :PLOT, :XZPL, :RLSE
// and :GRAV itself and hands every other block to its counting routine.
// Afterwards AnlsParm, the model sizes and the group records are final.
// Errors either end the pass at once or are collected in one flag and end
// it, after all blocks were seen, with code 5000.
#include <fstream>
#include <string>

class cReader;

void ReadParameters(std::ifstream& inp, std::ofstream& out, int argCount, char** argVect);

// True when the last parameter pass read the block of that name ("BODY").
bool BlockWasRead(const std::string& name);

// Block readers of this pass, exposed for unit tests.
void ReadParmBlock(cReader& rd, bool& fError);
void ReadPlotBlock(cReader& rd);
void CountXZplBlock(cReader& rd);
void CountRlseBlock(cReader& rd);
void CountGravBlock(cReader& rd);
