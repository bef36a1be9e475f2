#pragma once

#include "Math/Axis.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

// Placement of a frame: scale first, then rotation, then translation.
struct FTransform
{
	constexpr FTransform() = default;
	explicit constexpr FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	constexpr FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}

	static const FTransform Identity;

	FVector GetLocation() const { return Translation; }
	FVector GetTranslation() const { return Translation; }
	FQuat GetRotation() const { return Rotation; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	FVector GetScale3D() const { return Scale3D; }
	void SetLocation(const FVector& InLocation) { Translation = InLocation; }
	void SetTranslation(const FVector& InTranslation) { Translation = InTranslation; }
	void SetRotation(const FQuat& InRotation) { Rotation = InRotation; }
	void SetScale3D(const FVector& InScale3D) { Scale3D = InScale3D; }

	// A point of this frame in the outer frame: scaled, rotated, translated.
	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	// A direction of this frame in the outer frame: scaled and rotated only.
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	// The rotated frame axis at length 1 (scale ignored); zero for EAxis::None.
	FVector GetUnitAxis(EAxis::Type Axis) const;

	// Child * Parent: this transform, given relative to Parent, expressed in
	// the frame Parent is relative to. Scales multiply component by component.
	FTransform operator*(const FTransform& Parent) const;

	bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
	{
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance)
			&& Scale3D.Equals(Other.Scale3D, Tolerance);
	}

private:
	FQuat Rotation;
	FVector Translation;
	FVector Scale3D = FVector::OneVector;
};

inline constexpr FTransform FTransform::Identity{};
