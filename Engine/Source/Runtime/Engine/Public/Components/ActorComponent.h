#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ActorComponent.generated.h"

class AActor;

// A part of an actor: owned by the actor it was made in, optionally ticked.
UCLASS(DefaultToInstanced, BlueprintType)
class UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	// The actor this component belongs to (its outer chain), or none.
	AActor* GetOwner() const;
	UWorld* GetWorld() const override;

	bool ComponentHasTag(FName Tag) const;

	virtual void BeginPlay() {}
	virtual void EndPlay() {}
	virtual void TickComponent(float DeltaTime) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> ComponentTags;

	// Ticked by the owner's world each frame while set.
	bool bCanEverTick = false;
	bool bHasBegunPlay = false;
};
