#include "Online/TarnelGameMode_Base.h"

#include "Camera/CameraComponent.h"
#include "Engine/World.h"
#include "Kismet/KismetMathLibrary.h"
#include "Online/TarnelPlayerState.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "TarnelPlayerStart.h"

namespace
{
// The group a team respawns at; none for a player outside teams 0 and 1.
const TCHAR* GetRespawnTag(int32 TeamNumber)
{
	switch (TeamNumber)
	{
	case 0: return u"Team1";
	case 1: return u"Team2";
	default: return nullptr;
	}
}

float GetCameraYaw(const ATarnelCharacter& Pawn)
{
	const UCameraComponent* Camera = Pawn.FirstPersonCameraComponent;
	return Camera ? Camera->GetComponentRotation().Yaw : 0.f;
}
}

bool ATarnelGameMode::RespawnPlayerAtNewSpawnPoint(ATarnelPlayerController* playerController)
{
	if (!IsValid(playerController) || GameCurrentState != ECurrentState::InPlay)
	{
		return false;
	}
	ATarnelPlayerState* PlayerState = Cast<ATarnelPlayerState>(playerController->PlayerState);
	const TCHAR* Tag = IsValid(PlayerState) ? GetRespawnTag(PlayerState->GetTeamNum()) : nullptr;
	if (!Tag)
	{
		return false;
	}
	// Only the game's pawn knows where it died facing.
	ATarnelCharacter* DeadPawn = Cast<ATarnelCharacter>(playerController->GetPawn());
	if (!IsValid(DeadPawn))
	{
		return false;
	}
	ATarnelPlayerStart* Start = PickRandomUnusedStart(CopyPlayerStartList(FString(Tag)));
	if (!Start)
	{
		return false;
	}

	// The treadmill's heading offset turns with the player, on every machine.
	const float Turn = Start->GetActorRotation().Yaw - DeadPawn->PlayerDeathYaw;
	PlayerState->MulticastSetCalibrationData(Turn);
	const FRotator RespawnRotation = UKismetMathLibrary::ComposeRotators(FRotator(0.f, Turn, 0.f), playerController->GetControlRotation());
	// The new pawn faces where the player was looking.
	const float CameraYaw = GetCameraYaw(*DeadPawn);

	playerController->UnPossess();
	DeadPawn->Destroy();
	const FTransform Transform(FRotator(0.f, CameraYaw, 0.f), Start->GetActorLocation());
	APawn* NewPawn = SpawnPawnOfStart(*Start, Transform, FActorSpawnParameters());
	if (!NewPawn)
	{
		return false;
	}
	playerController->SetPawn(NewPawn);
	playerController->Possess(NewPawn);
	RecordSpawnPoint(NewPawn, Start);

	PlayerState->RespawnRotationYaw = RespawnRotation.Yaw;
	PlayerState->initialPlayerControllerRotation = RespawnRotation.Yaw;
	return true;
}
