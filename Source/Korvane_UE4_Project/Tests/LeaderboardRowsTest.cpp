/*
 * Covers how leaderboard rows are stored, looked up and searched, and that script content can do
 * the same by function name. Rows live in a map whose order is that of insertion, and a new row's
 * key is derived from the number of rows, not from the highest key. Lookups that find nothing
 * return default rows or an empty array, and a failed name search on a filled board also shows a
 * message. Most tests call the board directly, while the last one passes data between two spawned
 * actors through a saved file.
 */
#include "LeaderboardTestFixture.h"

#include "Engine/World.h"
#include "UObject/ScriptCall.h"

using LeaderboardRowsTest = LeaderboardTest;

TEST_F(LeaderboardRowsTest, TypesAreReflectedWithTheirScriptFunctions)
{
	UClass* Class = ALeaderboard_Base::StaticClass();
	EXPECT_EQ(Class->GetPathName(), FString(u"/Script/Korvane_UE4_Project.Leaderboard_Base"));
	EXPECT_EQ(Class->GetSuperClass(), AActor::StaticClass());

	// The second member states whether the function is exposed as pure: the four lookups are,
	// while adding, sorting and both file functions are not.
	const struct
	{
		const TCHAR* Name;
		bool bPure;
	} Functions[] = {
		{u"AddLeaderboardDataToMap", false}, {u"GetDataFromIndex", true}, {u"GetDataFromPlayerName", true},
		{u"GetSizeOfDataMap", true}, {u"ReadLeaderboardDataFromFile", false}, {u"WriteLeaderboardDataToFile", false},
		{u"SortLeaderboardByKills", false}, {u"SortLeaderboardByScore", false},
	};
	for (const auto& Expected : Functions)
	{
		SCOPED_TRACE(FString(Expected.Name).ToUtf8());
		UFunction* Function = Class->FindFunctionByName(FName(Expected.Name));
		ASSERT_NE(Function, nullptr);
		EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Native | FUNC_BlueprintCallable | FUNC_Public));
		EXPECT_EQ(Function->HasAnyFunctionFlags(FUNC_BlueprintPure), Expected.bPure);
		// The pure lookups are expected without the const flag too, so scripts see them as pure
		// but not as const.
		EXPECT_FALSE(Function->HasAnyFunctionFlags(FUNC_Net | FUNC_BlueprintEvent | FUNC_Const));
	}

	// The row type is a script structure whose new instances hold the defaults.
	UScriptStruct* Row = FindObject<UScriptStruct>(nullptr, u"/Script/Korvane_UE4_Project.Leaderboard_Data");
	ASSERT_NE(Row, nullptr);
	for (const TCHAR* Member : {u"PlayerName", u"MapName", u"NumKills", u"NumDeaths", u"SuccessfulWaves", u"TotalPoints"})
	{
		EXPECT_NE(Row->FindPropertyByName(FName(Member)), nullptr) << FString(Member);
	}
	EXPECT_EQ(RowFields(FLeaderboard_Data()), std::make_tuple(std::u16string(u" "), std::u16string(u" "), 0, 0, 0, 0));
}

