#include "Components/SceneComponent.h"

FTransform USceneComponent::GetRelativeTransform() const
{
	return FTransform(RelativeRotation.Quaternion(), RelativeLocation, RelativeScale3D);
}

FTransform USceneComponent::GetComponentTransform() const
{
	// Attach chains are short; the bound guards against a cycle.
	FTransform World = GetRelativeTransform();
	const USceneComponent* Parent = AttachParent;
	for (int32 Depth = 0; Parent && Depth < 64; ++Depth)
	{
		World = World * Parent->GetRelativeTransform();
		Parent = Parent->AttachParent;
	}
	return World;
}

namespace
{
float SafeRatio(float Value, float Divisor)
{
	return Divisor == 0.f ? 0.f : Value / Divisor;
}

// Transform (in world space) seen from Parent's frame.
FTransform RelativeTo(const FTransform& Transform, const FTransform& Parent)
{
	const FVector ParentScale = Parent.GetScale3D();
	const FVector Local = Parent.GetRotation().UnrotateVector(Transform.GetLocation() - Parent.GetLocation());
	const FVector Scale = Transform.GetScale3D();
	return FTransform(Parent.GetRotation().Inverse() * Transform.GetRotation(),
		FVector(SafeRatio(Local.X, ParentScale.X), SafeRatio(Local.Y, ParentScale.Y), SafeRatio(Local.Z, ParentScale.Z)),
		FVector(SafeRatio(Scale.X, ParentScale.X), SafeRatio(Scale.Y, ParentScale.Y), SafeRatio(Scale.Z, ParentScale.Z)));
}
}

void USceneComponent::SetWorldTransform(const FTransform& Transform)
{
	const FTransform Relative = AttachParent ? RelativeTo(Transform, AttachParent->GetComponentTransform()) : Transform;
	RelativeLocation = Relative.GetLocation();
	RelativeRotation = Relative.Rotator();
	RelativeScale3D = Relative.GetScale3D();
}

void USceneComponent::SetWorldLocation(const FVector& Location)
{
	FTransform World = GetComponentTransform();
	World.SetLocation(Location);
	SetWorldTransform(World);
}

void USceneComponent::SetWorldRotation(const FRotator& Rotation)
{
	FTransform World = GetComponentTransform();
	World.SetRotation(Rotation.Quaternion());
	SetWorldTransform(World);
}
