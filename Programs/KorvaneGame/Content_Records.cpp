// Content's records at the scoring: every player's metrics record is written
// through a metrics component, and the map's leaderboard is read, given a
// row per player, sorted by score and written back.
#include "MatchContent.h"

#include "MatchPlans.h"
#include "ScriptAccess.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Leaderboard/Leaderboard_Base.h"
#include "Leaderboard/Leaderboard_Data.h"
#include "Metrics/TarnelPlayerMetrics.h"
#include "Misc/Paths.h"
#include "Online/TarnelGameState.h"
#include "PlayerMetrics.h"
#include "UObject/UObjectGlobals.h"

#include <filesystem>

namespace
{
// The fraction is dropped and minutes do not roll over into hours: 125.9 gives "2:05" and 3600
// gives "60:00".
FString ClockText(double Seconds)
{
	const int32 Whole = static_cast<int32>(Seconds);
	return FString::Printf(u"%d:%02d", Whole / 60, Whole % 60);
}

int32 TeamOf(APlayerState* State)
{
	// The answer without a state can never equal a winning team's index, which is 0 or more.
	return State ? FScriptCall(State, FName(u"GetTeamNum")).Invoke().Result<int32>() : -100;
}

// The team with the most points; -1 when two share the lead or there is none.
int32 FindWinningTeam(ATarnelGameState* GameState)
{
	const TArray<int32>* Scores = ScriptAccess::FindMember<TArray<int32>>(GameState, u"TeamScores");
	if (!Scores || Scores->IsEmpty()) { return -1; }
	int32 Best = 0;
	bool bShared = false;
	// Team 0 leads at first. A higher score clears bShared, because the tie was for a lead now
	// beaten: 5, 5, 7 gives team 2, while 5, 7, 7 gives -1. A lone team wins even with no points.
	for (int32 Team = 1; Team < Scores->Num(); ++Team)
	{
		if ((*Scores)[Team] > (*Scores)[Best])
		{
			Best = Team;
			bShared = false;
		}
		else if ((*Scores)[Team] == (*Scores)[Best]) { bShared = true; }
	}
	return bShared ? -1 : Best;
}
}

void FMatchContent::WriteRecords()
{
	if (!Settings.bWriteRecords) { return; }
	// The winner is settled before the players are walked, so every record is judged against the
	// same team.
	WinningTeam = FindWinningTeam(Server->GetGameState<ATarnelGameState>());
	WriteMetrics(WinningTeam);
	WriteLeaderboard();
}

void FMatchContent::WriteMetrics(int32 Winner)
{
	FString MetricsFolder;
	for (FMatchPlayer& Player : Players)
	{
		APlayerController* Controller = Player.ServerController.Get();
		APlayerState* State = Controller ? Controller->PlayerState : nullptr;
		if (!State) { continue; }
		// TickLives adds a life to AliveSeconds only at death, so the life still running is added
		// here. LifeStartTime stays as it is; a second call would count that life again, so call
		// this once per match.
		if (!Player.bDead) { Player.AliveSeconds += Now() - Player.LifeStartTime; }
		const int32 Deaths = FScriptCall(State, FName(u"GetDeaths")).Invoke().Result<int32>();
		FPlayerMetrics Record{};
		// Without the test for 0 or more, a player whose team number is -1 would count as the
		// winner of a tied match.
		Record.isWinner = Winner >= 0 && TeamOf(State) == Winner;
		Record.GameTime = ClockText(TimeLimitSeconds);
		Record.Score = static_cast<int32>(FScriptCall(State, FName(u"GetScore")).Invoke().Result<float>());
		Record.Kills = FScriptCall(State, FName(u"GetKills")).Invoke().Result<int32>();
		Record.Deaths = Deaths;
		// The + 1 counts the life after the last death and keeps the divisor above zero: 90
		// seconds with 2 deaths give 30.
		Record.AvgTimeAlive = static_cast<int32>(Player.AliveSeconds / (Deaths + 1));
		ScriptAccess::WriteMember<FPlayerMetrics>(State, u"Metrics", Record);
		UTarnelPlayerMetrics* Writer = NewObject<UTarnelPlayerMetrics>(State);
		FScriptCall(Writer, FName(u"WriteMetricsToFile")).Set<FPlayerMetrics>(u"newEntry", Record).Invoke();
		MetricsFolder = Writer->MetricsDirectory;
	}
	// Still empty when no player had a state and so nothing was written; there are no files to
	// list then.
	if (MetricsFolder.IsEmpty()) { return; }
	// The folder's text carries the game directory's own "/" twice.
	const std::filesystem::path Folder = std::filesystem::path(MetricsFolder.ToUtf8()).lexically_normal();
	RecordFiles.push_back((Folder / "RawGameData.qzr").string());
	RecordFiles.push_back((Folder / "GameData.qzr").string());
}

void FMatchContent::WriteLeaderboard()
{
	// The board is spawned just for its file functions and destroyed at the end. A return added in
	// between would leave the actor in the world.
	ALeaderboard_Base* Board = Server->SpawnActor<ALeaderboard_Base>(ALeaderboard_Base::StaticClass());
	if (!Board) { return; }
	const FString File = FString::FromUtf8(Settings.LeaderboardFile);
	// A first match finds no file yet: the board starts empty.
	FScriptCall(Board, FName(u"ReadLeaderboardDataFromFile")).Set<FString>(u"FileName", File).Invoke();
	for (const FMatchPlayer& Player : Players)
	{
		APlayerController* Controller = Player.ServerController.Get();
		APlayerState* State = Controller ? Controller->PlayerState : nullptr;
		if (!State) { continue; }
		FLeaderboard_Data Row;
		Row.PlayerName = FString::FromUtf8(Player.Name);
		Row.MapName = FString::FromUtf8(Settings.MapName);
		Row.NumKills = FScriptCall(State, FName(u"GetKills")).Invoke().Result<int32>();
		Row.NumDeaths = FScriptCall(State, FName(u"GetDeaths")).Invoke().Result<int32>();
		// The count belongs to the match, so each player's row carries the same number.
		Row.SuccessfulWaves = WavesCleared;
		Row.TotalPoints = static_cast<int32>(FScriptCall(State, FName(u"GetScore")).Invoke().Result<float>());
		FScriptCall(Board, FName(u"AddLeaderboardDataToMap")).Set<FLeaderboard_Data>(u"newData", Row).Invoke();
	}
	// Sorting comes after the last row is added and before the write, so the new rows take their
	// places among those read from the file.
	FScriptCall(Board, FName(u"SortLeaderboardByScore")).Invoke();
	const bool bWritten = FScriptCall(Board, FName(u"WriteLeaderboardDataToFile")).Set<FString>(u"fileName", File).Invoke().Result<bool>();
	// The file is listed only if the board reports that it was written.
	if (bWritten) { RecordFiles.push_back((FPaths::GameDir() + u"Content/Leaderboards/" + File).ToUtf8()); }
	Board->Destroy();
}
