/*
 * Keeps one collision response per channel, set to block on every channel at construction.
 */
#include "Components/PrimitiveComponent.h"

UPrimitiveComponent::UPrimitiveComponent()
{
	SetCollisionResponseToAllChannels(ECR_Block);
}

void UPrimitiveComponent::SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	// A channel or response past its range is dropped, as the channel is used directly as an
	// index.
	if (Channel < ECC_MAX && NewResponse < ECR_MAX) { ResponseToChannels[Channel] = NewResponse; }
}

void UPrimitiveComponent::SetCollisionResponseToAllChannels(ECollisionResponse NewResponse)
{
	for (int32 Channel = 0; Channel < ECC_MAX; ++Channel) { SetCollisionResponseToChannel(static_cast<ECollisionChannel>(Channel), NewResponse); }
}

ECollisionResponse UPrimitiveComponent::GetCollisionResponseToChannel(ECollisionChannel Channel) const
{
	// A channel outside the table reads as ignored.
	return Channel < ECC_MAX ? static_cast<ECollisionResponse>(ResponseToChannels[Channel]) : ECR_Ignore;
}
