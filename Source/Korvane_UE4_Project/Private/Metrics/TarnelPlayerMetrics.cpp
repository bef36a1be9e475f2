#include "Metrics/TarnelPlayerMetrics.h"

#include "Engine/Engine.h"
#include "Misc/CString.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Misc/TextFileBuilder.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace
{
const TCHAR* const RawFileName = TEXT("RawGameData.qzr");
const TCHAR* const SummaryFileName = TEXT("GameData.qzr");
constexpr std::string_view EmptyGameTimeText = "0:00";
constexpr std::string_view SummaryLineEnd = "\n\r";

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
	std::string_view Label;
	FCounter Counter;
};

// The counters that the summary lists one per line, before the zones.
constexpr FSummaryCounterLine SummaryCounterLines[] = {
	{"Score: ", &FPlayerMetrics::Score},
	{"Kills: ", &FPlayerMetrics::Kills},
	{"Deaths: ", &FPlayerMetrics::Deaths},
	{"Average Time Alive: ", &FPlayerMetrics::AvgTimeAlive},
	{"Pistol Deaths: ", &FPlayerMetrics::PistolDeaths},
	{"Cannon Deaths: ", &FPlayerMetrics::CannonDeaths},
	{"Grenade Deaths: ", &FPlayerMetrics::GrenadeDeaths},
	{"Grenades Thrown: ", &FPlayerMetrics::GrenadesThrown},
	{"Grenades Detonated: ", &FPlayerMetrics::GrenadesDetonated},
};

struct FSummaryZone
{
	std::string_view Label;
	FCounter Points;
	FCounter Kills;
};

constexpr FSummaryZone SummaryZones[] = {
	{"Zone A: ", &FPlayerMetrics::PointsScoredInZoneA, &FPlayerMetrics::ZoneAKills},
	{"Zone B: ", &FPlayerMetrics::PointsScoredInZoneB, &FPlayerMetrics::ZoneBKills},
	{"Zone C: ", &FPlayerMetrics::PointsScoredInZoneC, &FPlayerMetrics::ZoneCKills},
};

// The game time as the files show it; an empty one shows as "0:00".
void AppendShownGameTime(FTextFileBuilder& Text, const FPlayerMetrics& Record)
{
	if (Record.GameTime.IsEmpty())
	{
		Text.AppendAscii(EmptyGameTimeText);
		return;
	}
	Text.Append(Record.GameTime);
}

void AppendRawGameTime(FTextFileBuilder& Text, const FPlayerMetrics& Record)
{
	if (Record.GameTime.IsEmpty())
	{
		Text.AppendAscii(EmptyGameTimeText);
		return;
	}
	for (const TCHAR Character : Record.GameTime)
	{
		Text.AppendChar(Character == RawTokenSeparator ? RawGameTimeSpace : Character);
	}
}

void AppendRawRecord(FTextFileBuilder& Text, int32 RecordNumber, const FPlayerMetrics& Record)
{
	Text.AppendInt(RecordNumber);
	Text.AppendAscii(Record.isWinner ? " true " : " false ");
	AppendRawGameTime(Text, Record);
	Text.AppendChar(RawTokenSeparator);
	for (const FCounter Counter : Counters)
	{
		Text.AppendInt(Record.*Counter);
		Text.AppendChar(RawTokenSeparator);
	}
}

// Fills the field of Record that the token [Start, End) at Place (within its
// record) holds.
void ReadRawToken(FPlayerMetrics& Record, int32 Place, const TCHAR* Start, const TCHAR* End)
{
	if (Place == WinnerPlace)
	{
		Record.isWinner = FString(Start, static_cast<int32>(End - Start)).Equals(FString(TEXT("true")), ESearchCase::IgnoreCase);
	}
	else if (Place == GameTimePlace)
	{
		Record.GameTime = FString(Start, static_cast<int32>(End - Start));
		std::replace(Record.GameTime.begin(), Record.GameTime.end(), RawGameTimeSpace, RawTokenSeparator);
	}
	else if (Place >= FirstCounterPlace && Place - FirstCounterPlace < NumCounters)
	{
		Record.*Counters[Place - FirstCounterPlace] = FCString::Atoi(Start, End);
	}
}

void AppendSummaryLine(FTextFileBuilder& Text, std::string_view Line)
{
	Text.AppendAscii(Line);
	Text.AppendAscii(SummaryLineEnd);
}

