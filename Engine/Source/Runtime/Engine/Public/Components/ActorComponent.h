#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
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
	// A component made inside an actor joins the actor's component list.
	void PostInitProperties() override;

	UFUNCTION(BlueprintCallable)
	bool ComponentHasTag(FName Tag) const;

	virtual void BeginPlay() { bHasBegunPlay = true; }
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) { bHasBegunPlay = false; }
	virtual void TickComponent(float DeltaTime) {}
	// The world's per-frame call; the short form is what most components override.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
	{
		TickComponent(DeltaTime);
	}
	bool HasBegunPlay() const { return bHasBegunPlay; }
	// Whether the world ticks this component this frame.
	bool IsComponentTickEnabled() const;
	void SetComponentTickEnabled(bool bEnabled) { PrimaryComponentTick.SetTickFunctionEnable(bEnabled); }
	void DestroyComponent();
	// A component made after its actor began play begins play now.
	void RegisterComponent();

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> ComponentTags;

	// Ticked by the owner's world each frame while set (either form).
	bool bCanEverTick = false;
	FActorComponentTickFunction PrimaryComponentTick;
	bool bHasBegunPlay = false;
};
