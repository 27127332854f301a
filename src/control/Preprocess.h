#pragma once
// Copies <name>.dat to <name>.iin without comments, so that both reading
// passes see only data:
//   - a line that begins with '%' is dropped;
//   - elsewhere '%' starts a comment that runs to the end of the line;
//   - on a line that begins with ':' a '.' also ends the useful text;
//   - copying stops after the line whose block name begins with "END";
//   - empty lines are kept.
// A missing <name>.dat ends the run at once with code 50; a line longer than
// 255 characters is an input error (code 5000). Both streams are left closed.
// It also records where each .iin line came from (InputLines), warns on
// standard error of a '.' that cuts a number on a line beginning with ':',
// and after a missing file hints at a name given with its extension and,
// on a terminal, at the directory searched.
#include <fstream>
#include <string>

void PreprocessInput(const std::string& datName, const std::string& iinName, std::ifstream& inp,
                     std::ofstream& out);
