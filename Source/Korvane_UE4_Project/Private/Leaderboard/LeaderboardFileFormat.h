#pragma once

#include "CoreMinimal.h"
#include "Leaderboard/Leaderboard_Data.h"
#include "Misc/TextFileBuilder.h"

// The leaderboard file: for each row, in row order, the key, "$", the
// player name, "$", the total points, "$"; nothing else. The format has no
// escape, so a name the file cannot carry is written in a form it can.
struct FLeaderboardFileFormat
{
	// <game dir>/Content/Leaderboards/<FileName>, joined as plain text; the
	// name is taken as it is, without an extension.
	static FString GetLeaderboardFilePath(const FString& FileName);

	// The file's bytes for Rows, in the encoding that saving their text
	// would choose.
	static FTextFileBuilder LeaderboardMapToFileBytes(const TMap<int32, FLeaderboard_Data>& Rows);

	// Rows from the text of a file. Tokens between "$" (empty ones dropped)
	// are taken in threes: key, name, points. A key met again replaces the
	// earlier row where it stands. Any text of at least one character gives
	// at least one row; an empty text gives none.
	static TMap<int32, FLeaderboard_Data> ParseLeaderboardString(const FString& Text);

	// Appends the name as the file stores it: an empty name would vanish
	// between two separators and a "$" would split the name, either shifting
	// every later field. An empty name is stored as the default name " " and
	// each "$" as "_"; every other name is stored unchanged.
	static void AppendStorableName(FTextFileBuilder& Text, const FString& PlayerName);
};