TEST_F(LeaderboardRowsTest, AddedRowsTakeTheNextKeyAndMissingKeysGiveDefaultRows)
{
	// Looking up a key on an empty board is allowed and yields a default row.
	EXPECT_EQ(RowFields(Board->GetDataFromIndex(1)), RowFields(FLeaderboard_Data()));

	// Each field is set to something other than its default, so a field lost on the way into or
	// out of the map would show in the comparison.
	FLeaderboard_Data Full = MakeRow(u"Ann", 120, 7);
	Full.MapName = u"Dunes";
	Full.NumDeaths = 2;
	Full.SuccessfulWaves = 4;
	Board->AddLeaderboardDataToMap(Full);
	Board->AddLeaderboardDataToMap(MakeRow(u"Bo", 80));
	Board->AddLeaderboardDataToMap(MakeRow(u"Cy", 5));

	EXPECT_EQ(Board->GetSizeOfDataMap(), 3);
	EXPECT_EQ(RowFields(Board->GetDataFromIndex(1)), RowFields(Full));
	EXPECT_EQ(Board->GetDataFromIndex(2).PlayerName.GetStdString(), u"Bo");
	EXPECT_EQ(Board->GetDataFromIndex(3).PlayerName.GetStdString(), u"Cy");
	// Keys run from 1 to 3 here, so these are the neighbours just outside the range and a negative
	// key.
	for (int32 Missing : {0, 4, -1})
	{
		EXPECT_EQ(RowFields(Board->GetDataFromIndex(Missing)), RowFields(FLeaderboard_Data())) << Missing;
	}
	// A missing key is silent, unlike a name search without a match.
	EXPECT_EQ(FOnScreenDebugMessages::Get().Num(), 0);
}

TEST_F(LeaderboardRowsTest, AddAfterReadingUnusualKeysReplacesTheRowUnderTheNextKey)
{
	// Keys 2 and 5 from a file: the next row goes under key 3 and the one
	// after under key 4, both new.
	WriteFileBytes("Odd", "2$Ann$1$5$Bo$2$");
	// The next key is the row count plus one: two rows give key 3, three give key 4, and four give
	// key 5, which Bo already holds.
	ASSERT_TRUE(Board->ReadLeaderboardDataFromFile(FString(u"Odd")));
	Board->AddLeaderboardDataToMap(MakeRow(u"Cy", 3));
	Board->AddLeaderboardDataToMap(MakeRow(u"Di", 4));
	EXPECT_EQ(RowsAsFileText(Board), "2$Ann$1$5$Bo$2$3$Cy$3$4$Di$4$");
	// Five rows now: the next add goes under key 5 and replaces Bo in place.
	Board->AddLeaderboardDataToMap(MakeRow(u"Ed", 5));
	// Ed takes over Bo's second place in the order, and the board still has four rows because a
	// replacement adds none.
	EXPECT_EQ(RowsAsFileText(Board), "2$Ann$1$5$Ed$5$3$Cy$3$4$Di$4$");
}

