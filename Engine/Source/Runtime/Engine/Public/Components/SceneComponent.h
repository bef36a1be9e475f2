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
	// The world transform is asked for far more often than anything moves,
	// so it is kept and worked out again only when this component's relative
	// placement (however it was written), its parent, or the parent's own
	// world transform changed since. Depth bounds a chain that loops.
	const FTransform& UpdateWorldTransform(int32 Depth) const;
	bool IsWorldTransformCurrent(uint64 ParentStamp) const;

	UPROPERTY()
	USceneComponent* AttachParent = nullptr;

	mutable FTransform CachedWorldTransform;
	// What CachedWorldTransform was worked out from.
	mutable FVector CachedRelativeLocation;
	mutable FRotator CachedRelativeRotation;
	mutable FVector CachedRelativeScale3D;
	mutable const USceneComponent* CachedAttachParent = nullptr;
	mutable uint64 CachedParentStamp = 0;
	// Unique to each working-out of CachedWorldTransform across all
	// components, so a child can tell that its parent's has changed; 0 while
	// it has never been worked out.
	mutable uint64 WorldTransformStamp = 0;
};
