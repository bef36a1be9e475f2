#pragma once

#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

// A named log category with the level it prints up to at run time.
class FLogCategoryBase
{
public:
	FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity)
		: CategoryName(InCategoryName), Verbosity(InDefaultVerbosity)
	{
	}

	FName GetCategoryName() const { return CategoryName; }
	ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
	void SetVerbosity(ELogVerbosity::Type InVerbosity) { Verbosity = InVerbosity; }

	// Fatal lines are never suppressed.
	bool IsSuppressed(ELogVerbosity::Type LineVerbosity) const
	{
		return LineVerbosity != ELogVerbosity::Fatal && LineVerbosity > Verbosity;
	}

private:
	FName CategoryName;
	ELogVerbosity::Type Verbosity;
};

// The compile-time level: lines above it are removed from the build.
template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	explicit FLogCategory(const TCHAR* InCategoryName) : FLogCategoryBase(InCategoryName, InDefaultVerbosity) {}
};
