/*
 * Feeds map text to ParseArenaMap and checks either the starts it yields or the error it gives.
 * One test reads a good map, and a table of bad maps shares a single parameterised test. The last
 * test goes through LoadArenaMapFile to see how a file error begins. Parse errors start with a
 * line number counted from 1, except the one about the map having no starts.
 */
#include "ArenaMap.h"

#include <gtest/gtest.h>

namespace
{
const std::string GoodStart = "[PlayerStart.A]\nLocation=(X=1,Y=2,Z=3)\nPawn=TarnelCharacter\n";

TEST(ArenaMapTest, ReadsTheMapAndItsStartsInFileOrder)
{
	// Mixes what the parser has to accept: a UTF-8 byte order mark, a comment, a blank line, a
	// CRLF ending, spaces after commas, repeated +Tags and axes out of order.
	const std::string Text = "\xEF\xBB\xBF; comment\n[Map]\nName=Dome\n\n[PlayerStart.Team1_A]\r\n"
							 "Location=(X=-1200, Y=-300.5, Z=100)\nYaw=-90\n+Tags=Team1\n+Tags=Extra\nPawn=TarnelCharacter\n"
							 "[PlayerStart.B]\nLocation=(Z=0,Y=0,X=5)\nPawn=Character\n";
	FArenaMap Map;
	std::string Error;
	ASSERT_TRUE(ParseArenaMap(Text, Map, Error)) << Error;
	EXPECT_EQ(Map.Name, "Dome");
	ASSERT_EQ(Map.Starts.size(), 2u);
	const FArenaStart& First = Map.Starts[0];
	EXPECT_EQ(First.Name, "Team1_A");
	EXPECT_DOUBLE_EQ(First.Location[0], -1200.0);
	EXPECT_DOUBLE_EQ(First.Location[1], -300.5);
	EXPECT_DOUBLE_EQ(First.Location[2], 100.0);
	EXPECT_DOUBLE_EQ(First.Yaw, -90.0);
	EXPECT_EQ(First.Tags, (std::vector<std::string>{"Team1", "Extra"}));
	EXPECT_EQ(First.PawnClass, "TarnelCharacter");
	// The line of the section header, with the comment and the blank line counted too.
	EXPECT_EQ(First.Line, 5);
	EXPECT_DOUBLE_EQ(Map.Starts[1].Location[0], 5.0);
	EXPECT_TRUE(Map.Starts[1].Tags.empty());
}

struct FBadMapCase
{
	const char* Label;
	std::string Text;
	const char* Error;
};

class BadArenaMapTest : public ::testing::TestWithParam<FBadMapCase>
{
};

TEST_P(BadArenaMapTest, IsRefusedNamingTheLine)
{
	FArenaMap Map;
	std::string Error;
	EXPECT_FALSE(ParseArenaMap(GetParam().Text, Map, Error));
	// Compares only the beginning, so a case can leave out the end of a message.
	EXPECT_EQ(Error.substr(0, std::string(GetParam().Error).size()), GetParam().Error) << Error;
}

INSTANTIATE_TEST_SUITE_P(Maps, BadArenaMapTest,
	::testing::Values(FBadMapCase{"EntryBeforeSection", "Name=X\n", "1: an entry before the first [Section]"},
		FBadMapCase{"NotAnEntry", GoodStart + "Yaw 90\n", "4: expected Key=Value"},
		FBadMapCase{"UnclosedSection", "[Map\n", "1: a section name must end with ']'"},
		FBadMapCase{"UnknownSection", GoodStart + "[Lights]\n", "4: unknown section [Lights]"},
		FBadMapCase{"UnknownKey", GoodStart + "Yew=90\n", "4: unknown key 'Yew'"},
		FBadMapCase{"BadLocation", "[PlayerStart.A]\nLocation=(X=1,Y=2)\nPawn=P\n", "2: bad Location"},
		FBadMapCase{"LocationTooFar", "[PlayerStart.A]\nLocation=(X=1e9,Y=2,Z=3)\nPawn=P\n", "2: bad Location"},
		FBadMapCase{"LocationNotANumber", "[PlayerStart.A]\nLocation=(X=nan,Y=2,Z=3)\nPawn=P\n", "2: bad Location"},
		FBadMapCase{"BadYaw", GoodStart + "Yaw=north\n", "4: bad Yaw"},
		FBadMapCase{"TagsNotAList", GoodStart + "Tags=Team1\n", "4: unknown key 'Tags'"},
		FBadMapCase{"NoPawn", "[PlayerStart.A]\nLocation=(X=1,Y=2,Z=3)\n", "1: player start 'A' needs a Location and a Pawn"},
		FBadMapCase{"SameNameTwice", GoodStart + GoodStart, "4: a second player start named 'A'"},
		FBadMapCase{"BadStartName", "[PlayerStart.a b]\n", "1: a player start's name"},
		FBadMapCase{"NoStarts", "[Map]\nName=Empty\n", "the map has no [PlayerStart.<Name>] section"}),
	[](const ::testing::TestParamInfo<FBadMapCase>& Info) { return std::string(Info.param.Label); });

TEST(ArenaMapTest, AFileErrorStartsWithThePath)
{
	FArenaMap Map;
	std::string Error;
	EXPECT_FALSE(LoadArenaMapFile("/nonexistent/Arena.ini", Map, Error));
	EXPECT_EQ(Error.rfind("/nonexistent/Arena.ini: cannot open", 0), 0u) << Error;
}
}
