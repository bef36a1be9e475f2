/*
 * Writes failure reports to stderr through one shared printer. Failed assertions and fatal errors
 * then abort the process, while a failed ensure returns to its caller.
 */
#include "Misc/AssertionMacros.h"

#include <cstdio>
#include <cstdlib>

namespace
{
void PrintReport(const ANSICHAR* Headline, const ANSICHAR* File, int32 Line, const FString& Message)
{
	std::fprintf(stderr, "%s [File:%s] [Line: %d]\n", Headline, File ? File : "?", static_cast<int>(Line));
	if (!Message.IsEmpty()) { std::fprintf(stderr, "%s\n", Message.ToUtf8().c_str()); }
	// Flushed here because abort() need not flush open streams.
	std::fflush(stderr);
}
}

void FDebug::AssertFailed(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, const FString& Message)
{
	// The joined headline is a temporary that lives until PrintReport returns, so its c_str()
	// stays valid for the call.
	PrintReport((std::string("Assertion failed: ") + Expression).c_str(), File, Line, Message);
	std::abort();
}

bool FDebug::EnsureFailed(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, bool bFirstTime)
{
#if !UE_BUILD_SHIPPING
	// Repeats stay silent but still return false, as do shipping builds, which print nothing.
	if (bFirstTime) { PrintReport((std::string("Ensure condition failed: ") + Expression).c_str(), File, Line, FString()); }
#endif
	return false;
}

void FDebug::FatalError(const ANSICHAR* File, int32 Line, const FString& Message)
{
	PrintReport("Fatal error:", File, Line, Message);
	std::abort();
}
