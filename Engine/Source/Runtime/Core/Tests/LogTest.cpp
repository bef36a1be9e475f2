/*
 * Checks what the log macros print to stderr, when they skip a line, and how ensure, check and
 * fatal errors behave. Output is captured and compared as text, and a counter shows whether the
 * arguments of a dropped line were evaluated. Shipping builds replace the printing tests with one
 * that expects silence; the death tests run in both kinds of build.
 */
#include "Logging/LogMacros.h"

#include <gtest/gtest.h>

DEFINE_LOG_CATEGORY_STATIC(LogCoreTest, Log, All)
DEFINE_LOG_CATEGORY_STATIC(LogCoreTestCompiledOut, All, Warning)

namespace
{
int32 CountedArgument(int32& Evaluations)
{
	++Evaluations;
	return Evaluations;
}
}

#if !UE_BUILD_SHIPPING

TEST(LogTest, PrintsCategoryVerbosityAndFormattedText)
{
	::testing::internal::CaptureStderr();
	UE_LOG(LogTemp, Warning, TEXT("Failed to find %s: %d"), TEXT("Wave"), 3);
	// A line at Log level carries no verbosity word, unlike the Warning above.
	UE_LOG(LogCoreTest, Log, TEXT("plain"));
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "LogTemp: Warning: Failed to find Wave: 3\nLogCoreTest: plain\n");
}

TEST(LogTest, LinesAboveTheCategoryLevelAreDropped)
{
	int32 Evaluations = 0;
	::testing::internal::CaptureStderr();
	UE_LOG(LogCoreTest, Verbose, TEXT("%d"), CountedArgument(Evaluations));
	// The runtime level All would let this through; the compile-time limit Warning drops it.
	UE_LOG(LogCoreTestCompiledOut, Log, TEXT("%d"), CountedArgument(Evaluations));
	LogCoreTest.SetVerbosity(ELogVerbosity::Error);
	UE_LOG(LogCoreTest, Warning, TEXT("%d"), CountedArgument(Evaluations));
	UE_LOG(LogCoreTest, Error, TEXT("shown"));
	// The category is shared by the tests here, so its starting level is restored.
	LogCoreTest.SetVerbosity(ELogVerbosity::Log);
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "LogCoreTest: Error: shown\n");
	EXPECT_EQ(Evaluations, 0);
}

TEST(LogTest, EnsureAnswersTheConditionAndReportsOncePerPlaceAndProcess)
{
	// The report is once per process, so a repeated run of this test sees none.
	static bool bFirstRunInProcess = true;
	::testing::internal::CaptureStderr();
	int32 Failures = 0;
	for (int32 Pass = 0; Pass < 3; ++Pass)
	{
		// Passes 0 and 2 fail and both count, but they share one place in the code, so only pass 0
		// of the first run prints.
		if (!ensure(Pass == 1)) { ++Failures; }
	}
	const std::string Printed = ::testing::internal::GetCapturedStderr();
	EXPECT_EQ(Failures, 2);
	const std::string Expected = bFirstRunInProcess ? "Ensure condition failed: Pass == 1 [File:" : "";
	EXPECT_EQ(Printed.substr(0, Expected.size()), Expected);
	// The sole line break is the last character, which proves that one line was printed. On a
	// repeated run nothing is printed and find returns npos.
	EXPECT_EQ(Printed.find('\n'), bFirstRunInProcess ? Printed.size() - 1 : std::string::npos);
	bFirstRunInProcess = false;
}

#else

TEST(LogTest, ShippingPrintsNothingAndEvaluatesNothing)
{
	int32 Evaluations = 0;
	::testing::internal::CaptureStderr();
	UE_LOG(LogTemp, Error, TEXT("%d"), CountedArgument(Evaluations));
	EXPECT_TRUE(ensure(false) == false);
	EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
	EXPECT_EQ(Evaluations, 0);
}

#endif

TEST(LogDeathTest, FatalAlwaysPrintsAndEndsTheProcess)
{
	EXPECT_DEATH(UE_LOG(LogTemp, Fatal, TEXT("Failed to find function %s in %s"), TEXT("Foo"), TEXT("Bar")),
		"LogTemp: Fatal: Failed to find function Foo in Bar");
}

TEST(LogDeathTest, FailedChecksEndTheProcess)
{
	const int32 Lives = 0;
	EXPECT_DEATH(check(Lives > 0), "Assertion failed: Lives > 0");
	EXPECT_DEATH(checkf(Lives > 0, TEXT("no lives left: %d"), Lives), "no lives left: 0");
	EXPECT_DEATH(LowLevelFatalError(TEXT("Unable to load module '%s'"), TEXT("Nope")), "Unable to load module 'Nope'");
	// Checks that hold must let the process carry on.
	check(Lives == 0);
	checkf(Lives == 0, TEXT("unused %d"), Lives);
}
