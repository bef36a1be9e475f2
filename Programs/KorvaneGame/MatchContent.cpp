#include "MatchContent.h"

#include "MatchPlans.h"
#include "ScriptAccess.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Math/UnrealMathUtility.h"
#include "Online/TarnelGameState.h"
#include "TimerManager.h"

namespace
{
FMatchContent* CurrentMatch = nullptr;

// A taken start is free again after this long, so that later moves and
// respawns can use it once its player has walked off.
constexpr float StartResetSeconds = 5.f;
}

FMatchContent::FMatchContent(const FSettings& InSettings, FMatchPlans& InPlans, FMatchEvents& InEvents)
	: Settings(InSettings), Plans(InPlans), Events(InEvents)
{
	CurrentMatch = this;
}

FMatchContent::~FMatchContent()
{
	if (CurrentMatch == this) { CurrentMatch = nullptr; }
}

FMatchContent* FMatchContent::Get()
{
	return CurrentMatch;
}

double FMatchContent::Now() const
{
	return Server ? Server->GetTimeSeconds() : 0.0;
}

FMatchPlayer* FMatchContent::FindPlayer(const APlayerController* Controller)
{
	for (FMatchPlayer& Player : Players)
	{
		if (Player.ServerController.Get() == Controller) { return &Player; }
	}
	return nullptr;
}

// Login: the player gets a name and a team. Preferences alternate, so two
// players split and four players make two teams of two.
void FMatchContent::OnPostLogin(APlayerController* NewPlayer)
{
	if (!NewPlayer || !NewPlayer->PlayerState) { return; }
	FMatchPlayer Player;
	Player.Number = static_cast<int32>(Players.size()) + 1;
	Player.Name = "Player " + std::to_string(Player.Number);
	Player.ServerController = NewPlayer;
	// Aim from 35 to 65 hits in a hundred shots.
	Player.Aim = 0.35f + 0.3f * FMath::FRand();
	NewPlayer->PlayerState->PlayerName = FString::FromUtf8(Player.Name);
	const int32 Preference = (Player.Number - 1) % 2;
	if (ATarnelGameState* GameState = NewPlayer->GetWorld()->GetGameState<ATarnelGameState>())
	{
		FScriptCall(GameState, FName(u"AssignPlayerToATeam"))
			.Set<APlayerController*>(u"NewPlayer", NewPlayer)
			.Set<int32>(u"TeamNumPreference", Preference)
			.Invoke();
	}
	const int32 Team = FScriptCall(NewPlayer->PlayerState, FName(u"GetTeamNum")).Invoke().Result<int32>();
	Players.push_back(Player);
	Events.Add(Now(), Player.Name + " logged in, team " + (Team < 0 ? std::string("none") : std::to_string(Team)));
}

void FMatchContent::OnServerTick(AActor* InGameMode, float DeltaSeconds)
{
	if (!InGameMode || InGameMode->GetWorld() != Server) { return; }
	GameMode = InGameMode;
	TickStates();
	TickLives();
	TickWaves();
	TickEnemies();
	TickWeapons();
}

// A start content was told of is freed again a little later.
void FMatchContent::OnStartTaken(AActor* Start)
{
	if (!Start || !Start->GetWorld()) { return; }
	NoteGameModeState();
	FTimerHandle Handle;
	const TWeakObjectPtr<AActor> WeakStart(Start);
	Start->GetWorldTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([WeakStart] {
		if (AActor* Taken = WeakStart.Get()) { ScriptAccess::SetIfPresent<bool>(Taken, u"SetWhetherStartHasBeenSpawnedAt", u"newBool", false); }
	}), StartResetSeconds, false);
}

int32 FMatchContent::PickLivingPlayer() const
{
	std::vector<int32> Living;
	for (size_t Index = 0; Index < Players.size(); ++Index)
	{
		if (!Players[Index].bDead) { Living.push_back(static_cast<int32>(Index)); }
	}
	if (Living.empty()) { return -1; }
	return Living[static_cast<size_t>(FMath::RandHelper(static_cast<int32>(Living.size())))];
}
