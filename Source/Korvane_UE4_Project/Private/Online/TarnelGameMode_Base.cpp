#include "Online/TarnelGameMode_Base.h"

#include "Engine/Engine.h"
#include "HAL/PlatformMisc.h"

ATarnelGameMode::ATarnelGameMode()
{
	// The players wear headsets and hold controllers: nothing touches the
	// keyboard or mouse for minutes. The class default object is built before
	// the engine exists and asks nothing.
	if (GEngine && !HasAnyFlags(RF_ClassDefaultObject))
	{
		FPlatformMisc::ControlScreensaver(FPlatformMisc::Disable);
	}
}

void ATarnelGameMode::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void ATarnelGameMode::PostLogin(APlayerController* NewPlayer)
{
	Super::PostLogin(NewPlayer);
}

ECurrentState ATarnelGameMode::GetGameCurrentState()
{
	return GameCurrentState;
}

int32 ATarnelGameMode::GetGameWinningScore()
{
	return GameWinningScore;
}

float ATarnelGameMode::GetMatchTimeLimit()
{
	return MatchTimeLimit;
}

void ATarnelGameMode::SetGameWinningScore(int32 winningScore)
{
	GameWinningScore = winningScore;
}

void ATarnelGameMode::SetMatchTimeLimit(float time)
{
	MatchTimeLimit = time;
}
