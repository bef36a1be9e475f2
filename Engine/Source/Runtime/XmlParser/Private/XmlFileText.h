#pragma once

#include "CoreMinimal.h"

#include <string>

// The text of a file as the engine's text loading decodes it, encoded as
// UTF-8 for the parser. False, with OutUtf8 unchanged, when the file cannot
// be opened or read.
bool LoadXmlFileAsUtf8(const TCHAR* FilePath, std::string& OutUtf8);
