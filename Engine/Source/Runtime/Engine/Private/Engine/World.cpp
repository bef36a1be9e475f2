/*
 * Holds a world's actors, timers, controllers and game mode from creation to teardown. The
 * constructor makes the persistent level and its settings actor; SetGameMode and
 * InitializeActorsForPlay come next, and BeginPlay starts play, through the game mode if there is
 * one. Tick runs timers, then actors with their components, and DestroyWorld ends play and lets go
 * of it all. Destroyed actors are only marked, so the actor queries filter them out until the
 * collector clears them. FScopedMachine makes one world current for a scope, which lets several
 * worlds share a process.
 */
#include "Engine/World.h"

#include "Components/CapsuleComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "IHeadMountedDisplay.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

UWorld* GWorld = nullptr;

UWorld::UWorld()
{
	// The timer manager comes first, so it exists by the time the first actor is spawned.
	TimerManager = new FTimerManager();
	// The class default object is only a template and gets no level or actors.
	if (!HasAnyFlags(RF_ClassDefaultObject)) { CreatePersistentLevel(); }
}

void UWorld::CreatePersistentLevel()
{
	PersistentLevel = NewObject<ULevel>(this, ULevel::StaticClass(), FName(TEXT("PersistentLevel")));
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Name = FName(TEXT("WorldSettings"));
	// The settings actor is part of the map on every machine.
	AWorldSettings* Settings = Cast<AWorldSettings>(SpawnActor(AWorldSettings::StaticClass(), static_cast<const FTransform*>(nullptr), SpawnInfo));
	Settings->bNetStartup = true;
	PersistentLevel->SetWorldSettings(Settings);
}

UWorld::~UWorld()
{
	delete TimerManager;
	// GWorld must not go on pointing at a deleted world.
	if (GWorld == this) { GWorld = nullptr; }
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, ENetMode InNetMode, FName WorldName)
{
	UWorld* World = NewObject<UWorld>(nullptr, UWorld::StaticClass(), WorldName.IsNone() ? FName(TEXT("World")) : WorldName);
	World->AddToRoot();
	World->WorldType = InWorldType;
	// Set only after construction, so the settings actor was spawned while the net mode still had
	// its default value.
	World->NetMode = InNetMode;
	return World;
}

void UWorld::DestroyWorld()
{
	if (bIsTearingDown) { return; }
	FScopedMachine Machine(this);
	// GetActors returns a new array, so hooks that destroy actors do not disturb the two loops
	// below.
	const TArray<AActor*> Remaining = GetActors();
	for (AActor* Actor : Remaining)
	{
		if (Actor->HasActorBegunPlay()) { Actor->EndPlay(EEndPlayReason::RemovedFromWorld); }
	}
	// Raised before the Destroyed hooks run: from here on SpawnActorInternal refuses to add actors
	// to the dying level, and Tick returns at once.
	bIsTearingDown = true;
	for (AActor* Actor : Remaining)
	{
		// A destruction hook may already have destroyed another actor.
		if (Actor->IsPendingKill()) { continue; }
		Actor->Destroyed();
		Actor->MarkPendingKill();
	}
	if (PersistentLevel)
	{
		PersistentLevel->Actors.Empty();
		PersistentLevel->SetWorldSettings(nullptr);
	}
	AuthorityGameMode = nullptr;
	GameState = nullptr;
	ControllerList.Empty();
	NetDriver = nullptr;
	HMDDevice.reset();
	MarkPendingKill();
	// Undoes the AddToRoot in CreateWorld, without which the world could not be collected.
	RemoveFromRoot();
}

void UWorld::AddReferencedObjects(FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(Collector);
	Collector.AddReferencedObject(PersistentLevel);
	// The collector nulls references to killed controllers, and the empty slots are dropped here.
	ControllerList.RemoveAll([](AController* Controller) { return Controller == nullptr; });
}

