#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "SceneComponent.generated.h"

// A component with a transform, relative to the component it is attached to.
UCLASS()
class USceneComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	void SetupAttachment(USceneComponent* Parent) { AttachParent = Parent; }
	USceneComponent* GetAttachParent() const { return AttachParent; }

	FTransform GetComponentTransform() const;
	FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
	FRotator GetComponentRotation() const { return GetComponentTransform().Rotator(); }
	FVector GetForwardVector() const { return GetComponentTransform().GetUnitAxis(EAxis::X); }
	FVector GetRightVector() const { return GetComponentTransform().GetUnitAxis(EAxis::Y); }

	void SetRelativeLocation(const FVector& Location) { RelativeLocation = Location; }
	void SetRelativeRotation(const FRotator& Rotation) { RelativeRotation = Rotation; }

	UPROPERTY(EditAnywhere)
	FVector RelativeLocation;

	UPROPERTY(EditAnywhere)
	FRotator RelativeRotation;

	UPROPERTY(EditAnywhere)
	FVector RelativeScale3D = FVector(1.f, 1.f, 1.f);

private:
	UPROPERTY()
	USceneComponent* AttachParent = nullptr;
};
