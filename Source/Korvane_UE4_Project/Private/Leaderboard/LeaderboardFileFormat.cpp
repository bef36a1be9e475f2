#include "Leaderboard/LeaderboardFileFormat.h"

#include "Misc/CString.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <utility>

namespace
{
const TCHAR FieldSeparator = TEXT('$');
const TCHAR SeparatorStandIn = TEXT('_');

// Key, name and points repeat in this order through the file.
enum class ELeaderboardField : int32
{
	Key = 0,
	PlayerName = 1,
	TotalPoints = 2,
};
const int32 FieldsPerRow = 3;

// Stores Row under Key as adding to the map does (a key met again replaces
// its row where it stands) and leaves a default row pending.
void StoreRow(TMap<int32, FLeaderboard_Data>& Rows, int32 Key, FLeaderboard_Data& Row)
{
	Rows.Add(Key, std::move(Row));
	Row = FLeaderboard_Data();
}
}

FString FLeaderboardFileFormat::GetLeaderboardFilePath(const FString& FileName)
{
	return FPaths::GameDir() + TEXT("/Content/Leaderboards") + TEXT("/") + FileName;
}

void FLeaderboardFileFormat::AppendStorableName(FTextFileBuilder& Text, const FString& PlayerName)
{
	if (PlayerName.IsEmpty())
	{
		Text.Append(FLeaderboard_Data().PlayerName);
		return;
	}
	const TCHAR* Cursor = *PlayerName;
	const TCHAR* const End = Cursor + PlayerName.Len();
	for (;;)
	{
		const TCHAR* const Separator = std::find(Cursor, End, FieldSeparator);
		Text.Append(Cursor, static_cast<int32>(Separator - Cursor));
		if (Separator == End)
		{
			return;
		}
		Text.AppendChar(SeparatorStandIn);
		Cursor = Separator + 1;
	}
}

FTextFileBuilder FLeaderboardFileFormat::LeaderboardMapToFileBytes(const TMap<int32, FLeaderboard_Data>& Rows)
{
	FTextFileBuilder Text;
	// A typical row: a short key, a name of some ten characters and a score.
	Text.Reserve(Rows.Num() * 24);
	for (const TPair<int32, FLeaderboard_Data>& Row : Rows)
	{
		Text.AppendInt(Row.Key);
		Text.AppendChar(FieldSeparator);
		AppendStorableName(Text, Row.Value.PlayerName);
		Text.AppendChar(FieldSeparator);
		Text.AppendInt(Row.Value.TotalPoints);
		Text.AppendChar(FieldSeparator);
	}
	return Text;
}

TMap<int32, FLeaderboard_Data> FLeaderboardFileFormat::ParseLeaderboardString(const FString& Text)
{
	TMap<int32, FLeaderboard_Data> Rows;
	if (Text.IsEmpty())
	{
		return Rows;
	}
	const TCHAR* const Start = *Text;
	const TCHAR* const End = Start + Text.Len();
	Rows.Reserve(FCString::CountTokens(Start, End, FieldSeparator) / FieldsPerRow + 1);

	// The pending row starts as a default row under key 0, so a text with no
	// tokens at all still gives that one row.
	int32 PendingKey = 0;
	FLeaderboard_Data PendingRow;
	int32 TokenIndex = 0;
	const TCHAR* Cursor = Start;
	while (Cursor < End)
	{
		// Empty parts between separators are no tokens.
		if (*Cursor == FieldSeparator)
		{
			++Cursor;
			continue;
		}
		const TCHAR* const TokenStart = Cursor;
		Cursor = std::find(Cursor, End, FieldSeparator);

		switch (static_cast<ELeaderboardField>(TokenIndex++ % FieldsPerRow))
		{
		case ELeaderboardField::Key:
			if (TokenIndex > 1)
			{
				StoreRow(Rows, PendingKey, PendingRow);
			}
			PendingKey = FCString::Atoi(TokenStart, Cursor);
			break;
		case ELeaderboardField::PlayerName:
			PendingRow.PlayerName = FString(TokenStart, static_cast<int32>(Cursor - TokenStart));
			break;
		case ELeaderboardField::TotalPoints:
			PendingRow.TotalPoints = FCString::Atoi(TokenStart, Cursor);
			break;
		}
	}
	// The last row is stored whatever it holds, even when its fields ran short.
	StoreRow(Rows, PendingKey, PendingRow);
	return Rows;
}
