#pragma once

#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"
#include "Misc/AssertionMacros.h"

// Writes log lines to stderr as "<Category>: <Verbosity>: <Text>" (the
// verbosity is left out for Log).
struct FMsg
{
	static void Log(const ANSICHAR* File, int32 Line, FName CategoryName, ELogVerbosity::Type Verbosity, const FString& Message);
	// Prints the line and ends the process.
	[[noreturn]] static void LogFatal(const ANSICHAR* File, int32 Line, FName CategoryName, const FString& Message);
};

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static struct FLogCategory##CategoryName : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> \
	{ \
		FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {} \
	} CategoryName;

// Lines above the category's compile-time level, and in shipping builds every
// line but Fatal, are compiled out; the arguments are then not evaluated.
#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		constexpr ELogVerbosity::Type UE_LineVerbosity = ELogVerbosity::Verbosity; \
		if constexpr (UE_LineVerbosity == ELogVerbosity::Fatal) \
		{ \
			FMsg::LogFatal(__FILE__, __LINE__, CategoryName.GetCategoryName(), FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__)); \
		} \
		else if constexpr (!UE_BUILD_SHIPPING && UE_LineVerbosity <= decltype(CategoryName)::CompileTimeVerbosity) \
		{ \
			if (!CategoryName.IsSuppressed(UE_LineVerbosity)) \
			{ \
				FMsg::Log(__FILE__, __LINE__, CategoryName.GetCategoryName(), UE_LineVerbosity, FString::Printf(Format __VA_OPT__(, ) __VA_ARGS__)); \
			} \
		} \
	} while (0)

// The general-purpose category.
DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
