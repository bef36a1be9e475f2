/*
 * Reads a transform's rotated axes and composes a transform with its parent.
 */
#include "Math/Transform.h"

FVector FTransform::GetUnitAxis(EAxis::Type Axis) const
{
	switch (Axis)
	{
	case EAxis::X:
		return Rotation.GetAxisX();
	case EAxis::Y:
		return Rotation.GetAxisY();
	case EAxis::Z:
		return Rotation.GetAxisZ();
	default:
		return FVector::ZeroVector;
	}
}

FTransform FTransform::operator*(const FTransform& Parent) const
{
	// The child's translation passes through the whole parent transform, whereas rotation and
	// scale are each combined with only their counterpart.
	return FTransform(Parent.Rotation * Rotation, Parent.TransformPosition(Translation), Scale3D * Parent.Scale3D);
}
