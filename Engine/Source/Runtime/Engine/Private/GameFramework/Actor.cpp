/*
 * Gives actors their shared behaviour: world lookup, movement through the root component, network
 * roles and call routing, and the life cycle from spawning to destruction. FinishSpawning
 * initializes the actor and begins play if the world already has; Destroy hands over to the world,
 * or runs the last steps itself when there is none. Role and RemoteRole steer replication and
 * remote calls, while the Owner chain decides which player an actor belongs to. No transform is
 * kept here, so the getters and setters depend on RootComponent being set.
 */
#include "GameFramework/Actor.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"
#include "UObject/GarbageCollection.h"

AActor::AActor()
{
	Role = ROLE_Authority;
	RemoteRole = ROLE_None;
}

UWorld* AActor::GetWorld() const
{
	// Climbs the whole outer chain, so the actor need not sit directly in the world. The result is
	// null when no outer is a world, and callers have to handle that.
	for (UObject* Outer = GetOuter(); Outer; Outer = Outer->GetOuter())
	{
		if (UWorld* World = Cast<UWorld>(Outer)) { return World; }
	}
	return nullptr;
}

ULevel* AActor::GetLevel() const
{
	// Looks at the direct outer only, unlike GetWorld, and gives null when that is not a level.
	return Cast<ULevel>(GetOuter());
}

bool AActor::CanReceiveEvents() const
{
	if (HasAnyFlags(RF_ClassDefaultObject)) { return true; }
	const UWorld* World = GetWorld();
	return World && World->AreActorsInitialized();
}

void AActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AActor, Role);
	DOREPLIFETIME(AActor, RemoteRole);
	// Clients walk Owner in GetOwningPlayerController, so a server call from an owned actor would
	// be absorbed there without this value.
	DOREPLIFETIME(AActor, Owner);
	DOREPLIFETIME(AActor, Instigator);
}

// Decides whether a function runs here, is sent over the network, both, or is dropped (Absorbed).
// Standalone is settled first, then multicast, then the server's side, and what remains is the
// client's side.
int32 AActor::GetFunctionCallspace(UFunction* Function, void* Parms, FFrame* Stack)
{
	const UWorld* World = GetWorld();
	if (!World) { return FunctionCallspace::Absorbed; }
	const ENetMode NetMode = World->GetNetMode();
	if (NetMode == NM_Standalone)
	{
		// With no network there is nobody to send to, so calls run locally, except a server
		// function on an actor this machine has no authority over.
		const bool bServerCallWithoutAuthority = Role < ROLE_Authority && Function->HasAnyFunctionFlags(FUNC_NetServer);
		return bServerCallWithoutAuthority ? FunctionCallspace::Absorbed : FunctionCallspace::Local;
	}
	if (Function->HasAnyFunctionFlags(FUNC_NetMulticast))
	{
		// A multicast fans out from the server only. On a client, or on an actor being destroyed,
		// it is just a local call.
		if (NetMode == NM_Client || IsPendingKill()) { return FunctionCallspace::Local; }
		return FunctionCallspace::Local | FunctionCallspace::Remote;
	}
	if (NetMode != NM_Client)
	{
		if (!Function->HasAnyFunctionFlags(FUNC_NetClient)) { return FunctionCallspace::Local; }
		// A client call runs where the owning player sits.
		const APlayerController* OwningController = GetOwningPlayerController();
		if (!OwningController) { return FunctionCallspace::Absorbed; }
		return OwningController->IsLocalController() ? FunctionCallspace::Local : FunctionCallspace::Remote;
	}
	if (!Function->HasAnyFunctionFlags(FUNC_NetServer)) { return FunctionCallspace::Local; }
	// A server call travels only from the client that owns the actor.
	const APlayerController* OwningController = GetOwningPlayerController();
	// Ownership is needed as well as the client role: an actor whose Owner chain reaches no local
	// player controller drops the call instead of running it here.
	if (!OwningController || !OwningController->IsLocalController() || IsPendingKill()) { return FunctionCallspace::Absorbed; }
	return FunctionCallspace::Remote;
}

bool AActor::CallRemoteFunction(UFunction* Function, void* Parms, FFrame* Stack)
{
	UWorld* World = GetWorld();
	// False means there was no world or no net driver, so nothing was sent.
	UNetDriver* Driver = World ? World->GetNetDriver() : nullptr;
	if (!Driver) { return false; }
	Driver->ProcessRemoteFunction(this, Function, Parms);
	return true;
}

void AActor::AddReferencedObjects(FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(Collector);
}

bool AActor::ActorHasTag(FName Tag) const
{
	return !Tag.IsNone() && Tags.Contains(Tag);
}

FTransform AActor::GetActorTransform() const
{
	// Without a root component the identity transform is returned, so location reads as the origin
	// and the forward vector as the X axis.
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform();
}

FVector AActor::GetActorLocation() const
{
	return GetActorTransform().GetLocation();
}

FRotator AActor::GetActorRotation() const
{
	return GetActorTransform().Rotator();
}

FVector AActor::GetActorForwardVector() const
{
	return GetActorTransform().GetUnitAxis(EAxis::X);
}

FVector AActor::GetActorRightVector() const
{
	return GetActorTransform().GetUnitAxis(EAxis::Y);
}

bool AActor::SetActorLocation(const FVector& NewLocation)
{
	// False means only that there is no root component to move.
	if (!RootComponent) { return false; }
	RootComponent->SetWorldLocation(NewLocation);
	return true;
}

