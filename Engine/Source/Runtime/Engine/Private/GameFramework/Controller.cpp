/*
 * Links a controller to the pawn it drives and to its player state. Possess releases earlier ties
 * on both sides, connects the two and enters the playing state; UnPossess undoes the link. The
 * world's controller list is joined on initialization and left on destruction. Possession changes
 * need authority, and clients receive Pawn and PlayerState by replication.
 */
#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"

namespace
{
const FName NAME_Playing(TEXT("Playing"));
const FName NAME_Inactive(TEXT("Inactive"));
const FName NAME_Spectating(TEXT("Spectating"));
}

AController::AController()
{
	StateName = NAME_Spectating;
}

void AController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AController, PlayerState);
	DOREPLIFETIME(AController, Pawn);
}

void AController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// A controller already being destroyed is kept out of the world's list.
	if (!IsPendingKill())
	{
		if (UWorld* World = GetWorld()) { World->AddController(this); }
	}
}

void AController::Destroyed()
{
	if (HasAuthority() && PlayerState) { CleanupPlayerState(); }
	if (UWorld* World = GetWorld()) { World->RemoveController(this); }
	Super::Destroyed();
}

void AController::Reset()
{
	Super::Reset();
	StartSpot = nullptr;
}

void AController::Possess(APawn* InPawn)
{
	if (!HasAuthority() || !IsValid(InPawn)) { return; }
	// Possessing the pawn already held skips the release, which FinishRestartPlayer relies on: it
	// possesses a pawn that SetPawn has stored before.
	if (Pawn && Pawn != InPawn) { UnPossess(); }
	// The pawn's former controller must let go first, or two controllers would point at one pawn.
	if (InPawn->Controller && InPawn->Controller != this) { InPawn->Controller->UnPossess(); }
	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	// The view starts out along the pawn.
	SetControlRotation(InPawn->GetActorRotation());
	InPawn->Restart();
	ChangeState(NAME_Playing);
}

void AController::UnPossess()
{
	if (Pawn)
	{
		// The pawn is told while Pawn still points at it; the pointer is cleared afterwards.
		Pawn->UnPossessed();
		SetPawn(nullptr);
	}
}

void AController::SetPawn(APawn* InPawn)
{
	Pawn = InPawn;
}

void AController::OnRep_Pawn()
{
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
	ControlRotation = NewRotation;
}

bool AController::IsLocalController() const
{
	const ENetMode NetMode = GetNetMode();
	if (NetMode == NM_Standalone) { return true; }
	if (NetMode == NM_Client && Role == ROLE_AutonomousProxy) { return true; }
	// With authority, a controller is local unless its remote side is an autonomous proxy, which
	// marks a player on another machine. A controller without a remote player thus counts as local
	// on the server.
	return RemoteRole != ROLE_AutonomousProxy && Role == ROLE_Authority;
}

bool AController::IsLocalPlayerController() const
{
	return IsPlayerController() && IsLocalController();
}

void AController::InitPlayerState()
{
	// Clients do not spawn one; theirs arrives through the replicated PlayerState.
	if (GetNetMode() == NM_Client) { return; }
	UWorld* World = GetWorld();
	AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr;
	if (!GameMode) { return; }
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Owner = this;
	SpawnInfo.Instigator = Instigator;
	// A player state takes up no room, so overlap at the spawn point must not prevent it.
	SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Player states are never saved with a map.
	SpawnInfo.ObjectFlags |= RF_Transient;
	PlayerState = World->SpawnActor<APlayerState>(*GameMode->PlayerStateClass, SpawnInfo);
}

void AController::CleanupPlayerState()
{
	if (PlayerState) { PlayerState->Destroy(); }
	PlayerState = nullptr;
}

void AController::FailedToSpawnPawn()
{
	ChangeState(NAME_Inactive);
}
