/*
 * Turns the player's axis and button input into movement, turning and headset recentring. Movement
 * follows the camera unless a Strido treadmill is found; then the treadmill's heading and speed
 * multipliers take over. The two move handlers refresh isStridoFound, and the look overrides only
 * read it, so they act on the result of the last check.
 */
#include "Camera/CameraComponent.h"
#include "Components/InputComponent.h"
#include "HeadMountedDisplayFunctionLibrary.h"
#include "Player/TarnelCharacter.h"
#include "StridoControllerComponent.h"
#include "StridoControllerPluginFunctionLibrary.h"

bool ATarnelCharacter::bStridoStepResetDone = false;

void ATarnelCharacter::SetupPlayerInputBindings(UInputComponent* PlayerInputComponent)
{
	PlayerInputComponent->BindAxis(TEXT("MoveForward"), this, &ATarnelCharacter::MoveForward);
	PlayerInputComponent->BindAxis(TEXT("MoveRight"), this, &ATarnelCharacter::MoveRight);
	PlayerInputComponent->BindAction(TEXT("ResetVR"), IE_Pressed, this, &ATarnelCharacter::OnResetVR);
	// Through the overridable look input, so the treadmill gate applies.
	PlayerInputComponent->BindAxis(TEXT("Turn"), this, &ATarnelCharacter::AddControllerYawInput);
	PlayerInputComponent->BindAxis(TEXT("LookUp"), this, &ATarnelCharacter::AddControllerPitchInput);
}

void ATarnelCharacter::MoveForward(float Value)
{
	// A centred stick ends here, before the treadmill query, so isStridoFound is refreshed only
	// while there is move input.
	if (Value == 0.f)
	{
		return;
	}
	// The camera's heading on the ground, whether it looks up or down.
	FVector Direction = FRotator(0.f, FirstPersonCameraComponent->GetComponentRotation().Yaw, 0.f).Vector();
	UStridoControllerPluginFunctionLibrary::IsStridoFound(isStridoFound);
	if (isStridoFound)
	{
		// Only backward input is scaled: with a multiplier of 0.5, -1 becomes -0.5 while +1 stays
		// as it is.
		if (Value < 0.f)
		{
			Value *= StridoControllerComponent->BackwardMovementMultiplier;
		}
		Direction = FRotationMatrix(StridoControllerComponent->CurrentMovementDirection).GetScaledAxis(EAxis::X);
	}
	AddMovementInput(Direction, Value);
}

void ATarnelCharacter::MoveRight(float Value)
{
	if (Value == 0.f)
	{
		return;
	}
	// Pitch leaves the right vector level, so looking up or down does not weaken the sideways
	// push.
	FVector Direction = FirstPersonCameraComponent->GetRightVector();
	UStridoControllerPluginFunctionLibrary::IsStridoFound(isStridoFound);
	if (isStridoFound)
	{
		Direction = FRotationMatrix(StridoControllerComponent->CurrentMovementDirection).GetScaledAxis(EAxis::Y);
		// Applies to both sides alike, since the sign of Value is kept.
		Value *= StridoControllerComponent->StrafeSpeedMultiplier;
	}
	AddMovementInput(Direction, Value);
}

void ATarnelCharacter::AddControllerPitchInput(float Val)
{
	// On a treadmill the player turns by body and headset, not by stick.
	if (isStridoFound && !isDeveloperModeOn)
	{
		return;
	}
	Super::AddControllerPitchInput(Val);
}

void ATarnelCharacter::AddControllerYawInput(float Val)
{
	// Same gate as for pitch; developer mode gives the stick back even with a treadmill present.
	if (isStridoFound && !isDeveloperModeOn)
	{
		return;
	}
	Super::AddControllerYawInput(Val);
}

void ATarnelCharacter::OnResetVR()
{
	// A yaw of 0 makes the direction the headset now faces the new forward.
	UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(0.f, EOrientPositionSelector::OrientationAndPosition);
}

void ATarnelCharacter::OnInitStridoDone()
{
	// Once per process: a later pawn, also in a later map, leaves the count.
	if (bStridoStepResetDone)
	{
		return;
	}
	bStridoStepResetDone = true;
	UStridoControllerPluginFunctionLibrary::ResetStepCount();
}
