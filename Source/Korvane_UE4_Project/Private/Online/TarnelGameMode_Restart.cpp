#include "Online/TarnelGameMode_Base.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "TarnelPlayerStart.h"
#include "UObject/ScriptCall.h"

namespace
{
const FName SetSpawnPointFunctionName(u"ServerSetPlayerSpawnPoint");

// The start FindPlayerStart names, else the controller's remembered start
// spot while that still exists.
AActor* FindRestartSpot(ATarnelGameMode& GameMode, AController& Player)
{
	if (AActor* Start = GameMode.FindPlayerStart(&Player, FString()))
	{
		return Start;
	}
	AActor* Remembered = Player.StartSpot.Get();
	return IsValid(Remembered) ? Remembered : nullptr;
}
}

void ATarnelGameMode::RestartPlayer(AController* NewPlayer)
{
	if (!IsValid(NewPlayer))
	{
		return;
	}
	if (NewPlayer->PlayerState && NewPlayer->PlayerState->bOnlySpectator)
	{
		return;
	}
	AActor* StartSpot = FindRestartSpot(*this, *NewPlayer);
	if (!StartSpot)
	{
		return;
	}
	// A controller that has a pawn keeps it. The default pawn class only
	// says whether to spawn: the class comes from the start.
	if (!NewPlayer->GetPawn() && GetDefaultPawnClassForController(NewPlayer))
	{
		NewPlayer->SetPawn(SpawnDefaultPawnFor(NewPlayer, StartSpot));
	}
	if (!NewPlayer->GetPawn())
	{
		NewPlayer->FailedToSpawnPawn();
		return;
	}
	InitStartSpot(StartSpot, NewPlayer);
	NewPlayer->Possess(NewPlayer->GetPawn());
	APawn* Pawn = NewPlayer->GetPawn();
	if (!IsValid(Pawn))
	{
		NewPlayer->FailedToSpawnPawn();
		return;
	}
	const FRotator StartRotation = StartSpot->GetActorRotation();
	NewPlayer->SetControlRotation(FRotator(StartRotation.Pitch, StartRotation.Yaw, 0.f));
	if (ATarnelPlayerStart* Start = Cast<ATarnelPlayerStart>(StartSpot))
	{
		RecordSpawnPoint(Pawn, Start);
	}
	SetPlayerDefaults(Pawn);
	K2_OnRestartPlayer(NewPlayer);
}

APawn* ATarnelGameMode::SpawnDefaultPawnFor_Implementation(AController* NewPlayer, AActor* StartSpot)
{
	// Only the game's own starts name a pawn class.
	ATarnelPlayerStart* Start = Cast<ATarnelPlayerStart>(StartSpot);
	if (!Start)
	{
		return nullptr;
	}
	const FTransform Transform(FRotator(0.f, Start->GetActorRotation().Yaw, 0.f), Start->GetActorLocation());
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = GetInstigator();
	// Pawns are never saved with the map.
	SpawnInfo.ObjectFlags |= RF_Transient;
	APawn* Pawn = SpawnPawnOfStart(*Start, Transform, SpawnInfo);
	if (Pawn)
	{
		RecordSpawnPoint(Pawn, Start);
	}
	return Pawn;
}

APawn* ATarnelGameMode::SpawnPawnOfStart(const ATarnelPlayerStart& Start, const FTransform& Transform, const FActorSpawnParameters& SpawnInfo)
{
	UClass* PawnClass = Start.characterPawnToSpawn;
	UWorld* World = GetWorld();
	// A class that is not a pawn would make an actor nobody can possess.
	if (!World || !PawnClass || !PawnClass->IsChildOf(APawn::StaticClass()))
	{
		return nullptr;
	}
	return World->SpawnActor<APawn>(PawnClass, Transform, SpawnInfo);
}

void ATarnelGameMode::RecordSpawnPoint(APawn* Pawn, ATarnelPlayerStart* Start)
{
	// Firing a function the class lacks would end the process.
	if (!Pawn || !Pawn->FindFunction(SetSpawnPointFunctionName))
	{
		return;
	}
	FScriptCall(Pawn, SetSpawnPointFunctionName).Set<ATarnelPlayerStart*>(u"theSpot", Start).Invoke();
}
