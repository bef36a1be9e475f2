/*
 * Builds a component's world transform by recursion, applying its own relative transform before
 * its parent's.
 */
#include "Components/SceneComponent.h"

FTransform USceneComponent::GetComponentTransform() const
{
	const FTransform Relative(RelativeRotation.Quaternion(), RelativeLocation, RelativeScale3D);
	return AttachParent ? Relative * AttachParent->GetComponentTransform() : Relative;
}
