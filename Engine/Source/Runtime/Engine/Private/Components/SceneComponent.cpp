/*
 * Derives a component's world transform from its relative values and its chain of attach parents,
 * and turns world-space writes back into relative values. Reads go through a cache that is checked
 * instead of being invalidated: each recompute takes a fresh stamp, and a child compares its
 * parent's stamp with the one it last used. Writes touch only the relative fields, and the next
 * read notices the difference.
 */
#include "Components/SceneComponent.h"

#include <cstring>

FTransform USceneComponent::GetRelativeTransform() const
{
	return FTransform(RelativeRotation.Quaternion(), RelativeLocation, RelativeScale3D);
}

namespace
{
// Attach chains are short; the bound guards against a cycle.
constexpr int32 MaxAttachDepth = 64;

// One counter for all components, so two parents never share a stamp; zero is left to mean "not
// computed yet".
uint64 GWorldTransformStamps = 0;

// Bit for bit, so that any write (even one that compares equal, as -0 and 0
// do) is seen, and a NaN that stays put is not taken for a change.
template <typename T>
bool SameBits(const T& A, const T& B)
{
	return std::memcmp(&A, &B, sizeof(T)) == 0;
}

float SafeRatio(float Value, float Divisor)
{
	// A zero parent scale flattens the axis, so no relative value could restore it; zero stands in
	// for the division.
	return Divisor == 0.f ? 0.f : Value / Divisor;
}

// Transform (in world space) seen from Parent's frame.
FTransform RelativeTo(const FTransform& Transform, const FTransform& Parent)
{
	const FVector ParentScale = Parent.GetScale3D();
	// Undoes the parent's translation, then its rotation; the scale follows below. With an
	// unrotated parent at X 10 and scale 2, world X 16 gives 6 here and 3 after the division.
	const FVector Local = Parent.GetRotation().UnrotateVector(Transform.GetLocation() - Parent.GetLocation());
	const FVector Scale = Transform.GetScale3D();
	return FTransform(Parent.GetRotation().Inverse() * Transform.GetRotation(),
		FVector(SafeRatio(Local.X, ParentScale.X), SafeRatio(Local.Y, ParentScale.Y), SafeRatio(Local.Z, ParentScale.Z)),
		FVector(SafeRatio(Scale.X, ParentScale.X), SafeRatio(Scale.Y, ParentScale.Y), SafeRatio(Scale.Z, ParentScale.Z)));
}
}

FTransform USceneComponent::GetComponentTransform() const
{
	return UpdateWorldTransform(0);
}

bool USceneComponent::IsWorldTransformCurrent(uint64 ParentStamp) const
{
	return WorldTransformStamp != 0 && CachedAttachParent == AttachParent && CachedParentStamp == ParentStamp
		&& SameBits(CachedRelativeLocation, RelativeLocation) && SameBits(CachedRelativeRotation, RelativeRotation)
		&& SameBits(CachedRelativeScale3D, RelativeScale3D);
}

const FTransform& USceneComponent::UpdateWorldTransform(int32 Depth) const
{
	const USceneComponent* const Parent = Depth < MaxAttachDepth ? AttachParent : nullptr;
	// The parent refreshes itself first, so the stamp read on the next line belongs to its current
	// transform.
	const FTransform* ParentWorld = Parent ? &Parent->UpdateWorldTransform(Depth + 1) : nullptr;
	const uint64 ParentStamp = Parent ? Parent->WorldTransformStamp : 0;
	if (IsWorldTransformCurrent(ParentStamp))
	{
		return CachedWorldTransform;
	}
	// FTransform products apply from left to right: the component's own transform first, then the
	// parent's.
	CachedWorldTransform = ParentWorld ? GetRelativeTransform() * *ParentWorld : GetRelativeTransform();
	CachedRelativeLocation = RelativeLocation;
	CachedRelativeRotation = RelativeRotation;
	CachedRelativeScale3D = RelativeScale3D;
	CachedAttachParent = AttachParent;
	CachedParentStamp = ParentStamp;
	WorldTransformStamp = ++GWorldTransformStamps;
	return CachedWorldTransform;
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
