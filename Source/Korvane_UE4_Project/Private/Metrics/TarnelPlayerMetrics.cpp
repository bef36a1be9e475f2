#include "Metrics/TarnelPlayerMetrics.h"

#include "Engine/Engine.h"
#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <algorithm>
#include <limits>

namespace
{
const TCHAR* const RawFileName = TEXT("RawGameData.qzr");
const TCHAR* const SummaryFileName = TEXT("GameData.qzr");
const TCHAR* const EmptyGameTimeText = TEXT("0:00");
const TCHAR* const SummaryLineEnd = TEXT("\n\r");

// The raw file separates its tokens by single spaces and has no escape, so a
// space inside a game time would split it into two tokens and shift every
// later record by one place. Such a space is written as the visible symbol for
// a space, which game times do not otherwise hold, and read back as a space.
// Other white space (tabs, line breaks) separates nothing and is kept as is.
constexpr TCHAR RawTokenSeparator = u' ';
constexpr TCHAR RawGameTimeSpace = u'\x2420';

using FCounter = int32 FPlayerMetrics::*;

// The counters in declaration order, which is their order in the raw file.
constexpr FCounter Counters[] = {
	&FPlayerMetrics::Score,
	&FPlayerMetrics::Kills,
	&FPlayerMetrics::Deaths,
	&FPlayerMetrics::AvgTimeAlive,
	&FPlayerMetrics::PistolDeaths,
	&FPlayerMetrics::CannonDeaths,
	&FPlayerMetrics::GrenadeDeaths,
	&FPlayerMetrics::GrenadesThrown,
	&FPlayerMetrics::GrenadesDetonated,
	&FPlayerMetrics::PointsScoredInZoneA,
	&FPlayerMetrics::PointsScoredInZoneB,
	&FPlayerMetrics::PointsScoredInZoneC,
	&FPlayerMetrics::ZoneAKills,
	&FPlayerMetrics::ZoneBKills,
	&FPlayerMetrics::ZoneCKills,
};
constexpr int32 NumCounters = static_cast<int32>(sizeof(Counters) / sizeof(Counters[0]));

// Token places within a raw record; the counters follow the game time.
constexpr int32 RecordNumberPlace = 0;
constexpr int32 WinnerPlace = 1;
constexpr int32 GameTimePlace = 2;
constexpr int32 FirstCounterPlace = 3;

struct FSummaryCounterLine
{
	const TCHAR* Label;
	FCounter Counter;
};

// The counters that the summary lists one per line, before the zones.
constexpr FSummaryCounterLine SummaryCounterLines[] = {
	{TEXT("Score: "), &FPlayerMetrics::Score},
	{TEXT("Kills: "), &FPlayerMetrics::Kills},
	{TEXT("Deaths: "), &FPlayerMetrics::Deaths},
	{TEXT("Average Time Alive: "), &FPlayerMetrics::AvgTimeAlive},
	{TEXT("Pistol Deaths: "), &FPlayerMetrics::PistolDeaths},
	{TEXT("Cannon Deaths: "), &FPlayerMetrics::CannonDeaths},
	{TEXT("Grenade Deaths: "), &FPlayerMetrics::GrenadeDeaths},
	{TEXT("Grenades Thrown: "), &FPlayerMetrics::GrenadesThrown},
	{TEXT("Grenades Detonated: "), &FPlayerMetrics::GrenadesDetonated},
};

struct FSummaryZone
{
	const TCHAR* Label;
	FCounter Points;
	FCounter Kills;
};

constexpr FSummaryZone SummaryZones[] = {
	{TEXT("Zone A: "), &FPlayerMetrics::PointsScoredInZoneA, &FPlayerMetrics::ZoneAKills},
	{TEXT("Zone B: "), &FPlayerMetrics::PointsScoredInZoneB, &FPlayerMetrics::ZoneBKills},
	{TEXT("Zone C: "), &FPlayerMetrics::PointsScoredInZoneC, &FPlayerMetrics::ZoneCKills},
};

FString ShownGameTime(const FPlayerMetrics& Record)
{
	return Record.GameTime.IsEmpty() ? FString(EmptyGameTimeText) : Record.GameTime;
}

FString ReplaceCharacter(FString Text, TCHAR From, TCHAR To)
{
	for (TCHAR& Character : Text)
	{
		if (Character == From) { Character = To; }
	}
	return Text;
}

void AppendRawToken(FString& Text, const FString& Token)
{
	Text += Token;
	Text += RawTokenSeparator;
}

void AppendRawToken(FString& Text, const TCHAR* Token)
{
	Text += Token;
	Text += RawTokenSeparator;
}

void AppendRawToken(FString& Text, int32 Value)
{
	Text.AppendInt(Value);
	Text += RawTokenSeparator;
}

void AppendRawRecord(FString& Text, int32 RecordNumber, const FPlayerMetrics& Record)
{
	AppendRawToken(Text, RecordNumber);
	AppendRawToken(Text, Record.isWinner ? TEXT("true") : TEXT("false"));
	AppendRawToken(Text, ReplaceCharacter(ShownGameTime(Record), RawTokenSeparator, RawGameTimeSpace));
	for (const FCounter Counter : Counters)
	{
		AppendRawToken(Text, Record.*Counter);
	}
}

// Fills the field of Record that a token at Place (within its record) holds.
void ReadRawToken(FPlayerMetrics& Record, int32 Place, const FString& Token)
{
	if (Place == WinnerPlace)
	{
		Record.isWinner = Token.Equals(FString(TEXT("true")), ESearchCase::IgnoreCase);
	}
	else if (Place == GameTimePlace)
	{
		Record.GameTime = ReplaceCharacter(Token, RawGameTimeSpace, RawTokenSeparator);
	}
	else if (Place >= FirstCounterPlace && Place - FirstCounterPlace < NumCounters)
	{
		Record.*Counters[Place - FirstCounterPlace] = FCString::Atoi(*Token);
	}
}

void AppendSummaryLine(FString& Text, const TCHAR* Line)
{
	Text += Line;
	Text += SummaryLineEnd;
}

void AppendSummaryLine(FString& Text, const TCHAR* Label, int32 Value)
{
	Text += Label;
	Text.AppendInt(Value);
	Text += SummaryLineEnd;
}

void AppendSummaryRecord(FString& Text, int32 GameNumber, const FPlayerMetrics& Record)
{
	AppendSummaryLine(Text, TEXT("---"));
	AppendSummaryLine(Text, TEXT("Game: "), GameNumber);
	Text += TEXT("Time: ");
	Text += ShownGameTime(Record);
	Text += SummaryLineEnd;
	AppendSummaryLine(Text, Record.isWinner ? TEXT("Result: Winner") : TEXT("Result: Loser"));
	AppendSummaryLine(Text, TEXT(""));
	for (const FSummaryCounterLine& Line : SummaryCounterLines)
	{
		AppendSummaryLine(Text, Line.Label, Record.*Line.Counter);
	}
	for (const FSummaryZone& Zone : SummaryZones)
	{
		AppendSummaryLine(Text, Zone.Label);
		AppendSummaryLine(Text, TEXT("    Score: "), Record.*Zone.Points);
		AppendSummaryLine(Text, TEXT("    Kills: "), Record.*Zone.Kills);
	}
	AppendSummaryLine(Text, TEXT("---"));
}

using FAppendRecord = void (*)(FString& Text, int32 RecordNumber, const FPlayerMetrics& Record);

// Room for a whole text, judged from its first record, so that a long history
// is not copied over and over as the text grows. The guess per record is
// capped: one long game time must not reserve its length for every record.
int32 EstimateTextLength(int32 FirstRecordLength, int32 NumRecords)
{
	constexpr int64 MaxGuessPerRecord = 1024;
	const int64 Guess = std::min<int64>(FirstRecordLength, MaxGuessPerRecord) * NumRecords + 64;
	return static_cast<int32>(std::min<int64>(Guess, std::numeric_limits<int32>::max()));
}

// The records in order, numbered from 1.
FString BuildRecordByRecord(const TArray<FPlayerMetrics>& Records, FAppendRecord AppendRecord)
{
	FString Text;
	for (int32 Index = 0; Index < Records.Num(); ++Index)
	{
		AppendRecord(Text, Index + 1, Records[Index]);
		if (Index == 0) { Text.Reserve(EstimateTextLength(Text.Len(), Records.Num())); }
	}
	return Text;
}
}