TEST_F(LeaderboardRowsTest, SearchByNameIgnoresCaseAndKeepsRowOrder)
{
	Board->AddLeaderboardDataToMap(MakeRow(u"Ann", 1));
	Board->AddLeaderboardDataToMap(MakeRow(u"Bo", 2));
	// Differs from the first row in case only, and must be found together with it but after it, as
	// it was added later.
	Board->AddLeaderboardDataToMap(MakeRow(u"aNN", 3));
	Board->AddLeaderboardDataToMap(MakeRow(u"\u00C9lodie", 4));
	Board->AddLeaderboardDataToMap(MakeRow(u"", 5));

	const struct
	{
		// The accented query shows that case folding reaches beyond ASCII, and the empty query
		// matches the unnamed row instead of every row.
		const TCHAR* Query;
		std::vector<int32> PointsFound;
	} Cases[] = {
		{u"ann", {1, 3}}, {u"ANN", {1, 3}}, {u"bo", {2}}, {u"\u00E9LODIE", {4}}, {u"", {5}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(FString(Case.Query).ToUtf8());
		std::vector<int32> PointsFound;
		for (const FLeaderboard_Data& Row : Board->GetDataFromPlayerName(FString(Case.Query)))
		{
			// Points are unique per row, so they identify the matches; comparing the lists then
			// checks their number and order at once.
			PointsFound.push_back(Row.TotalPoints);
		}
		EXPECT_EQ(PointsFound, Case.PointsFound);
	}
	EXPECT_EQ(FOnScreenDebugMessages::Get().Num(), 0);
}

TEST_F(LeaderboardRowsTest, SearchWithoutMatchShowsRedMessageOnlyOnANonEmptyBoard)
{
	// On an empty board both searches come back empty without a message, since there are no
	// players to miss.
	EXPECT_TRUE(Board->GetDataFromPlayerName(FString(u"Ann")).IsEmpty());
	EXPECT_TRUE(Board->GetDataFromPlayerName(FString()).IsEmpty());
	EXPECT_EQ(FOnScreenDebugMessages::Get().Num(), 0);

	Board->AddLeaderboardDataToMap(MakeRow(u"Ann", 1));
	// Names are matched whole: a prefix of Ann, a longer name that starts with it and a lone space
	// all fail.
	for (const TCHAR* Query : {u"An", u"Anne", u" "})
	{
		SCOPED_TRACE(FString(Query).ToUtf8());
		// Clearing inside the loop lets each query be checked for exactly one message of its own.
		FOnScreenDebugMessages::Clear();
		EXPECT_TRUE(Board->GetDataFromPlayerName(FString(Query)).IsEmpty());
		ExpectOnlyMessage(FColor::Red, u"There are no Players in this Leaderboard that match the requested Player Name...");
	}
}

TEST_F(LeaderboardRowsTest, ContentDrivesTheBoardByFunctionName)
{
	// Calls by name reach only actors of a world that has initialised them for play.
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	World->InitializeActorsForPlay();
	// Two boards are spawned so that the second has no rows until it reads the file that the first
	// one wrote.
	ALeaderboard_Base* Named = World->SpawnActor<ALeaderboard_Base>();
	ALeaderboard_Base* Other = World->SpawnActor<ALeaderboard_Base>();
	ASSERT_NE(Named, nullptr);
	ASSERT_NE(Other, nullptr);

	FScriptCall(Named, FName(u"AddLeaderboardDataToMap")).Set<FLeaderboard_Data>(u"newData", MakeRow(u"Ann", 10)).Invoke();
	FScriptCall(Named, FName(u"AddLeaderboardDataToMap")).Set<FLeaderboard_Data>(u"newData", MakeRow(u"Bo", 30)).Invoke();
	EXPECT_EQ(FScriptCall(Named, FName(u"GetSizeOfDataMap")).Invoke().Result<int32>(), 2);
	// Bo's 30 points beat Ann's 10, so Bo moves to key 1, which the next call confirms.
	EXPECT_TRUE(FScriptCall(Named, FName(u"SortLeaderboardByScore")).Invoke().Result<bool>());
	EXPECT_EQ(FScriptCall(Named, FName(u"GetDataFromIndex")).Set<int32>(u"rowIndex", 1).Invoke().Result<FLeaderboard_Data>().PlayerName.GetStdString(), u"Bo");
	// Neither row has kills, so they tie and the later key goes first. Ann, at key 2 after the
	// previous sort, returns to key 1, which explains the order in the file below.
	EXPECT_TRUE(FScriptCall(Named, FName(u"SortLeaderboardByKills")).Invoke().Result<bool>());
	EXPECT_TRUE(FScriptCall(Named, FName(u"WriteLeaderboardDataToFile")).Set<FString>(u"fileName", FString(u"Named")).Invoke().Result<bool>());
	EXPECT_EQ(ReadFileBytes("Named"), "1$Ann$10$2$Bo$30$");

	EXPECT_TRUE(FScriptCall(Other, FName(u"ReadLeaderboardDataFromFile")).Set<FString>(u"FileName", FString(u"Named")).Invoke().Result<bool>());
	// The search is in lower case although the file holds "Bo", so the result depends on both the
	// file read and the case-insensitive match.
	const TArray<FLeaderboard_Data> Found = FScriptCall(Other, FName(u"GetDataFromPlayerName"))
		.Set<FString>(u"PlayerName", FString(u"bo")).Invoke().Result<TArray<FLeaderboard_Data>>();
	// Stops the test before the element access below if nothing was found.
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0].TotalPoints, 30);
	World->DestroyWorld();
}
