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
	// In a constructor: the component's first attach parent.
	void SetupAttachment(USceneComponent* Parent) { AttachParent = Parent; }
	// After construction; keeps the relative transform.
	void AttachToComponent(USceneComponent* Parent) { AttachParent = Parent; }
	void DetachFromComponent() { AttachParent = nullptr; }
	USceneComponent* GetAttachParent() const { return AttachParent; }

	FTransform GetComponentTransform() const;
	FTransform GetRelativeTransform() const;
	FVector GetComponentLocation() const { return GetComponentTransform().GetLocation(); }
	FRotator GetComponentRotation() const { return GetComponentTransform().Rotator(); }
	FQuat GetComponentQuat() const { return GetComponentTransform().GetRotation(); }
	FVector GetComponentScale() const { return GetComponentTransform().GetScale3D(); }
	FVector GetForwardVector() const { return GetComponentTransform().GetUnitAxis(EAxis::X); }
	FVector GetRightVector() const { return GetComponentTransform().GetUnitAxis(EAxis::Y); }
	FVector GetUpVector() const { return GetComponentTransform().GetUnitAxis(EAxis::Z); }

	UFUNCTION(BlueprintCallable)
	FRotator K2_GetComponentRotation() const { return GetComponentRotation(); }
	UFUNCTION(BlueprintCallable)
	FVector K2_GetComponentLocation() const { return GetComponentLocation(); }

	void SetRelativeLocation(const FVector& Location) { RelativeLocation = Location; }
	void SetRelativeRotation(const FRotator& Rotation) { RelativeRotation = Rotation; }
	void SetRelativeLocationAndRotation(const FVector& Location, const FRotator& Rotation)
	{
		RelativeLocation = Location;
		RelativeRotation = Rotation;
	}
	void SetRelativeScale3D(const FVector& Scale) { RelativeScale3D = Scale; }
	// World-space setters: the relative transform becomes what puts the
	// component there under its current parent.
	void SetWorldLocation(const FVector& Location);
	void SetWorldRotation(const FRotator& Rotation);
	void SetWorldTransform(const FTransform& Transform);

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
