#include "Online/TarnelGameState.h"
#include "Online/TarnelPlayerState.h"

#include "Engine/World.h"

bool ATarnelPlayerState::ScorePoints_Validate(int32 Points)
{
	return true;
}

void ATarnelPlayerState::ScorePoints_Implementation(int32 Points)
{
	const UWorld* World = GetWorld();
	ATarnelGameState* GameState = World ? World->GetGameState<ATarnelGameState>() : nullptr;
	if (!GameState)
	{
		// Without the game's game state there are no team slots and no floor.
		Score += static_cast<float>(Points);
		return;
	}
	// A negative score (or one that is not a number) is reset and takes no points.
	if (!(Score >= 0.f))
	{
		Score = 0.f;
		return;
	}
	// Points that would take the score below zero floor it there and reach no
	// slot. Truncated toward zero the sum is negative exactly when it is -1
	// or less; comparing in float keeps a large score from overflowing int32.
	const float NewScore = Score + static_cast<float>(Points);
	if (NewScore <= -1.f)
	{
		Score = 0.f;
		return;
	}
	// With a single team every player scores for it, whatever the number.
	const int32 SlotIndex = GameState->GetNumberOfTeams() == 1 ? 0 : TeamNumber;
	GameState->AddToTeamScoreSlot(SlotIndex, Points);
	Score = NewScore;
}

void ATarnelPlayerState::ScoreAIKill(int32 Points)
{
	// The kill stays on the machine that counts it; the points go to the server.
	++NumKills;
	ScorePoints(Points);
}
