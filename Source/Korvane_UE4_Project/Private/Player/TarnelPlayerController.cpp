/*
 * Applies look input to the controller's rotation, reports this machine's headset type, and
 * replicates a map-transition flag that is set through a server call.
 */
#include "Player/TarnelPlayerController.h"

#include "HMDTypeOfThisMachine.h"
#include "Net/UnrealNetwork.h"

void ATarnelPlayerController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ATarnelPlayerController, bPlayerInMapTransitionState);
}

void ATarnelPlayerController::BeginPlay()
{
	Super::BeginPlay();
}

void ATarnelPlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
}

void ATarnelPlayerController::AddPitchInput(float Val)
{
	// Pitch is subtracted while yaw is added, and neither is scaled: a Val of 2 lowers the pending
	// pitch by 2.
	RotationInput.Pitch -= Val;
}

void ATarnelPlayerController::AddYawInput(float Val)
{
	RotationInput.Yaw += Val;
}

TEnumAsByte<EHMDType> ATarnelPlayerController::GetCurrentHMDType()
{
	return GetHMDTypeOfThisMachine();
}

bool ATarnelPlayerController::ServerSetPlayerMapTransitionState_Validate(bool state)
{
	// Both values are legal; returning false would make the engine disconnect the caller.
	return true;
}

void ATarnelPlayerController::ServerSetPlayerMapTransitionState_Implementation(bool state)
{
	bPlayerInMapTransitionState = state;
}