UTarnelPlayerMetrics::UTarnelPlayerMetrics()
	: GameDirectory(FPaths::GameDir())
	, MetricsDirectory(GameDirectory + TEXT("/Content/Metrics"))
	, TokensPerRawRecord(FirstCounterPlace + NumCounters)
{
}

bool UTarnelPlayerMetrics::WriteMetricsToFile(FPlayerMetrics newEntry)
{
	MetricsFileName = RawFileName;
	const FString RawPath = MetricsDirectory + TEXT("/") + MetricsFileName;
	const bool bMaySaveRaw = LoadRawGameData(RawPath);
	MetricsHistory.Add(newEntry);

	const bool bSavedRaw = bMaySaveRaw && FFileHelper::SaveStringToFile(BuildRawGameDataString(), *RawPath);
	if (!bSavedRaw && GEngine)
	{
		GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red, FString(TEXT("Failed to Write RawGameData.qzr")));
	}
	WriteGameDataSummary();
	return bSavedRaw;
}

bool UTarnelPlayerMetrics::LoadRawGameData(const FString& Path)
{
	FString Text;
	if (FFileHelper::LoadFileToString(Text, *Path))
	{
		MetricsHistory = ParseRawGameData(Text);
		return true;
	}
	// A file that merely could not be read is never saved over.
	return !FPaths::FileMayExist(Path);
}

