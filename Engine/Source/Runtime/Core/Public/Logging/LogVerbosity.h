#pragma once

#include "HAL/Platform.h"

// How important a log line is; a category prints the lines up to its level.
namespace ELogVerbosity
{
enum Type : uint8
{
	NoLogging = 0,
	// Always printed, then the process ends.
	Fatal,
	Error,
	Warning,
	Display,
	Log,
	Verbose,
	VeryVerbose,
	All = VeryVerbose,
};

// "Warning", "Log", ... for the printed line.
const TCHAR* ToString(Type Verbosity);
}
