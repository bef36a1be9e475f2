#pragma once

#include "CoreMinimal.h"
#include "Engine/PlayerControllerIterator.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SharedPointer.h"
#include "UObject/Object.h"
#include "World.generated.h"

class AActor;
class APawn;
class AController;
class APlayerController;
class AGameModeBase;
class AGameStateBase;
class AWorldSettings;
class ULevel;
class UGameInstance;
class ULocalPlayer;
class UNetDriver;
class FTimerManager;
class IHeadMountedDisplay;

// How SpawnActor makes an actor.
struct FActorSpawnParameters
{
	FName Name;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	// Undefined: the class's own choice.
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	// The actor is made but neither initialised nor begun until FinishSpawning.
	bool bDeferConstruction = false;
	// Flags the new actor carries (RF_Transient keeps it out of saved maps).
	EObjectFlags ObjectFlags = RF_Transactional;
};

// One machine's game world: its persistent level and actors, its game
// mode (server and standalone only), game state, players and timers, and
// its net driver when networked.
UCLASS(transient)
class UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	~UWorld() override;

	// A new world of a type and net mode with its persistent level and
	// world-settings actor, kept alive until DestroyWorld.
	static UWorld* CreateWorld(EWorldType::Type InWorldType, ENetMode InNetMode = NM_Standalone, FName WorldName = NAME_None);
	// Tears the world down: every actor leaves play and is destroyed, the
	// world lets go of its objects and the next collection frees them.
	void DestroyWorld();
	bool IsTearingDown() const { return bIsTearingDown; }

	UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }
	void AddReferencedObjects(FReferenceCollector& Collector) override;

	EWorldType::Type WorldType = EWorldType::None;
	bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview; }
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }
	ENetMode GetNetMode() const { return NetMode; }
	void SetNetMode(ENetMode InNetMode) { NetMode = InNetMode; }
	bool IsServer() const { return NetMode != NM_Client; }

	ULevel* PersistentLevel = nullptr;
	AWorldSettings* GetWorldSettings() const;

	// Makes an actor of Class into this world at a transform; none when
	// refused (no class, not an actor class, an abstract class, a world
	// being torn down, or a collision the spawn parameters forbid). It
	// begins play at once when the world already has.
	AActor* SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, const FName Name);
	template <typename T>
	T* SpawnActor(UClass* Class = T::StaticClass(), const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, static_cast<const FTransform*>(nullptr), SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
		const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <typename T>
	T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	template <typename T>
	T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr)
	{
		FActorSpawnParameters Parameters;
		Parameters.Owner = Owner;
		Parameters.Instigator = Instigator;
		Parameters.bDeferConstruction = true;
		return Cast<T>(SpawnActor(Class, &Transform, Parameters));
	}
	// Destroys an actor of this world: it ends play and is marked for
	// destruction. False when refused: a client does not destroy an actor
	// the server replicates to it unless the server says so (bNetForce).
	bool DestroyActor(AActor* Actor, bool bNetForce = false);

	// Map loading: the game mode the world settings or the project name.
	void SetGameMode(UClass* GameModeClass, const FString& Options = FString());
	// Actors receive events from here on; the game mode's InitGame runs
	// first, then every actor is initialised.
	void InitializeActorsForPlay(const FString& MapName = FString(), const FString& Options = FString());
	bool AreActorsInitialized() const { return bActorsInitialized; }
	// The world begins play (through the game mode when there is one).
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	// Every actor not yet begun begins play (the game state's start of play).
	void DispatchBeginPlay();

	// One frame: timers, then players' input and every ticking actor and
	// component, in spawn order.
	void Tick(ELevelTick TickType, float DeltaSeconds);
	float GetTimeSeconds() const { return static_cast<float>(TimeSeconds); }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	bool IsPaused() const { return bPaused; }
	void SetPaused(bool bInPaused) { bPaused = bInPaused; }

	// Live actors, in spawn order, skipping those pending destruction.
	TArray<AActor*> GetActors() const;
	// Live actors of Class or a subclass.
	TArray<AActor*> GetActorsOfClass(const UClass* Class) const;

	// The game mode: only on a server or standalone world.
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <typename T>
	T* GetAuthGameMode() const { return Cast<T>(AuthorityGameMode); }
	AGameStateBase* GetGameState() const { return GameState; }
	template <typename T>
	T* GetGameState() const { return Cast<T>(GameState); }
	void SetGameState(AGameStateBase* NewGameState);
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	void SetGameInstance(UGameInstance* NewGameInstance) { OwningGameInstance = NewGameInstance; }

	// Player controllers of this world, in the order they were made.
	TArray<APlayerController*> GetPlayerControllers() const;
	// The same controllers walked in place, for paths that run per event.
	FConstPlayerControllerIterator GetPlayerControllerIterator() const { return FConstPlayerControllerIterator(ControllerList); }
	APlayerController* GetFirstPlayerController() const;
	int32 GetNumPlayerControllers() const { return GetPlayerControllers().Num(); }
	// The local player of the first player controller that has one.
	ULocalPlayer* GetFirstLocalPlayerFromController() const;
	void AddController(AController* Controller);
	void RemoveController(AController* Controller);

	FTimerManager& GetTimerManager() const { return *TimerManager; }

	UNetDriver* GetNetDriver() const { return NetDriver; }
	void SetNetDriver(UNetDriver* InNetDriver) { NetDriver = InNetDriver; }

	// This machine's head-mounted display (none by default).
	TSharedPtr<IHeadMountedDisplay> HMDDevice;

private:
	void CreatePersistentLevel();
	AActor* SpawnActorInternal(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters);
	bool WouldCollide(AActor* Actor) const;
	void InitializeActor(AActor* Actor);

	UPROPERTY(Transient)
	AGameModeBase* AuthorityGameMode = nullptr;

	UPROPERTY(Transient)
	AGameStateBase* GameState = nullptr;

	UPROPERTY(Transient)
	UGameInstance* OwningGameInstance = nullptr;

	UPROPERTY(Transient)
	TArray<AController*> ControllerList;

	UPROPERTY(Transient)
	UNetDriver* NetDriver = nullptr;

	FTimerManager* TimerManager = nullptr;
	ENetMode NetMode = NM_Standalone;
	double TimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.f;
	bool bActorsInitialized = false;
	bool bBegunPlay = false;
	bool bIsTearingDown = false;
	bool bPaused = false;
	bool bSpawningGameMode = false;
};

// The world of the machine now running: set while a world ticks or takes
// network traffic (every machine shares one process). None outside.
extern UWorld* GWorld;

// Makes World the running machine for the scope: GWorld and the engine's
// head-mounted display are that machine's. Scopes nest.
class FScopedMachine
{
public:
	explicit FScopedMachine(UWorld* World);
	~FScopedMachine();
	FScopedMachine(const FScopedMachine&) = delete;
	FScopedMachine& operator=(const FScopedMachine&) = delete;

private:
	UWorld* PreviousWorld;
	TSharedPtr<IHeadMountedDisplay> PreviousHMD;
	bool bSwitched;
};