bool AActor::SetActorRotation(const FRotator& NewRotation)
{
	if (!RootComponent) { return false; }
	RootComponent->SetWorldRotation(NewRotation);
	return true;
}

bool AActor::SetActorLocationAndRotation(const FVector& NewLocation, const FRotator& NewRotation)
{
	if (!RootComponent) { return false; }
	// A world transform replaces scale too, so the current scale is passed back in to keep it.
	RootComponent->SetWorldTransform(FTransform(NewRotation.Quaternion(), NewLocation, RootComponent->GetComponentScale()));
	return true;
}

void AActor::SetActorTransform(const FTransform& NewTransform)
{
	if (RootComponent) { RootComponent->SetWorldTransform(NewTransform); }
}

AController* AActor::GetInstigatorController() const
{
	return Instigator ? Instigator->GetController() : nullptr;
}

ENetMode AActor::GetNetMode() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetNetMode() : NM_Standalone;
}

void AActor::SetReplicates(bool bInReplicates)
{
	bReplicates = bInReplicates;
	if (Role == ROLE_Authority)
	{
		// An existing remote role is kept, so calling this again with true does not demote an
		// autonomous proxy. Switching off and on again does: the role goes to None, then to
		// SimulatedProxy.
		if (bReplicates && RemoteRole == ROLE_None) { RemoteRole = ROLE_SimulatedProxy; }
		if (!bReplicates) { RemoteRole = ROLE_None; }
	}
}

void AActor::SetAutonomousProxy(bool bInAutonomousProxy)
{
	// Needs SetReplicates(true) first; on an actor that does not replicate the request is ignored.
	if (!bReplicates || Role != ROLE_Authority) { return; }
	RemoteRole = bInAutonomousProxy ? ROLE_AutonomousProxy : ROLE_SimulatedProxy;
}

APlayerController* AActor::GetOwningPlayerController() const
{
	// Owner chains are short; the bound guards against a cycle.
	const AActor* Current = this;
	// The actor itself is tested first, so a player controller owns itself. At most 32 actors are
	// examined: this one and 31 owners.
	for (int32 Depth = 0; Current && Depth < 32; ++Depth)
	{
		if (APlayerController* Controller = Cast<APlayerController>(const_cast<AActor*>(Current))) { return Controller; }
		Current = Current->Owner;
	}
	return nullptr;
}

UNetConnection* AActor::GetNetConnection() const
{
	const APlayerController* Controller = GetOwningPlayerController();
	return Controller ? Cast<UNetConnection>(Controller->Player) : nullptr;
}

bool AActor::Destroy()
{
	// A repeated call counts as success and does not run the teardown twice.
	if (IsPendingKill()) { return true; }
	UWorld* World = GetWorld();
	if (World) { return World->DestroyActor(this); }
	// Without a world the steps are done by hand: end play only if it began, then Destroyed, and
	// the pending kill mark last.
	if (bActorHasBegunPlay) { EndPlay(EEndPlayReason::Destroyed); }
	Destroyed();
	MarkPendingKill();
	return true;
}

void AActor::K2_DestroyActor()
{
	Destroy();
}

void AActor::BeginPlay()
{
	bActorHasBegunPlay = true;
	// Components first, so the content's begin play sees them begun.
	TArray<UActorComponent*> Components = OwnedComponents;
	// The loop runs over a copy, since a component's begin play may add or remove owned
	// components. The HasBegunPlay test skips those already begun.
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && !Component->HasBegunPlay()) { Component->BeginPlay(); }
	}
	ReceiveBeginPlay();
}

void AActor::Tick(float DeltaSeconds)
{
	// Only a script class can implement the event: skip the call otherwise.
	if (GetClass()->IsScriptClass()) { ReceiveTick(DeltaSeconds); }
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bActorHasBegunPlay = false;
	// Timers are cleared before the components end play, so none bound to this actor can fire
	// afterwards.
	if (UWorld* World = GetWorld()) { World->GetTimerManager().ClearAllTimersForObject(this); }
	TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBegunPlay()) { Component->EndPlay(EndPlayReason); }
	}
}

void AActor::PostInitializeComponents()
{
	// FinishSpawning uses this flag to run only once, so overrides must call the base version.
	bActorInitialized = true;
}

void AActor::Reset()
{
}

void AActor::FinishSpawning(const FTransform& Transform)
{
	if (bActorInitialized) { return; }
	// The transform is set before initialization, so the initialize overrides already see the
	// final placement.
	if (RootComponent) { RootComponent->SetWorldTransform(Transform); }
	PreInitializeComponents();
	PostInitializeComponents();
	UWorld* World = GetWorld();
	// If the world has not begun play, the actor waits for the world to begin it. Initialization
	// may also have destroyed the actor or begun its play, hence the last two tests.
	if (World && World->HasBegunPlay() && !IsPendingKill() && !bActorHasBegunPlay) { BeginPlay(); }
}

UActorComponent* AActor::FindComponentByClass(const UClass* ComponentClass) const
{
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsA(ComponentClass)) { return Component; }
	}
	return nullptr;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.AddUnique(Component);
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
}

FTimerManager& AActor::GetWorldTimerManager() const
{
	UWorld* World = GetWorld();
	// A reference is returned, so there is no way to report a missing world; callers must be sure
	// the actor is in one.
	check(World);
	return World->GetTimerManager();
}
