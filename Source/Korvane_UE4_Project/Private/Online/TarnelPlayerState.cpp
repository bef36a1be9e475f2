#include "Online/TarnelPlayerState.h"

#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "WrappingArithmetic.h"

void ATarnelPlayerState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ATarnelPlayerState, TeamNumber);
	DOREPLIFETIME(ATarnelPlayerState, CalibrationData);
}

void ATarnelPlayerState::Reset()
{
	Super::Reset();
	NumKills = 0;
	NumDeaths = 0;
	NumBulletsFired = 0;
	// Hits go with the shots: hits kept over a reset would be divided by the
	// shots of the new round and give an accuracy far above 100.
	NumSuccessfulHits = 0;
	teamSet = false;
	// The next start choice is made anew; the stale start needs no clearing.
	bStartSpotCached = false;
}

void ATarnelPlayerState::CopyProperties(APlayerState* PlayerState)
{
	Super::CopyProperties(PlayerState);
	if (ATarnelPlayerState* Target = Cast<ATarnelPlayerState>(PlayerState))
	{
		Target->TeamNumber = TeamNumber;
	}
}

void ATarnelPlayerState::AddToKills()
{
	++NumKills;
}

void ATarnelPlayerState::AddBulletsFired()
{
	++NumBulletsFired;
}

void ATarnelPlayerState::AddSuccessfulShots()
{
	++NumSuccessfulHits;
}

int32 ATarnelPlayerState::GetAccuracy()
{
	if (NumBulletsFired <= 0)
	{
		return 0;
	}
	// Divide first, in single precision: 53 of 100 gives 52, as players see it.
	const float HitRatio = static_cast<float>(NumSuccessfulHits) / static_cast<float>(NumBulletsFired);
	return FMath::TruncToInt(HitRatio * 100.f);
}

int32 ATarnelPlayerState::RoundUp(int32 numToRound, int32 multiple)
{
	if (multiple == 0)
	{
		return numToRound;
	}
	// Any number is a multiple of -1; the division itself would trap for the
	// most negative number.
	const int32 Remainder = multiple == -1 ? 0 : numToRound % multiple;
	if (Remainder == 0)
	{
		return numToRound;
	}
	// |Remainder| < |multiple|, so its negation is an int32.
	return AddWrapping(AddWrapping(numToRound, multiple), -Remainder);
}

int32 ATarnelPlayerState::GetKills() const
{
	return NumKills;
}

int32 ATarnelPlayerState::GetDeaths() const
{
	return NumDeaths;
}

int32 ATarnelPlayerState::GetNumBulletsFired() const
{
	return NumBulletsFired;
}

int32 ATarnelPlayerState::GetNumSuccessfulShots() const
{
	return NumSuccessfulHits;
}

int32 ATarnelPlayerState::GetTeamNum() const
{
	return TeamNumber;
}

float ATarnelPlayerState::GetScore() const
{
	return Score;
}

void ATarnelPlayerState::MulticastSetCalibrationData_Implementation(float OffsetYawToBeAdded)
{
	CalibrationData.StridoOffsetFromHMD += OffsetYawToBeAdded;
}

void ATarnelPlayerState::MulticastSetControllerRotationOnRespawn_Implementation(float yaw)
{
	ApplyControllerRotationOnRespawn(yaw);
}

bool ATarnelPlayerState::ServerSetControllerRotationOnRespawn_Validate(float yaw)
{
	return true;
}

void ATarnelPlayerState::ServerSetControllerRotationOnRespawn_Implementation(float yaw)
{
	MulticastSetControllerRotationOnRespawn(yaw);
}

void ATarnelPlayerState::ApplyControllerRotationOnRespawn(float yaw)
{
	APlayerController* OwningController = Cast<APlayerController>(GetOwner());
	if (!OwningController)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (!World || World->IsTearingDown())
	{
		return;
	}
	// A dedicated server has no local player, so it never turns anyone.
	UGameInstance* GameInstance = World->GetGameInstance();
	ULocalPlayer* FirstLocalPlayer = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
	if (!IsValid(FirstLocalPlayer) || FirstLocalPlayer->PlayerController != OwningController)
	{
		return;
	}
	OwningController->SetControlRotation(FRotator(0.f, yaw, 0.f));
}
