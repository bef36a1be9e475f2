#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The whole program, from its arguments (without the program name) to its
// exit code: 0 played (or -help, -dumpreflection), 1 a content file could
// not be used, 2 a bad command line. The match's lines go to Out, errors to Err.
int RunKorvaneGame(const std::vector<std::string>& Arguments, std::FILE* Out, std::FILE* Err);
