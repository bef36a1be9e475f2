#include "Online/TarnelGameMode_Base.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/WorldSettings.h"
#include "Online/PlayerStartDraw.h"
#include "Online/TarnelPlayerState.h"
#include "TarnelPlayerStart.h"

namespace
{
// Candidates judged before the pick settles for a start already used.
constexpr int32 MaxCandidates = 30;

// A reference to a start that existed but has been destroyed since; a
// reference that was none from the start is not.
bool IsDestroyedStart(const TWeakObjectPtr<ATarnelPlayerStart>& Start)
{
	return !Start.GetWeakPtr().IsExplicitlyNull() && !Start.IsValid();
}

// Up to this many entries every index is some generator value's draw: two
// neighbouring values are less than one index apart.
constexpr int32 EveryIndexDrawableLimit = (FMath::RandMax + 1) / 2;

bool IsOtherValidEntry(const FPlayerStartList& Starts, int32 Index, int32 Current)
{
	return Index != Current && Starts[Index].IsValid();
}

// Whether some draw can give a valid entry other than the one at Current;
// without one the redraw would never end.
bool CanDrawOtherValidEntry(const FPlayerStartList& Starts, int32 Current)
{
	const int32 Num = Starts.Num();
	if (Num <= EveryIndexDrawableLimit)
	{
		for (int32 Index = 0; Index < Num; ++Index)
		{
			if (IsOtherValidEntry(Starts, Index, Current)) { return true; }
		}
		return false;
	}
	// Longer lists have indices that no generator value reaches.
	for (int32 Drawn = 0; Drawn <= FMath::RandMax; ++Drawn)
	{
		if (IsOtherValidEntry(Starts, PlayerStartDraw::IndexFromDraw(Drawn, Num), Current)) { return true; }
	}
	return false;
}

// The entry at Current, or when it is invalid the first valid other entry
// that further draws give; those draws leave Current as it is. None when no
// draw can give one.
ATarnelPlayerStart* GetCandidate(const FPlayerStartList& Starts, int32 Current)
{
	if (ATarnelPlayerStart* Start = Starts[Current].Get())
	{
		return Start;
	}
	if (!CanDrawOtherValidEntry(Starts, Current))
	{
		return nullptr;
	}
	for (;;)
	{
		const int32 Redrawn = PlayerStartDraw::DrawIndex(Starts.Num());
		if (IsOtherValidEntry(Starts, Redrawn, Current)) { return Starts[Redrawn].Get(); }
	}
}
}

int32 PlayerStartDraw::IndexFromDraw(int32 Drawn, int32 NumEntries)
{
	if (NumEntries <= 0)
	{
		return 0;
	}
	constexpr float InverseRandMax = 1.f / static_cast<float>(FMath::RandMax);
	const float Fraction = static_cast<float>(Drawn) * InverseRandMax;
	const float Scaled = Fraction * static_cast<float>(NumEntries);
	return FMath::Min(FMath::TruncToInt(Scaled), NumEntries - 1);
}

int32 PlayerStartDraw::DrawIndex(int32 NumEntries)
{
	return IndexFromDraw(FMath::Rand(), NumEntries);
}

ATarnelPlayerStart* ATarnelGameMode::PickRandomUnusedStart(FPlayerStartList Starts)
{
	if (Starts.IsEmpty())
	{
		return nullptr;
	}
	UWorld* World = GetWorld();
	if (!World || World->IsTearingDown())
	{
		return nullptr;
	}
	FMath::RandInit(FMath::Rand());
	int32 Current = PlayerStartDraw::DrawIndex(Starts.Num());
	ATarnelPlayerStart* Candidate = nullptr;
	for (int32 Judged = 0; Judged < MaxCandidates; ++Judged)
	{
		Candidate = GetCandidate(Starts, Current);
		if (!Candidate)
		{
			return nullptr;
		}
		const bool bTaken = !Candidate->GetWhetherStartHasBeenSpawnedAt();
		if (bTaken)
		{
			Candidate->SetWhetherStartHasBeenSpawnedAt(true);
		}
		// The next index is drawn after a take as well, so the generator
		// moves on the same way whichever candidate is taken.
		Current = PlayerStartDraw::DrawIndex(Starts.Num());
		if (bTaken)
		{
			return Candidate;
		}
	}
	if (GEngine)
	{
		GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Green, FString(u"Too many attempts, could not find Spawn."));
	}
	return Candidate;
}

AActor* ATarnelGameMode::ChoosePlayerStart_Implementation(AController* Player)
{
	if (!IsValid(Player))
	{
		return nullptr;
	}
	ATarnelPlayerState* PlayerState = Cast<ATarnelPlayerState>(Player->PlayerState);
	if (!IsValid(PlayerState))
	{
		return nullptr;
	}
	// A cached none stays none; a start destroyed since it was cached is
	// replaced by a new choice rather than leaving the player without one.
	if (PlayerState->bStartSpotCached && !IsDestroyedStart(PlayerState->CachedStartSpot))
	{
		return PlayerState->CachedStartSpot.Get();
	}
	// Team1 serves team 0 and Team2 team 1, as the match-state moves place them.
	const bool bTeamState = GameCurrentState == ECurrentState::Team1 || GameCurrentState == ECurrentState::Team2;
	const int32 ServedTeam = GameCurrentState == ECurrentState::Team1 ? 0 : 1;
	if (bTeamState && PlayerState->GetTeamNum() != ServedTeam)
	{
		// Not cached: the next call tries again.
		PlayerState->CachedStartSpot = nullptr;
		PlayerState->bStartSpotCached = false;
		return nullptr;
	}
	ATarnelPlayerStart* Start = PickRandomUnusedStart(CopyPlayerStartList(GetStartTagForState(GameCurrentState)));
	PlayerState->bStartSpotCached = true;
	PlayerState->CachedStartSpot = Start;
	return Start;
}

AActor* ATarnelGameMode::FindPlayerStart_Implementation(AController* Player, const FString& IncomingName)
{
	UWorld* World = GetWorld();
	if (!World || World->IsTearingDown())
	{
		return nullptr;
	}
	if (AActor* Start = ChoosePlayerStart(Player))
	{
		return Start;
	}
	// Without a start the player starts where the world settings stand.
	return World->GetWorldSettings();
}

AActor* ATarnelGameMode::K2_FindPlayerStart(AController* Player, FString IncomingName)
{
	return FindPlayerStart(Player, FString());
}
