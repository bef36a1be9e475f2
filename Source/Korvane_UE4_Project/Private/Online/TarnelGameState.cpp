/*
 * Places joining players on numbered teams, keeps the score slots and hands match-state changes on
 * to the game mode. An assignment first turns away players already on team 0 or 1, then either
 * creates a team or adds the player to a held one, as the game instance's player count decides.
 * Teams maps numbers to team objects, while TeamScores, which is replicated, gains one slot for
 * each team created. Points reach a slot by index, through AddToTeamScoreSlot, which the player
 * state's scoring calls too. Match limits are read from the game mode, with its defaults where
 * there is none.
 */
#include "Online/TarnelGameState.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelPlayerState.h"
#include "TarnelGameInstance.h"
#include "Team.h"
#include "WrappingArithmetic.h"

namespace
{
// Callers test for any value below 0, so a replacement has to stay negative.
constexpr int32 NoAlternativeTeam = -2;

// The game's own game mode, which exists on the server only.
ATarnelGameMode* FindTarnelGameMode(const UWorld* World)
{
	return World ? World->GetAuthGameMode<ATarnelGameMode>() : nullptr;
}

void ShowAssignmentMessage(const TCHAR* Text)
{
	if (GEngine) { GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Green, FString(Text)); }
}
}

void ATarnelGameState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ATarnelGameState, TeamScores);
}

void ATarnelGameState::AssignPlayerToATeam(APlayerController* NewPlayer, int32 TeamNumPreference)
{
	if (!NewPlayer)
	{
		ShowAssignmentMessage(TEXT("Player Controller not valid."));
		return;
	}
	ATarnelPlayerState* PlayerState = Cast<ATarnelPlayerState>(NewPlayer->PlayerState);
	if (!PlayerState) { return; }
	// Only the numbers the game itself picks count as assigned; a player on
	// any other team can be assigned again.
	if (PlayerState->TeamNumber == 0 || PlayerState->TeamNumber == 1)
	{
		ShowAssignmentMessage(TEXT("Team has already been assigned."));
		return;
	}
	// Tested before the player count is read, so the first player gets a team in every mode, even
	// without a game instance.
	if (Teams.IsEmpty())
	{
		CreateTeam(TEXT("Team0"), TeamNumPreference, NewPlayer, PlayerState);
		return;
	}
	const UTarnelGameInstance* GameInstance = GetTarnelGameInstance();
	if (!GameInstance) { return; }
	switch (GameInstance->NumberOfPlayers)
	{
	case TwoPlayer:
		AssignInTwoPlayerMode(NewPlayer, PlayerState, TeamNumPreference);
		break;
	case FourPlayer:
		AssignInFourPlayerMode(NewPlayer, PlayerState, TeamNumPreference);
		break;
	default:
		// Single-player: only the first player gets a team.
		break;
	}
}

// With team 0 held and a preference of 0, the alternative is 1 and the player gets a new team
// there. A preference whose team is missing or no longer valid is used as it is.
void ATarnelGameState::AssignInTwoPlayerMode(APlayerController* NewPlayer, ATarnelPlayerState* PlayerState, int32 TeamNumPreference)
{
	if (!FindLiveTeam(TeamNumPreference))
	{
		CreateTeam(TEXT("Team2"), TeamNumPreference, NewPlayer, PlayerState);
		return;
	}
	// Every two-player team holds one player: the new team takes the
	// alternative's key even when a team is already held there.
	const int32 Alternative = FindAlternativeTeamNumber(TeamNumPreference);
	if (Alternative < 0) { return; }
	CreateTeam(TEXT("Team1"), Alternative, NewPlayer, PlayerState);
}

void ATarnelGameState::AssignInFourPlayerMode(APlayerController* NewPlayer, ATarnelPlayerState* PlayerState, int32 TeamNumPreference)
{
	UTeam* Preferred = FindLiveTeam(TeamNumPreference);
	if (!Preferred)
	{
		CreateTeam(TEXT("Team4"), TeamNumPreference, NewPlayer, PlayerState);
		return;
	}
	// Fills a team up to two players. The limit has to agree with the test for 2 or more in
	// FindAlternativeTeamNumber: if that one asked for 3, a full team would be its own
	// alternative.
	if (Preferred->GetTotalNumPlayersOnTeam() <= 1)
	{
		JoinTeam(Preferred, TeamNumPreference, NewPlayer, PlayerState);
		return;
	}
	const int32 Alternative = FindAlternativeTeamNumber(TeamNumPreference);
	if (Alternative < 0) { return; }
	// The alternative team is joined whatever its size.
	if (UTeam* Other = FindLiveTeam(Alternative))
	{
		JoinTeam(Other, Alternative, NewPlayer, PlayerState);
		return;
	}
	CreateTeam(TEXT("Team3"), Alternative, NewPlayer, PlayerState);
}

