#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Net/UnrealNetwork.h"
#include "UObject/Object.h"
#include "Actor.generated.h"

class UWorld;
class APawn;

UENUM()
enum ENetRole : uint8
{
	ROLE_None,
	ROLE_SimulatedProxy,
	ROLE_AutonomousProxy,
	ROLE_Authority,
};

// Anything placed in or spawned into a world.
UCLASS(BlueprintType, Blueprintable)
class AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	UWorld* GetWorld() const override;
	// Events reach an actor only once its world has initialised its actors
	// for play (class default objects always receive them).
	bool CanReceiveEvents() const override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	UFUNCTION(BlueprintCallable)
	bool ActorHasTag(FName Tag) const;

	USceneComponent* GetRootComponent() const { return RootComponent; }
	void SetRootComponent(USceneComponent* NewRoot) { RootComponent = NewRoot; }
	FTransform GetActorTransform() const;
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;

	AActor* GetOwner() const { return Owner; }
	virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }

	ENetRole GetLocalRole() const { return Role; }
	ENetRole GetRemoteRole() const { return RemoteRole; }
	bool HasAuthority() const { return Role == ROLE_Authority; }

	// Marks the actor for destruction; its world forgets it and the next
	// garbage collection clears references to it.
	virtual bool Destroy();
	bool IsPendingKillPending() const { return IsPendingKill(); }

	virtual void BeginPlay();
	virtual void Tick(float DeltaSeconds) {}
	virtual void EndPlay() {}
	virtual void PostInitializeComponents() {}
	// Called when the game mode resets the level.
	virtual void Reset() {}
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> Tags;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> Role;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> RemoteRole;

	bool bReplicates = false;
	bool bCanEverTick = false;

protected:
	UPROPERTY()
	USceneComponent* RootComponent = nullptr;

	UPROPERTY(Replicated)
	AActor* Owner = nullptr;

private:
	bool bActorHasBegunPlay = false;
};