TArray<FPlayerMetrics> UTarnelPlayerMetrics::ParseRawGameData(const FString& Text) const
{
	TArray<FPlayerMetrics> Records;
	if (Text.IsEmpty() || TokensPerRawRecord <= 0) { return Records; }

	TArray<FString> Tokens;
	Text.ParseIntoArray(Tokens, TEXT(" "), true);
	Records.Reserve(Tokens.Num() / TokensPerRawRecord + 1);

	FPlayerMetrics Current{};
	for (int32 TokenIndex = 0; TokenIndex < Tokens.Num(); ++TokenIndex)
	{
		const int32 Place = TokenIndex % TokensPerRawRecord;
		// The record number is written afresh on every save; it only marks
		// where the next record starts.
		if (Place == RecordNumberPlace && TokenIndex > 0)
		{
			Records.Add(std::move(Current));
			Current = FPlayerMetrics{};
		}
		ReadRawToken(Current, Place, Tokens[TokenIndex]);
	}
	// A text of spaces alone, or one cut short, still ends in a record: the
	// fields that no token reached stay fresh.
	Records.Add(std::move(Current));
	return Records;
}

FString UTarnelPlayerMetrics::BuildRawGameDataString() const
{
	return BuildRecordByRecord(MetricsHistory, &AppendRawRecord);
}

bool UTarnelPlayerMetrics::WriteGameDataSummary() const
{
	if (MetricsHistory.IsEmpty()) { return false; }

	// One save: it replaces the file whole, so no empty file ever stands
	// between the old summary and the new one.
	const FString SummaryPath = MetricsDirectory + TEXT("/") + SummaryFileName;
	return FFileHelper::SaveStringToFile(BuildRecordByRecord(MetricsHistory, &AppendSummaryRecord), *SummaryPath);
}
