#pragma once
// The envelope file <name>.env: the values of the internal-force envelopes
// of :ENVL along the bars (bars/EnvlVals.h), written only for models that
// define envelopes.
//
// Per envelope: its number, force and entries (loading, Gamma_Unfv,
// Gamma_Fvrb), then per bar the stations x/L with Max and Min and the
// pattern of each (one letter per entry: U took Gamma_Unfv, F took
// Gamma_Fvrb, - either), and last the structure's largest Max and smallest
// Min with their bar and station. Fixed-width, right-aligned columns; reals
// with five significant digits and the decimal point shown, as the frame
// results are written.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bars/EnvlVals.h"

class cEnvl;

// Writes the tables of every envelope to os.
void WriteEnvl(std::ostream& os, const std::vector<std::unique_ptr<cEnvl>>& envls,
               const std::vector<tEnvlVals>& vals);

// Writes the file `name`; a file that cannot be written ends the run with
// "Error: Could not create envelope file." on standard error and code 6000.
void WriteEnvlFile(const std::string& name, const std::vector<std::unique_ptr<cEnvl>>& envls,
                   const std::vector<tEnvlVals>& vals);
