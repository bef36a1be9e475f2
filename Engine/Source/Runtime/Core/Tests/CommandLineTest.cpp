/*
 * Checks how switches and values are found in a command line, how one is built from program
 * arguments, and how the game folder is derived from it. The command line and the folder override
 * outlive a single test, so the fixture saves the first and resets both afterwards.
 */
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>

class CommandLineTest : public ::testing::Test
{
protected:
	void SetUp() override { Saved = FString(FCommandLine::Get()); }
	void TearDown() override
	{
		FCommandLine::Set(*Saved);
		FPaths::SetGameDir(FString());
	}

	FString Saved;
};

TEST_F(CommandLineTest, ValueReadsPlainAndQuotedValues)
{
	const TCHAR* Line = u"-log -GameDir=/srv/game -name=\"Ann Lee\" -empty= -mygamedir=/wrong";
	// A recognisable old value shows whether a lookup wrote to it: an empty value does overwrite
	// it, a failed lookup does not.
	FString Value(u"untouched");
	EXPECT_TRUE(FParse::Value(Line, u"-gamedir=", Value));
	EXPECT_EQ(Value.ToUtf8(), "/srv/game");
	EXPECT_TRUE(FParse::Value(Line, u"name=", Value));
	EXPECT_EQ(Value.ToUtf8(), "Ann Lee");
	EXPECT_TRUE(FParse::Value(Line, u"-empty=", Value));
	EXPECT_TRUE(Value.IsEmpty());

	Value = FString(u"untouched");
	EXPECT_FALSE(FParse::Value(Line, u"-missing=", Value));
	// The key occurs inside "-mygamedir=", but not at the start of the switch, so it must not
	// match.
	EXPECT_FALSE(FParse::Value(u"-mygamedir=/wrong", u"gamedir=", Value));
	EXPECT_EQ(Value.ToUtf8(), "untouched");
}

TEST_F(CommandLineTest, ParamMatchesWholeSwitchesOnly)
{
	const TCHAR* Line = u"-log /Windowed -gamedir=/x -nosound2";
	EXPECT_TRUE(FParse::Param(Line, u"LOG"));
	EXPECT_TRUE(FParse::Param(Line, u"windowed"));
	EXPECT_FALSE(FParse::Param(Line, u"nosound"));
	EXPECT_FALSE(FParse::Param(Line, u"gamedir"));
	// The dash has to start a word; here it follows an x.
	EXPECT_FALSE(FParse::Param(u"x-log", u"log"));
}

TEST_F(CommandLineTest, BuildFromArgVSkipsProgramAndQuotesSpaces)
{
	const char* ArgV[] = {"/bin/game", "-log", "-gamedir=/srv/my game", "two words"};
	FCommandLine::BuildFromArgV(4, ArgV);
	// With a key, the quotes go round the value alone, which lets the GameDir lookup below read
	// the path with its space.
	EXPECT_EQ(FString(FCommandLine::Get()).ToUtf8(), "-log -gamedir=\"/srv/my game\" \"two words\"");
	EXPECT_EQ(FPaths::GameDir().ToUtf8(), "/srv/my game/");
}

TEST_F(CommandLineTest, GameDirComesFromOverrideThenCommandLineThenWorkingDirectory)
{
	FCommandLine::Set(u"-log");
	EXPECT_EQ(FPaths::GameDir().ToUtf8(), std::filesystem::current_path().string() + "/");

	FCommandLine::Set(u"-gamedir=/srv/game");
	EXPECT_EQ(FPaths::GameDir().ToUtf8(), "/srv/game/");
	FCommandLine::Set(u"-gamedir=/srv/game/");
	EXPECT_EQ(FPaths::GameDir().ToUtf8(), "/srv/game/");

	FPaths::SetGameDir(FString(u"/tmp/korvane"));
	EXPECT_EQ(FPaths::GameDir().ToUtf8(), "/tmp/korvane/");
	// An empty override hands control back to the command line.
	FPaths::SetGameDir(FString());
	EXPECT_EQ(FPaths::GameDir().ToUtf8(), "/srv/game/");
}
