#pragma once

#include "Components/PrimitiveComponent.h"
#include "CoreMinimal.h"
#include "SkeletalMeshComponent.generated.h"

// An animated mesh. Meshes are content: the component only places itself.
UCLASS()
class USkeletalMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()
};
