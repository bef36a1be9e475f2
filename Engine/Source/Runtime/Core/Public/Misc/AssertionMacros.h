#pragma once

#include "Containers/UnrealString.h"
#include "HAL/Platform.h"

// Reports of broken programmer assumptions, printed to stderr.
struct FDebug
{
	// Prints "Assertion failed: <Expression> [File:<File>] [Line: <Line>]"
	// and the message (when not empty), then ends the process.
	[[noreturn]] static void AssertFailed(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, const FString& Message);

	// Prints "Ensure condition failed: ..." when bFirstTime (shipping builds
	// print nothing) and answers false, so the caller carries on.
	static bool EnsureFailed(const ANSICHAR* Expression, const ANSICHAR* File, int32 Line, bool bFirstTime);

	// Prints "Fatal error: [File:<File>] [Line: <Line>]" and the message,
	// then ends the process.
	[[noreturn]] static void FatalError(const ANSICHAR* File, int32 Line, const FString& Message);
};

// The checks stay in every build, shipping included: a broken assumption
// stops the process at once instead of running on with bad state.
#define check(Expression) \
	do \
	{ \
		if (!(Expression)) { FDebug::AssertFailed(#Expression, __FILE__, __LINE__, FString()); } \
	} while (0)

#define checkf(Expression, Format, ...) \
	do \
	{ \
		if (!(Expression)) { FDebug::AssertFailed(#Expression, __FILE__, __LINE__, FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__)); } \
	} while (0)

// Answers the expression's truth; the first failure at each place is reported.
#define ensure(Expression) \
	(!!(Expression) || FDebug::EnsureFailed(#Expression, __FILE__, __LINE__, []() { \
		static bool bReported = false; \
		const bool bFirstTime = !bReported; \
		bReported = true; \
		return bFirstTime; \
	}()))

#define LowLevelFatalError(Format, ...) FDebug::FatalError(__FILE__, __LINE__, FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__))