AWorldSettings* UWorld::GetWorldSettings() const
{
	return PersistentLevel ? PersistentLevel->GetWorldSettings() : nullptr;
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform, const FActorSpawnParameters& SpawnParameters)
{
	return SpawnActorInternal(Class, Transform ? *Transform : FTransform(), SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	const FTransform Transform(Rotation ? *Rotation : FRotator(0.f, 0.f, 0.f), Location ? *Location : FVector(0.f, 0.f, 0.f));
	return SpawnActorInternal(Class, Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FName Name)
{
	FActorSpawnParameters SpawnParameters;
	SpawnParameters.Name = Name;
	return SpawnActorInternal(Class, FTransform(), SpawnParameters);
}

AActor* UWorld::SpawnActorInternal(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters)
{
	if (!Class || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract)) { return nullptr; }
	if (bIsTearingDown || IsPendingKill() || !PersistentLevel) { return nullptr; }
	AActor* Actor = NewObject<AActor>(PersistentLevel, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
	if (!Actor) { return nullptr; }
	Actor->Owner = SpawnParameters.Owner;
	Actor->Instigator = SpawnParameters.Instigator;
	// A replicated actor with no remote role gets a default one; a role its class has chosen is
	// kept.
	if (Actor->bReplicates && Actor->RemoteRole == ROLE_None) { Actor->RemoteRole = ROLE_SimulatedProxy; }
	// The actor is placed before the collision test, which reads the capsule's world position.
	if (USceneComponent* Root = Actor->GetRootComponent()) { Root->SetWorldTransform(Transform); }
	ESpawnActorCollisionHandlingMethod Handling = SpawnParameters.SpawnCollisionHandlingOverride;
	// The spawn parameters take precedence; the actor's own method counts only when they leave it
	// undefined.
	if (Handling == ESpawnActorCollisionHandlingMethod::Undefined) { Handling = Actor->SpawnCollisionHandlingMethod; }
	const bool bMayRefuse = Handling == ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding
		|| Handling == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding;
	if (bMayRefuse && WouldCollide(Actor))
	{
		// Refused: the half-made actor is dropped without entering play.
		Actor->MarkPendingKill();
		return nullptr;
	}
	// Listed only after the collision test, so a refused actor does not turn up in GetActors.
	PersistentLevel->Actors.Add(Actor);
	// Actors placed while the map loads (before the game mode exists) are
	// part of the map on every machine.
	if (!bActorsInitialized && !AuthorityGameMode && !bSpawningGameMode) { Actor->bNetStartup = true; }
	// A deferred actor is already listed in the level, but the caller must still call
	// FinishSpawning on it.
	if (SpawnParameters.bDeferConstruction) { return Actor; }
	Actor->FinishSpawning(Transform);
	return Actor;
}

bool UWorld::WouldCollide(AActor* Actor) const
{
	// Only capsules that are root components are compared; an actor with any other root is never
	// refused.
	const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Actor->GetRootComponent());
	if (!Capsule || !Capsule->IsCollisionEnabled()) { return false; }
	for (AActor* Other : GetActors())
	{
		if (Other == Actor) { continue; }
		const UCapsuleComponent* OtherCapsule = Cast<UCapsuleComponent>(Other->GetRootComponent());
		if (!OtherCapsule || !OtherCapsule->IsCollisionEnabled()) { continue; }
		// Both sides must block the pawn channel; if either one ignores it, the two may overlap.
		const bool bBlocks = OtherCapsule->GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block
			&& Capsule->GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block;
		if (bBlocks && Capsule->OverlapsCapsule(*OtherCapsule)) { return true; }
	}
	return false;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce)
{
	if (!Actor || Actor->GetWorld() != this) { return false; }
	// An actor that is already destroyed counts as success, and its hooks do not run a second
	// time.
	if (Actor->IsPendingKill()) { return true; }
	// A client cannot destroy what the server replicates to it, nor a map actor.
	if (NetMode == NM_Client && Actor->GetLocalRole() != ROLE_Authority && !bNetForce) { return false; }
	// The hooks run while the actor is still valid; the kill mark comes last.
	if (Actor->HasActorBegunPlay()) { Actor->EndPlay(EEndPlayReason::Destroyed); }
	// Clearing after EndPlay also catches timers that EndPlay itself has started for the actor.
	TimerManager->ClearAllTimersForObject(Actor);
	Actor->Destroyed();
	// Dropped right away instead of at the next collection, so the world does not hand out a dead
	// game mode.
	if (Actor == AuthorityGameMode) { AuthorityGameMode = nullptr; }
	if (Actor == GameState) { GameState = nullptr; }
	Actor->MarkPendingKill();
	return true;
}

void UWorld::SetGameMode(UClass* GameModeClass, const FString& Options)
{
	// A client world has no game mode, and an existing one is not replaced.
	if (NetMode == NM_Client || AuthorityGameMode || !GameModeClass) { return; }
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.ObjectFlags |= RF_Transient;
	// AuthorityGameMode is still null during this spawn, so without the flag the game mode, and
	// whatever it spawns while being made, would be marked as part of the map.
	bSpawningGameMode = true;
	AuthorityGameMode = Cast<AGameModeBase>(SpawnActor(GameModeClass, static_cast<const FTransform*>(nullptr), SpawnInfo));
	bSpawningGameMode = false;
}

void UWorld::InitializeActorsForPlay(const FString& MapName, const FString& Options)
{
	if (bActorsInitialized) { return; }
	FScopedMachine Machine(this);
	// Set before InitGame, so a nested call returns at once.
	bActorsInitialized = true;
	if (AuthorityGameMode)
	{
		FString Error;
		AuthorityGameMode->InitGame(MapName, Options, Error);
	}
}

void UWorld::BeginPlay()
{
	FScopedMachine Machine(this);
	if (!bActorsInitialized) { InitializeActorsForPlay(); }
	// A game mode decides for itself how play starts. Without one, a world that is not a client
	// dispatches directly, while a client does nothing here.
	if (AuthorityGameMode) { AuthorityGameMode->StartPlay(); }
	else if (NetMode != NM_Client) { DispatchBeginPlay(); }
}

void UWorld::DispatchBeginPlay()
{
	if (bBegunPlay) { return; }
	// Set before the loop, so a BeginPlay that leads back here does not start the actors twice.
	bBegunPlay = true;
	if (GameState && GameState->HasAuthority()) { GameState->bReplicatedHasBegunPlay = true; }
	for (AActor* Actor : GetActors())
	{
		// An earlier actor's BeginPlay may have started or destroyed a later one in this copied
		// list, so each is checked at its turn.
		if (!Actor->HasActorBegunPlay() && Actor->IsActorInitialized() && !Actor->IsPendingKill()) { Actor->BeginPlay(); }
	}
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bIsTearingDown) { return; }
	FScopedMachine Machine(this);
	DeltaTimeSeconds = DeltaSeconds;
	// A pause stops the world's clock and its timers, though DeltaTimeSeconds is still updated.
	if (!bPaused) { TimeSeconds += DeltaSeconds; }
	// Timers run even before play has begun, and ahead of the actors, which therefore see this
	// frame's timer effects.
	if (!bPaused) { TimerManager->Tick(DeltaSeconds); }
	if (!bBegunPlay) { return; }
	// Actors spawned during the tick wait for the next frame.
	const TArray<AActor*> Ticking = GetActors();
	for (AActor* Actor : Ticking)
	{
		// An actor ticked earlier in this loop may have destroyed this one.
		if (!IsValid(Actor) || !Actor->HasActorBegunPlay()) { continue; }
		const bool bActorTicks = (Actor->bCanEverTick || Actor->PrimaryActorTick.bCanEverTick) && Actor->PrimaryActorTick.IsTickFunctionEnabled();
		if (bActorTicks && (!bPaused || Actor->PrimaryActorTick.bTickEvenWhenPaused)) { Actor->Tick(DeltaSeconds); }
		// Read again after the actor's tick, which may have paused the world. Components do not
		// tick during a pause, even if their actor does.
		if (bPaused) { continue; }
		// Taken as a copy, so a component's tick may add or remove components.
		const TArray<UActorComponent*> Components = Actor->GetComponents();
		for (UActorComponent* Component : Components)
		{
			// The actor is checked again for each component, since one component's tick may
			// destroy the actor and its siblings.
			if (IsValid(Component) && Component->HasBegunPlay() && Component->IsComponentTickEnabled() && IsValid(Actor))
			{
				Component->TickComponent(DeltaSeconds, TickType, &Component->PrimaryComponentTick);
			}
		}
	}
}

