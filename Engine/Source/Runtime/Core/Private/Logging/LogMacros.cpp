/*
 * Formats log messages as single lines and writes them to stderr. Both the ordinary and the fatal
 * entry point go through WriteLine; the fatal one then aborts the process.
 */
#include "Logging/LogMacros.h"

#include <cstdio>
#include <cstdlib>

DEFINE_LOG_CATEGORY(LogTemp)

namespace
{
void WriteLine(FName CategoryName, ELogVerbosity::Type Verbosity, const FString& Message)
{
	FString Line = CategoryName.ToString() + u": ";
	// Plain Log lines carry no level, so they read "LogTemp: text", while a warning reads
	// "LogTemp: Warning: text".
	if (Verbosity != ELogVerbosity::Log)
	{
		Line += ELogVerbosity::ToString(Verbosity);
		Line += u": ";
	}
	Line += Message;
	Line += u'\n';
	std::fputs(Line.ToUtf8().c_str(), stderr);
	std::fflush(stderr);
}
}

const TCHAR* ELogVerbosity::ToString(Type Verbosity)
{
	switch (Verbosity)
	{
	case NoLogging: return u"NoLogging";
	case Fatal: return u"Fatal";
	case Error: return u"Error";
	case Warning: return u"Warning";
	case Display: return u"Display";
	case Log: return u"Log";
	case Verbose: return u"Verbose";
	case VeryVerbose: return u"VeryVerbose";
	}
	return u"Unknown";
}

void FMsg::Log(const ANSICHAR* File, int32 Line, FName CategoryName, ELogVerbosity::Type Verbosity, const FString& Message)
{
	WriteLine(CategoryName, Verbosity, Message);
}

// Does not return; the line is flushed before the abort.
void FMsg::LogFatal(const ANSICHAR* File, int32 Line, FName CategoryName, const FString& Message)
{
	WriteLine(CategoryName, ELogVerbosity::Fatal, Message);
	std::abort();
}
