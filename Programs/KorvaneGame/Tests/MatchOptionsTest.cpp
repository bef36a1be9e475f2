/*
 * Runs argument lists through ParseMatchOptions and checks the options or the error text that come
 * back. Refused lists share one parameterised test that looks for a fragment of the message. The
 * remaining tests cover a full list in mixed case, the defaults of an empty list, and the help
 * text.
 */
#include "MatchOptions.h"

#include <gtest/gtest.h>

namespace
{
struct FRefusedCase
{
	const char* Label;
	std::vector<std::string> Arguments;
	const char* ErrorPart;
};

class RefusedOptionsTest : public ::testing::TestWithParam<FRefusedCase>
{
};

TEST_P(RefusedOptionsTest, NamesWhatIsWrong)
{
	const FMatchOptionsResult Result = ParseMatchOptions(GetParam().Arguments);
	EXPECT_FALSE(Result.IsValid());
	// The fragment may stand anywhere in the message. Where it is just an option's name, the case
	// pins down which option was refused but leaves the wording free.
	EXPECT_NE(Result.Error.find(GetParam().ErrorPart), std::string::npos) << Result.Error;
}

// The number cases probe the edges: 4294967296 is 2^32, one more than an unsigned 32-bit seed can
// hold, while inf, nan and 60s are texts that a lenient number parser would accept in whole or in
// part. LaterBadOne puts two good options first, so parsing must go on past them.
INSTANTIATE_TEST_SUITE_P(Options, RefusedOptionsTest,
	::testing::Values(FRefusedCase{"Unknown", {"-fast"}, "unknown option -fast"},
		FRefusedCase{"NotAnOption", {"players=2"}, "unexpected argument"},
		FRefusedCase{"ThreePlayers", {"-players=3"}, "1, 2 or 4"},
		FRefusedCase{"PlayersNotANumber", {"-players=two"}, "1, 2 or 4"},
		FRefusedCase{"PlayersWithoutValue", {"-players"}, "needs a value"},
		FRefusedCase{"FlagWithValue", {"-quiet=yes"}, "takes no value"},
		FRefusedCase{"UnknownDisplay", {"-hmd=index"}, "none, rift or vive"},
		FRefusedCase{"ZeroTime", {"-time=0"}, "-time"},
		FRefusedCase{"TimeNotFinite", {"-time=inf"}, "-time"},
		FRefusedCase{"TimeWithUnit", {"-time=60s"}, "-time"},
		FRefusedCase{"NegativeSeed", {"-seed=-1"}, "-seed"},
		FRefusedCase{"SeedTooLarge", {"-seed=4294967296"}, "-seed"},
		FRefusedCase{"NegativeSpeed", {"-speed=-1"}, "-speed"},
		FRefusedCase{"SpeedNotFinite", {"-speed=nan"}, "-speed"},
		FRefusedCase{"VariationZero", {"-variation=0"}, "-variation"},
		FRefusedCase{"EmptyMap", {"-map="}, "-map"},
		FRefusedCase{"LaterBadOne", {"-players=2", "-listen", "-bogus"}, "unknown option -bogus"}),
	[](const ::testing::TestParamInfo<FRefusedCase>& Info) { return std::string(Info.param.Label); });

TEST(MatchOptionsTest, ReadsEveryOptionIgnoringCase)
{
	const FMatchOptionsResult Result = ParseMatchOptions({"-Players=2", "-LISTEN", "-hmd=Vive", "-map=a.ini", "-waves=w.xml", "-variation=3",
		"-time=12.5", "-seed=42", "-speed=0", "-treadmill", "-quiet", "-gamedir=/tmp/x", "-registry=/tmp/r.txt"});
	ASSERT_TRUE(Result.IsValid()) << Result.Error;
	const FMatchOptions& Options = Result.Options;
	EXPECT_EQ(Options.NumPlayers, 2);
	EXPECT_TRUE(Options.bListenServer);
	EXPECT_EQ(Options.Display, FMatchOptions::EDisplay::Vive);
	EXPECT_EQ(Options.MapFile, "a.ini");
	EXPECT_EQ(Options.WavesFile, "w.xml");
	EXPECT_EQ(Options.Variation, 3);
	EXPECT_EQ(Options.TimeLimitSeconds, 12.5);
	EXPECT_EQ(Options.Seed, 42u);
	// Zero is a legal speed, although a time of zero is refused above.
	EXPECT_EQ(Options.Speed, 0.0);
	EXPECT_TRUE(Options.bTreadmill);
	EXPECT_TRUE(Options.bQuiet);
}

TEST(MatchOptionsTest, DefaultsToFourPlayersOnADedicatedServer)
{
	const FMatchOptionsResult Result = ParseMatchOptions({});
	ASSERT_TRUE(Result.IsValid());
	EXPECT_EQ(Result.Options.NumPlayers, 4);
	EXPECT_FALSE(Result.Options.bListenServer);
	// Time limit and seed stay unset instead of zero, so an option that was not given can be told
	// from a chosen value.
	EXPECT_FALSE(Result.Options.TimeLimitSeconds.has_value());
	EXPECT_FALSE(Result.Options.Seed.has_value());
}

TEST(MatchOptionsTest, HelpListsEveryOption)
{
	const std::string Help = GetMatchOptionsHelp();
	// A new option has to be added to this list by hand before the test covers it.
	for (const char* Option : {"-players=", "-listen", "-hmd=", "-map=", "-waves=", "-variation=", "-time=", "-seed=", "-speed=", "-treadmill", "-quiet",
			 "-gamedir=", "-registry=", "-dumpreflection", "-help"})
	{
		EXPECT_NE(Help.find(Option), std::string::npos) << Option;
	}
}
}