TArray<AActor*> UWorld::GetActors() const
{
	TArray<AActor*> Live;
	if (!PersistentLevel) { return Live; }
	for (AActor* Actor : PersistentLevel->Actors)
	{
		if (IsValid(Actor)) { Live.Add(Actor); }
	}
	return Live;
}

TArray<AActor*> UWorld::GetActorsOfClass(const UClass* Class) const
{
	TArray<AActor*> Live;
	if (!PersistentLevel) { return Live; }
	for (AActor* Actor : PersistentLevel->Actors)
	{
		if (IsValid(Actor) && Actor->IsA(Class)) { Live.Add(Actor); }
	}
	return Live;
}

void UWorld::SetGameState(AGameStateBase* NewGameState)
{
	GameState = NewGameState;
}

TArray<APlayerController*> UWorld::GetPlayerControllers() const
{
	TArray<APlayerController*> Controllers;
	for (FConstPlayerControllerIterator Iterator = GetPlayerControllerIterator(); Iterator; ++Iterator)
	{
		Controllers.Add(*Iterator);
	}
	return Controllers;
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	// An iterator that finds no player controller holds null, so an empty list gives null here.
	return *GetPlayerControllerIterator();
}

ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
	for (APlayerController* PlayerController : GetPlayerControllers())
	{
		if (ULocalPlayer* LocalPlayer = PlayerController->GetLocalPlayer()) { return LocalPlayer; }
	}
	return nullptr;
}

void UWorld::AddController(AController* Controller)
{
	// AddUnique makes a repeated registration harmless, so one RemoveController is enough to undo
	// it.
	if (Controller) { ControllerList.AddUnique(Controller); }
}

void UWorld::RemoveController(AController* Controller)
{
	ControllerList.Remove(Controller);
}

// Nothing is switched if World is null or already current, so nested scopes on one world cost
// little and their destructors leave the state alone.
FScopedMachine::FScopedMachine(UWorld* World)
	: PreviousWorld(GWorld), bSwitched(World && World != GWorld)
{
	if (!bSwitched) { return; }
	GWorld = World;
	if (GEngine)
	{
		// The engine has a single headset slot, so the world's own device is swapped in together
		// with GWorld.
		PreviousHMD = GEngine->HMDDevice;
		GEngine->HMDDevice = World->HMDDevice;
	}
}

FScopedMachine::~FScopedMachine()
{
	if (!bSwitched) { return; }
	// Each scope puts back what it found, so scopes must close in the reverse order of opening, as
	// objects on the stack do.
	GWorld = PreviousWorld;
	if (GEngine) { GEngine->HMDDevice = PreviousHMD; }
}
