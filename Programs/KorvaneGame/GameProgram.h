#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// The whole program, from its arguments (without the program name) to its
// exit code: 0 played (or -help, -dumpreflection), 1 a content file could
// not be used, 2 a bad command line. The match's lines go to Out, errors to Err.
int RunKorvaneGame(const std::vector<std::string>& Arguments, std::FILE* Out, std::FILE* Err);

class FKorvaneMatch;
struct FMatchOptions;
struct FMatchSetup;

// Loads every module linked into the program (the game's, the treadmill
// plug-in); answers their names.
std::string LoadProjectModules();

// The match that the options ask for: content paths resolved against the
// game directory, the seed drawn when none is given, the arena read. False
// with "FILE:LINE: what is wrong" when the map cannot be used.
bool MakeMatchSetup(const FMatchOptions& Options, FMatchSetup& OutSetup, std::string& OutError);

// Steps a started match frame by frame until it is over.
void PlayToTheEnd(FKorvaneMatch& Match, const std::function<void()>& AfterFrame = nullptr);
