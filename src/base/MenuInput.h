#pragma once
// Answers to the console menus of the plot objects.
//
// ReadMenuNumber writes a prompt to standard output and reads one answer
// from standard input: a whole token that is an integer. A token that is not
// one ("abc", "2.5", "99999999999") is named in a warning and the prompt is
// written again. At the end of standard input (closed, or a file that has
// run out) it writes one warning and returns false; every menu ends there,
// so a menu never waits on, or loops over, an input that is gone.
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

bool ReadMenuNumber(const std::string& prompt, int32_t& n);
// The same on other streams (tests).
bool ReadMenuNumber(std::istream& in, std::ostream& out, const std::string& prompt, int32_t& n);
