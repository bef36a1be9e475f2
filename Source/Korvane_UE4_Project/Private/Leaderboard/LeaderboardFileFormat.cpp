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
	Rows.Add(Key) = std::move(Row);
	Row = FLeaderboard_Data();
}
}

FString FLeaderboardFileFormat::GetLeaderboardFilePath(const FString& FileName)
{
	return FPaths::GameDir() + TEXT("/Content/Leaderboards") + TEXT("/") + FileName;
}

void FLeaderboardFileFormat::AppendStorableName(FString& Text, const FString& PlayerName)
{
	if (PlayerName.IsEmpty())
	{
		Text.Append(FLeaderboard_Data().PlayerName);
		return;
	}
	const int32 NameStart = Text.Len();
	Text.Append(PlayerName);
	std::replace(Text.begin() + NameStart, Text.end(), FieldSeparator, SeparatorStandIn);
}

FString FLeaderboardFileFormat::LeaderboardMapToString(const TMap<int32, FLeaderboard_Data>& Rows)
{
	FString Text;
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

	// The pending row starts as a default row under key 0, so a text with no
	// tokens at all still gives that one row.
	int32 PendingKey = 0;
	FLeaderboard_Data PendingRow;
	int32 TokenIndex = 0;
	const TCHAR* Cursor = *Text;
	const TCHAR* const End = Cursor + Text.Len();
	while (Cursor < End)
	{
		// Empty parts between separators are no tokens.
		if (*Cursor == FieldSeparator)
		{
			++Cursor;
			continue;
		}
		const TCHAR* const TokenEnd = std::find(Cursor, End, FieldSeparator);
		FString Token(Cursor, static_cast<int32>(TokenEnd - Cursor));
		Cursor = TokenEnd;

		switch (static_cast<ELeaderboardField>(TokenIndex++ % FieldsPerRow))
		{
		case ELeaderboardField::Key:
			if (TokenIndex > 1)
			{
				StoreRow(Rows, PendingKey, PendingRow);
			}
			PendingKey = FCString::Atoi(*Token);
			break;
		case ELeaderboardField::PlayerName:
			PendingRow.PlayerName = std::move(Token);
			break;
		case ELeaderboardField::TotalPoints:
			PendingRow.TotalPoints = FCString::Atoi(*Token);
			break;
		}
	}
	// The last row is stored whatever it holds, even when its fields ran short.
	StoreRow(Rows, PendingKey, PendingRow);
	return Rows;
}
