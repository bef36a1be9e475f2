#pragma once

#include "Camera/CameraComponent.h"
#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "StridoControllerComponent.generated.h"

// Turns the treadmill's heading into the pawn's walking direction. Each
// frame, on the machine where a local player controls the owning pawn, the
// treadmill heading is shifted by the registry offset and the pawn's own
// heading and coupled with the camera's heading: CurrentMovementDirection
// lies between the two, by CouplingPercentage. On its first such frame the
// component also turns the player controller once, toward the pawn's heading
// as seen from the camera. The pawn reads CurrentMovementDirection,
// BackwardMovementMultiplier and StrafeSpeedMultiplier directly.
UCLASS()
class STRIDOSDK_API UStridoControllerComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// Reads the coupling factor and the heading offset from the registry; the
	// class default object reads them too.
	UStridoControllerComponent(const FObjectInitializer& ObjectInitializer);

	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "StridoSDK")
	float GetAdjustedStridoYaw() { return AdjustedStridoYaw; }

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "StridoSDK")
	FRotator GetCurrentMovementDirection() { return CurrentMovementDirection; }

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "StridoSDK")
	float GetCurrentMovementYaw() { return CurrentMovementYaw; }

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "StridoSDK")
	float GetRawStridoYaw() { return RawStridoYaw; }

	// Always false: developer mode is content's to decide.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "StridoSDK")
	bool IsDeveloperMode() const { return false; }

	// For content; no native code reads it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	bool bForceDeveloperMode = false;

	// The camera whose heading is coupled; looked up by the tick while null.
	UPROPERTY(BlueprintReadWrite, Instanced, Category = "StridoSDK")
	UCameraComponent* Camera = nullptr;

	// The component tag that picks the camera; None takes the first camera.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	FName CameraTag;

	// Used as read: 1.0 makes the movement heading follow the camera's.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	float CouplingPercentage = 1.f;

	// Degrees taken off the treadmill's heading.
	UPROPERTY(BlueprintReadOnly, Category = "StridoSDK")
	float StridoYawOffset = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	bool bAutoCorrectStartYaw = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	float BackwardMovementMultiplier = 0.6f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "StridoSDK")
	float StrafeSpeedMultiplier = 1.f;

	// Treadmill heading of the last active tick, degrees.
	float RawStridoYaw = 0.f;
	// RawStridoYaw - StridoYawOffset + the owner's heading.
	float AdjustedStridoYaw = 0.f;
	float CurrentMovementYaw = 0.f;
	bool bStartYawCorrected = false;
	// (0, CurrentMovementYaw, 0).
	FRotator CurrentMovementDirection = FRotator::ZeroRotator;

private:
	// The first camera of Owner, in the owner's order, that carries CameraTag
	// (any camera when CameraTag is None).
	UCameraComponent* FindCamera(const AActor& Owner) const;
};
