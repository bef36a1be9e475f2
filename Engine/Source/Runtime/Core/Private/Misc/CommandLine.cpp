/*
 * Holds the process's command line as a single string, set directly or joined from argv. Arguments
 * containing blanks are quoted while joining, so that FParse::Value can read them back whole.
 */
#include "Misc/CommandLine.h"

#include "Containers/UnrealString.h"

namespace
{
FString& GetCommandLineText()
{
	static FString CommandLine;
	return CommandLine;
}

bool HasWhiteSpace(const FString& Text)
{
	for (TCHAR Character : Text)
	{
		if (Character == u' ' || Character == u'\t') { return true; }
	}
	return false;
}

FString QuoteArgument(const FString& Argument)
{
	if (!HasWhiteSpace(Argument)) { return Argument; }
	// The quote goes after the first '=', where FParse::Value looks for it: an argument -map=My
	// Level becomes -map="My Level".
	const int32 Equals = Argument.Find(FString(u"="));
	if (Equals == INDEX_NONE) { return FString(u"\"") + Argument + u"\""; }
	return Argument.Left(Equals + 1) + u"\"" + Argument.Mid(Equals + 1) + u"\"";
}
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	GetCommandLineText() = FString(NewCommandLine);
	return true;
}

const TCHAR* FCommandLine::Get()
{
	// Points into the stored text, so the pointer should not be kept across a later Set.
	return *GetCommandLineText();
}

bool FCommandLine::BuildFromArgV(int32 ArgC, const char* const* ArgV)
{
	FString CommandLine;
	// Starts at 1 because argv[0] conventionally names the program.
	for (int32 Index = 1; Index < ArgC && ArgV; ++Index)
	{
		if (!ArgV[Index]) { continue; }
		if (!CommandLine.IsEmpty()) { CommandLine += u' '; }
		CommandLine += QuoteArgument(FString(ArgV[Index]));
	}
	return Set(*CommandLine);
}