void ATarnelGameState::CreateTeam(const TCHAR* ObjectName, int32 Number, APlayerController* NewPlayer, ATarnelPlayerState* PlayerState)
{
	// Teams are made in the team class itself, never in the game state; a
	// name already taken there gives a new object under a unique name, so no
	// existing team is reused.
	UTeam* Team = NewObject<UTeam>(UTeam::StaticClass(), UTeam::StaticClass(), FName(ObjectName));
	Team->SetTeamNumber(Number);
	PlayerState->TeamNumber = Number;
	// Slots are appended in order of creation, whatever Number is: a first team numbered 1 still
	// gets slot 0.
	TeamScores.Add(0);
	Team->AddPlayerToTeam(NewPlayer);
	// A team already held under Number leaves the map (it keeps its players).
	Teams.Add(Number, Team);
	PlayerState->teamSet = true;
}

// Adds no score slot, because the team brought its own when it was created.
void ATarnelGameState::JoinTeam(UTeam* Team, int32 Number, APlayerController* NewPlayer, ATarnelPlayerState* PlayerState)
{
	PlayerState->TeamNumber = Number;
	PlayerState->teamSet = true;
	Team->AddPlayerToTeam(NewPlayer);
}

int32 ATarnelGameState::FindAlternativeTeamNumber(int32 TeamNumPreference)
{
	const UTarnelGameInstance* GameInstance = GetTarnelGameInstance();
	if (!GameInstance) { return NoAlternativeTeam; }
	// Every preference other than 0 swaps to 0, so the result is always one of the two numbers the
	// game picks.
	const int32 Swapped = TeamNumPreference == 0 ? 1 : 0;
	UTeam* Preferred = FindLiveTeam(TeamNumPreference);
	switch (GameInstance->NumberOfPlayers)
	{
	case TwoPlayer:
		return Preferred ? Swapped : TeamNumPreference;
	case FourPlayer:
		return Preferred && Preferred->GetTotalNumPlayersOnTeam() >= 2 ? Swapped : TeamNumPreference;
	default:
		return NoAlternativeTeam;
	}
}

ECurrentState ATarnelGameState::GetCurrentGameState()
{
	return CurrentGameState;
}

void ATarnelGameState::SetGameState(ECurrentState newState)
{
	CurrentGameState = newState;
	ATarnelGameMode* GameMode = FindTarnelGameMode(GetWorld());
	// The game mode is called only when its state differs, so setting the same state again does
	// not call it twice.
	if (!IsValid(GameMode) || GameMode->GetGameCurrentState() == newState) { return; }
	GameMode->SetGameState(newState);
}

int32 ATarnelGameState::GetGameWinningScoreThreshold()
{
	ATarnelGameMode* GameMode = FindTarnelGameMode(GetWorld());
	return GameMode ? GameMode->GetGameWinningScore() : ATarnelGameMode::DefaultGameWinningScore;
}

float ATarnelGameState::GetMatchTimeLimitInSeconds()
{
	ATarnelGameMode* GameMode = FindTarnelGameMode(GetWorld());
	return GameMode ? GameMode->GetMatchTimeLimit() : ATarnelGameMode::DefaultMatchTimeLimit;
}

int32 ATarnelGameState::GetNumberOfTeams()
{
	return TeamScores.Num();
}

UTeam* ATarnelGameState::GetTeamByTeamNumber(int32 teamNum)
{
	// An unknown number gives null. Unlike FindLiveTeam, this does not test whether the held team
	// is still valid.
	return Teams.FindRef(teamNum);
}

void ATarnelGameState::UpdateTeamScore(int32 TeamNumber, int32 Points)
{
	AddToTeamScoreSlot(TeamNumber, Points);
}

void ATarnelGameState::AddToTeamScoreSlot(int32 SlotIndex, int32 Points)
{
	// An index without a slot is ignored, so points for a player whose number has no slot change
	// nothing.
	if (!TeamScores.IsValidIndex(SlotIndex)) { return; }
	int32& Slot = TeamScores[SlotIndex];
	// A slot below zero is reset and the points of that call are dropped: -3 with 5 points becomes
	// 0, not 2. The test looks at the old value only, so 2 with -5 points is stored as -3 until
	// the next call.
	if (Slot < 0)
	{
		Slot = 0;
		return;
	}
	Slot = AddWrapping(Slot, Points);
}

UTarnelGameInstance* ATarnelGameState::GetTarnelGameInstance() const
{
	const UWorld* World = GetWorld();
	UTarnelGameInstance* GameInstance = World ? Cast<UTarnelGameInstance>(World->GetGameInstance()) : nullptr;
	return IsValid(GameInstance) ? GameInstance : nullptr;
}

// Gives null both for a number that is not in the map and for a held team that is null or being
// destroyed, so callers treat either as free.
UTeam* ATarnelGameState::FindLiveTeam(int32 Number) const
{
	UTeam* const* Found = Teams.Find(Number);
	return Found && IsValid(*Found) ? *Found : nullptr;
}
