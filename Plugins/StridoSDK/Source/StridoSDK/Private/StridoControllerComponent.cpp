#include "StridoControllerComponent.h"

#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMathLibrary.h"
#include "StridoControllerPluginFunctionLibrary.h"
#include "StridoRegistrySettings.h"
#include "StridoShortestTurn.h"

namespace
{
// The pawn's controller when a local player controls it; none for an AI, a
// remote player, or an owner that is not a pawn.
AController* GetLocalPlayerController(AActor* Owner)
{
	APawn* Pawn = Cast<APawn>(Owner);
	AController* Controller = Pawn ? Pawn->GetController() : nullptr;
	if (!Cast<APlayerController>(Controller) || !Controller->IsLocalController()) { return nullptr; }
	return Controller;
}

// The yaw of the component's world rotation, 0 without a component. Only
// the yaw is needed, so it is taken from the world quaternion by the rotator
// conversion's own yaw formula, without that conversion's pitch and roll.
float GetWorldYawOrZero(const USceneComponent* Component)
{
	if (!Component) { return 0.f; }
	const FQuat Rotation = Component->GetComponentTransform().GetRotation();
	return FMath::RadiansToDegrees(FMath::Atan2(2.f * (Rotation.W * Rotation.Z + Rotation.X * Rotation.Y),
		1.f - 2.f * (FMath::Square(Rotation.Y) + FMath::Square(Rotation.Z))));
}
}

UStridoControllerComponent::UStridoControllerComponent(const FObjectInitializer& ObjectInitializer)
{
	bCanEverTick = true;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;

	const FStridoRegistrySettings Settings = FStridoRegistrySettings::Read();
	CouplingPercentage = Settings.CouplingPercentage;
	StridoYawOffset = Settings.StridoYawOffset;
	CurrentMovementDirection = FRotator::ZeroRotator;
}

void UStridoControllerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	AActor* Owner = GetOwner();
	AController* Controller = GetLocalPlayerController(Owner);
	if (!Controller) { return; }

	if (!Camera) { Camera = FindCamera(*Owner); }

	UStridoControllerPluginFunctionLibrary::GetYaw(RawStridoYaw);
	const float CameraYaw = GetWorldYawOrZero(Camera);
	const float OwnerYaw = GetWorldYawOrZero(Owner->GetRootComponent());

	AdjustedStridoYaw = RawStridoYaw - StridoYawOffset + OwnerYaw;
	const FStridoShortestTurn TurnToCamera = FStridoShortestTurn::FromDifference(CameraYaw - AdjustedStridoYaw);
	CurrentMovementYaw = TurnToCamera.CoupleHeading(AdjustedStridoYaw, CouplingPercentage);

	if (bAutoCorrectStartYaw && !bStartYawCorrected)
	{
		// Turns the controller by the owner's heading minus the camera's, to
		// whole degrees: the player starts out looking where the pawn faces.
		bStartYawCorrected = true;
		const float DeltaYaw = OwnerYaw - TurnToCamera.TurnedHeading(AdjustedStridoYaw);
		Controller->SetControlRotation(UKismetMathLibrary::ComposeRotators(FRotator(0.f, DeltaYaw, 0.f), Controller->GetControlRotation()));
	}

	CurrentMovementDirection = FRotator(0.f, CurrentMovementYaw, 0.f);
}

UCameraComponent* UStridoControllerComponent::FindCamera(const AActor& Owner) const
{
	for (UActorComponent* Component : Owner.GetComponents())
	{
		UCameraComponent* Candidate = Cast<UCameraComponent>(Component);
		if (Candidate && (CameraTag.IsNone() || Candidate->ComponentHasTag(CameraTag))) { return Candidate; }
	}
	return nullptr;
}
