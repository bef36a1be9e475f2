#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "PrimitiveComponent.generated.h"

// A component with a shape in the world: it keeps a collision response per
// channel (block for every channel by default).
UCLASS()
class UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPrimitiveComponent();

	void SetCollisionResponseToChannel(ECollisionChannel Channel, ECollisionResponse NewResponse);
	void SetCollisionResponseToAllChannels(ECollisionResponse NewResponse);
	ECollisionResponse GetCollisionResponseToChannel(ECollisionChannel Channel) const;
	void SetCollisionEnabled(bool bEnabled) { bCollisionEnabled = bEnabled; }
	bool IsCollisionEnabled() const { return bCollisionEnabled; }

private:
	uint8 ResponseToChannels[ECC_MAX];
	bool bCollisionEnabled = true;
};
