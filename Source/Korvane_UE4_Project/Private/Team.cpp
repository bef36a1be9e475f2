/*
 * Holds one team's identity, ready flag, score and players. The player count is a separate number
 * that AddPlayerToTeam raises together with the list.
 */
#include "Team.h"

#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "UObject/GarbageCollection.h"
#include "WrappingArithmetic.h"

bool UTeam::GetIfTeamIsReady()
{
	return bIsReady;
}

TArray<APlayerState*> UTeam::GetPlayersArray()
{
	// Returned by value, so changing the result does not change the team.
	return Players;
}

FString UTeam::GetTeamName()
{
	return TeamName;
}

int32 UTeam::GetTeamNumber()
{
	return TeamNumber;
}

int32 UTeam::GetTeamScore()
{
	return TeamScore;
}

int32 UTeam::GetTotalNumPlayersOnTeam()
{
	return TotalNumPlayers;
}

void UTeam::SetTeamIsReady(bool isReady)
{
	bIsReady = isReady;
}

void UTeam::SetTeamName(FString newTeamName)
{
	TeamName = newTeamName;
}

void UTeam::SetTeamNumber(int32 newTeamNum)
{
	TeamNumber = newTeamNum;
}

void UTeam::UpdateTeamScore(int32 points)
{
	// Wraps at the int32 limits: 2147483647 plus 1 gives -2147483648.
	TeamScore = AddWrapping(TeamScore, points);
}

bool UTeam::AddPlayerToTeam(APlayerController* Player)
{
	if (!Player) { return false; }
	// There is no duplicate check: adding the same player twice lists and counts that player
	// twice.
	Players.Add(Player->PlayerState);
	++TotalNumPlayers;
	return true;
}

void UTeam::AddReferencedObjects(FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(Collector);
	// Reports the player states to the garbage collector, so the list's references are known to
	// it.
	Collector.AddReferencedObjects(Players);
}
