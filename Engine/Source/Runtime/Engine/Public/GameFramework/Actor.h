#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Net/UnrealNetwork.h"
#include "UObject/Object.h"
#include "Actor.generated.h"

class UWorld;
class ULevel;
class APawn;
class AController;
class APlayerController;
class UActorComponent;
class FTimerManager;
class UNetConnection;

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
	ULevel* GetLevel() const;
	// Events reach an actor only once its world has initialised its actors
	// for play (class default objects always receive them).
	bool CanReceiveEvents() const override;
	void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// Remote calls: where they run follows the world's net mode, the actor's
	// role and the connection that owns it.
	int32 GetFunctionCallspace(UFunction* Function, void* Parms, FFrame* Stack) override;
	bool CallRemoteFunction(UFunction* Function, void* Parms, FFrame* Stack) override;
	void AddReferencedObjects(FReferenceCollector& Collector) override;

	// Tags compare ignoring case.
	UFUNCTION(BlueprintCallable)
	bool ActorHasTag(FName Tag) const;

	USceneComponent* GetRootComponent() const { return RootComponent; }
	void SetRootComponent(USceneComponent* NewRoot) { RootComponent = NewRoot; }
	FTransform GetActorTransform() const;
	FVector GetActorLocation() const;
	FRotator GetActorRotation() const;
	FQuat GetActorQuat() const { return GetActorTransform().GetRotation(); }
	FVector GetActorForwardVector() const;
	FVector GetActorRightVector() const;
	bool SetActorLocation(const FVector& NewLocation);
	bool SetActorRotation(const FRotator& NewRotation);
	bool SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation);
	void SetActorTransform(const FTransform& NewTransform);

	AActor* GetOwner() const { return Owner; }
	virtual void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
	APawn* GetInstigator() const { return Instigator; }
	AController* GetInstigatorController() const;

	ENetRole GetLocalRole() const { return Role; }
	ENetRole GetRemoteRole() const { return RemoteRole; }
	bool HasAuthority() const { return Role == ROLE_Authority; }
	ENetMode GetNetMode() const;
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }
	// Replicated actors are sent to the clients of a server world.
	void SetReplicates(bool bInReplicates);
	bool GetIsReplicated() const { return bReplicates; }
	// Server side: marks the actor as the owning client's own (its remote
	// role becomes autonomous) or gives it back to simulation.
	void SetAutonomousProxy(bool bInAutonomousProxy);
	// The player controller at the top of the owner chain, if any.
	APlayerController* GetOwningPlayerController() const;
	// The connection that owns the actor: its owning player controller's
	// remote player; none for a local or unowned actor.
	UNetConnection* GetNetConnection() const;

	// Marks the actor for destruction; its world forgets it and the next
	// garbage collection clears references to it. False when refused: a
	// client keeps what its server replicates to it until the server says.
	virtual bool Destroy();
	UFUNCTION(BlueprintCallable)
	void K2_DestroyActor();
	bool IsPendingKillPending() const { return IsPendingKill(); }
	// Called once when the actor leaves play by destruction.
	virtual void Destroyed() {}

	virtual void BeginPlay();
	virtual void Tick(float DeltaSeconds);
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	virtual void PreInitializeComponents() {}
	virtual void PostInitializeComponents();
	// Called when the game mode resets the level.
	virtual void Reset();
	bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
	bool IsActorInitialized() const { return bActorInitialized; }
	// Ends a spawn that was deferred (FActorSpawnParameters::bDeferConstruction).
	void FinishSpawning(const FTransform& Transform);

	// Content's events.
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveBeginPlay();
	UFUNCTION(BlueprintImplementableEvent)
	void ReceiveTick(float DeltaSeconds);

	// The components made in or for this actor, in creation order.
	const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
	template <typename T>
	void GetComponents(TArray<T*>& OutComponents) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component)) { OutComponents.Add(Typed); }
		}
	}
	UActorComponent* FindComponentByClass(const UClass* ComponentClass) const;
	template <typename T>
	T* FindComponentByClass() const { return static_cast<T*>(FindComponentByClass(T::StaticClass())); }
	void AddOwnedComponent(UActorComponent* Component);
	void RemoveOwnedComponent(UActorComponent* Component);

	FTimerManager& GetWorldTimerManager() const;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TArray<FName> Tags;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> Role;

	UPROPERTY(Replicated)
	TEnumAsByte<ENetRole> RemoteRole;

	// Set from the class's constructor; SetReplicates changes it later.
	bool bReplicates = false;
	// Only the owning client gets the actor (player controllers).
	bool bOnlyRelevantToOwner = false;
	// The root's location and rotation follow the server's.
	bool bReplicateMovement = false;
	// Part of the map: exists in every machine's world under the same name.
	bool bNetStartup = false;
	bool bCanEverTick = false;
	FActorTickFunction PrimaryActorTick;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;

protected:
	UPROPERTY()
	USceneComponent* RootComponent = nullptr;

	UPROPERTY(Replicated)
	AActor* Owner = nullptr;

	UPROPERTY(Replicated)
	APawn* Instigator = nullptr;

private:
	friend class UWorld;
	friend class UNetDriver;

	UPROPERTY()
	TArray<UActorComponent*> OwnedComponents;

	bool bActorHasBegunPlay = false;
	bool bActorInitialized = false;
	bool bActorSeamlessTraveled = false;
};