void AppendSummaryLine(FTextFileBuilder& Text, std::string_view Label, int32 Value)
{
	Text.AppendAscii(Label);
	Text.AppendInt(Value);
	Text.AppendAscii(SummaryLineEnd);
}

void AppendSummaryRecord(FTextFileBuilder& Text, int32 GameNumber, const FPlayerMetrics& Record)
{
	AppendSummaryLine(Text, "---");
	AppendSummaryLine(Text, "Game: ", GameNumber);
	Text.AppendAscii("Time: ");
	AppendShownGameTime(Text, Record);
	Text.AppendAscii(SummaryLineEnd);
	AppendSummaryLine(Text, Record.isWinner ? "Result: Winner" : "Result: Loser");
	AppendSummaryLine(Text, "");
	for (const FSummaryCounterLine& Line : SummaryCounterLines)
	{
		AppendSummaryLine(Text, Line.Label, Record.*Line.Counter);
	}
	for (const FSummaryZone& Zone : SummaryZones)
	{
		AppendSummaryLine(Text, Zone.Label);
		AppendSummaryLine(Text, "    Score: ", Record.*Zone.Points);
		AppendSummaryLine(Text, "    Kills: ", Record.*Zone.Kills);
	}
	AppendSummaryLine(Text, "---");
}

using FAppendRecord = void (*)(FTextFileBuilder& Text, int32 RecordNumber, const FPlayerMetrics& Record);

// Room for a whole text, judged from its first record, so that a long history
// is not copied over and over as the text grows. The guess per record is
// capped: one long game time must not reserve its length for every record.
int32 EstimateTextLength(int32 FirstRecordLength, int32 NumRecords)
{
	constexpr int64 MaxGuessPerRecord = 1024;
	const int64 Guess = std::min<int64>(FirstRecordLength, MaxGuessPerRecord) * NumRecords + 64;
	return static_cast<int32>(std::min<int64>(Guess, std::numeric_limits<int32>::max()));
}

// The file's bytes: the records in order, numbered from 1.
FTextFileBuilder BuildRecordByRecord(const TArray<FPlayerMetrics>& Records, FAppendRecord AppendRecord)
{
	FTextFileBuilder Text;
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

	const bool bSavedRaw = bMaySaveRaw && FFileHelper::SaveBytesToFile(BuildRawGameDataBytes().GetBytes(), *RawPath);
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
	const TCHAR* const Start = *Text;
	const TCHAR* const End = Start + Text.Len();
	Records.Reserve(FCString::CountTokens(Start, End, RawTokenSeparator) / TokensPerRawRecord + 1);

	FPlayerMetrics Current{};
	int32 TokenIndex = 0;
	for (const TCHAR* Cursor = Start; Cursor < End;)
	{
		// Runs of separators are no tokens.
		if (*Cursor == RawTokenSeparator)
		{
			++Cursor;
			continue;
		}
		const TCHAR* const TokenStart = Cursor;
		Cursor = std::find(Cursor, End, RawTokenSeparator);
		const int32 Place = TokenIndex % TokensPerRawRecord;
		// The record number is written afresh on every save; it only marks
		// where the next record starts.
		if (Place == RecordNumberPlace && TokenIndex > 0)
		{
			Records.Add(std::move(Current));
			Current = FPlayerMetrics{};
		}
		ReadRawToken(Current, Place, TokenStart, Cursor);
		++TokenIndex;
	}
	// A text of spaces alone, or one cut short, still ends in a record: the
	// fields that no token reached stay fresh.
	Records.Add(std::move(Current));
	return Records;
}

FTextFileBuilder UTarnelPlayerMetrics::BuildRawGameDataBytes() const
{
	return BuildRecordByRecord(MetricsHistory, &AppendRawRecord);
}

bool UTarnelPlayerMetrics::WriteGameDataSummary() const
{
	if (MetricsHistory.IsEmpty()) { return false; }

	// One save: it replaces the file whole, so no empty file ever stands
	// between the old summary and the new one.
	const FString SummaryPath = MetricsDirectory + TEXT("/") + SummaryFileName;
	return FFileHelper::SaveBytesToFile(BuildRecordByRecord(MetricsHistory, &AppendSummaryRecord).GetBytes(), *SummaryPath);
}
