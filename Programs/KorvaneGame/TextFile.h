#pragma once

#include <string>

// Reads a content file of the program whole. False with the reason when it
// is missing, unreadable, not a regular file or larger than a megabyte.
bool ReadSmallTextFile(const std::string& Path, std::string& OutText, std::string& OutError);
