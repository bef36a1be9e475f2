/*
 * Sets up the game's session and state, admits players and gives them pawns. A joining player
 * passes Login, which spawns the controller and picks a start, then PostLogin, which counts the
 * player and may restart it. RestartPlayer finds a start, spawns a pawn there and ends in
 * FinishRestartPlayer, where the controller possesses it. Errors during login travel as strings,
 * and an empty string means success.
 */
#include "GameFramework/GameModeBase.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

AGameModeBase::AGameModeBase()
{
	GameSessionClass = AGameSession::StaticClass();
	GameStateClass = AGameStateBase::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
	PlayerStateClass = APlayerState::StaticClass();
	DefaultPawnClass = APawn::StaticClass();
}

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	UWorld* World = GetWorld();
	OptionsString = Options;
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = Instigator;
	SpawnInfo.ObjectFlags |= RF_Transient;
	// An unset class falls back to the engine's session, so a session is still spawned.
	UClass* SessionClass = *GameSessionClass ? *GameSessionClass : AGameSession::StaticClass();
	GameSession = World ? World->SpawnActor<AGameSession>(SessionClass, SpawnInfo) : nullptr;
}

void AGameModeBase::PreInitializeComponents()
{
	Super::PreInitializeComponents();
	UWorld* World = GetWorld();
	if (!World) { return; }
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = Instigator;
	SpawnInfo.ObjectFlags |= RF_Transient;
	UClass* StateClass = *GameStateClass ? *GameStateClass : AGameStateBase::StaticClass();
	GameState = World->SpawnActor<AGameStateBase>(StateClass, SpawnInfo);
	// The world learns of the game state before InitGameState runs, so overrides of that can reach
	// it through the world.
	World->SetGameState(GameState);
	if (GameState) { GameState->AuthorityGameMode = this; }
	InitGameState();
}

void AGameModeBase::InitGameState()
{
	if (GameState) { GameState->GameModeClass = GetClass(); }
}

void AGameModeBase::StartPlay()
{
	if (GameState) { GameState->HandleBeginPlay(); }
}

bool AGameModeBase::HasMatchStarted() const
{
	return GameState && GameState->HasMatchStarted();
}

void AGameModeBase::PreLogin(const FString& Options, FString& ErrorMessage)
{
	ErrorMessage = GameSession ? GameSession->ApproveLogin(Options) : FString();
}

APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, ENetRole InRemoteRole, const FString& Portal, const FString& Options,
	FString& ErrorMessage)
{
	// The session is asked again, so a server that has filled up since PreLogin still refuses the
	// player.
	ErrorMessage = GameSession ? GameSession->ApproveLogin(Options) : FString();
	if (!ErrorMessage.IsEmpty()) { return nullptr; }
	APlayerController* NewPlayerController = SpawnPlayerController(InRemoteRole, FVector(0.f, 0.f, 0.f), FRotator(0.f, 0.f, 0.f));
	if (!NewPlayerController)
	{
		ErrorMessage = FString(u"Failed to spawn player controller");
		return nullptr;
	}
	ErrorMessage = InitNewPlayer(NewPlayerController, Options, Portal);
	if (!ErrorMessage.IsEmpty())
	{
		// The controller already exists at this point and must be destroyed, or a refused player
		// would leave it in the world.
		NewPlayerController->Destroy();
		return nullptr;
	}
	return NewPlayerController;
}

APlayerController* AGameModeBase::SpawnPlayerController(ENetRole InRemoteRole, const FVector& SpawnLocation, const FRotator& SpawnRotation)
{
	UWorld* World = GetWorld();
	if (!World) { return nullptr; }
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = Instigator;
	SpawnInfo.ObjectFlags |= RF_Transient;
	UClass* ControllerClass = *PlayerControllerClass ? *PlayerControllerClass : APlayerController::StaticClass();
	APlayerController* NewController = World->SpawnActor<APlayerController>(ControllerClass, SpawnLocation, SpawnRotation, SpawnInfo);
	if (NewController)
	{
		// Any role other than autonomous becomes simulated. IsLocalController reads this value, so
		// an autonomous role marks the player as remote on the server.
		NewController->RemoteRole = InRemoteRole == ROLE_AutonomousProxy ? ROLE_AutonomousProxy : ROLE_SimulatedProxy;
	}
	return NewController;
}

FString AGameModeBase::InitNewPlayer(APlayerController* NewPlayerController, const FString& Options, const FString& Portal)
{
	AActor* StartSpot = FindPlayerStart(NewPlayerController, Portal);
	if (!StartSpot) { return FString(u"Failed to find PlayerStart"); }
	FRotator InitialRotation = StartSpot->GetActorRotation();
	// Roll is dropped so that a tilted start does not tilt the view.
	InitialRotation.Roll = 0.f;
	NewPlayerController->SetControlRotation(InitialRotation);
	// Kept as a fallback for RestartPlayer when no start can be found later.
	NewPlayerController->StartSpot = StartSpot;
	return FString();
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	if (!NewPlayer) { return; }
	// A missing player state counts as a player. Counting comes before HandleStartingNewPlayer,
	// whose readiness check may need the new total.
	if (NewPlayer->PlayerState && NewPlayer->PlayerState->bOnlySpectator) { ++NumSpectators; }
	else { ++NumPlayers; }
	K2_PostLogin(NewPlayer);
	HandleStartingNewPlayer(NewPlayer);
}

void AGameModeBase::Logout(AController* Exiting)
{
	if (APlayerController* PlayerController = Cast<APlayerController>(Exiting))
	{
		const bool bSpectator = PlayerController->PlayerState && PlayerController->PlayerState->bOnlySpectator;
		// The same test as in PostLogin picks the counter to lower.
		int32& Count = bSpectator ? NumSpectators : NumPlayers;
		// Stops at zero: a logout at 0 would give -1 and stays 0.
		Count = FMath::Max(Count - 1, 0);
	}
	K2_OnLogout(Exiting);
}

void AGameModeBase::HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer)
{
	if (!bStartPlayersAsSpectators && PlayerCanRestart(NewPlayer)) { RestartPlayer(NewPlayer); }
}

bool AGameModeBase::PlayerCanRestart_Implementation(APlayerController* Player)
{
	// The player state is required, so a controller without one is not given a pawn.
	return IsValid(Player) && Player->PlayerState && !Player->PlayerState->bOnlySpectator;
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	if (!NewPlayer || NewPlayer->IsPendingKillPending()) { return; }
	AActor* StartSpot = FindPlayerStart(NewPlayer, FString());
	// The start remembered at login is the second choice; with neither, the player is left as it
	// is.
	if (!StartSpot) { StartSpot = NewPlayer->StartSpot.Get(); }
	if (!StartSpot) { return; }
	RestartPlayerAtPlayerStart(NewPlayer, StartSpot);
}

void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
	if (!NewPlayer || NewPlayer->IsPendingKillPending()) { return; }
	// A pawn is spawned only if the controller has none, so an existing pawn is reused and not
	// moved here.
	if (!NewPlayer->GetPawn() && GetDefaultPawnClassForController(NewPlayer))
	{
		APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot);
		// Only stores the pointer; the actual possession follows in FinishRestartPlayer, which
		// takes the pawn from there.
		if (IsValid(NewPawn)) { NewPlayer->SetPawn(NewPawn); }
	}
	if (!NewPlayer->GetPawn())
	{
		NewPlayer->FailedToSpawnPawn();
		return;
	}
	InitStartSpot(StartSpot, NewPlayer);
	FRotator SpawnRotation = StartSpot->GetActorRotation();
	SpawnRotation.Roll = 0.f;
	FinishRestartPlayer(NewPlayer, SpawnRotation);
}

void AGameModeBase::FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation)
{
	NewPlayer->Possess(NewPlayer->GetPawn());
	// Possession runs the pawn's own restart code, which may destroy it, so the pawn is checked
	// again.
	if (!IsValid(NewPlayer->GetPawn()))
	{
		NewPlayer->FailedToSpawnPawn();
		return;
	}
	// Has to follow Possess, which turns the view along the pawn and would overwrite this
	// rotation.
	NewPlayer->SetControlRotation(StartRotation);
	SetPlayerDefaults(NewPlayer->GetPawn());
	K2_OnRestartPlayer(NewPlayer);
}

void AGameModeBase::SetPlayerDefaults(APawn* PlayerPawn)
{
	if (PlayerPawn) { PlayerPawn->SetPlayerDefaults(); }
}

AActor* AGameModeBase::ChoosePlayerStart_Implementation(AController* Player)
{
	// An unoccupied start first, else any; the first of each in map order.
	APlayerStart* FirstOccupied = nullptr;
	// With starts A and B occupied and C free, C is returned; with all three occupied, A. Without
	// any start the result is null.
	for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
	{
		APlayerStart* Start = *It;
		bool bOccupied = false;
		for (TActorIterator<APawn> PawnIt(GetWorld()); PawnIt && !bOccupied; ++PawnIt)
		{
			const UCapsuleComponent* PawnCapsule = Cast<UCapsuleComponent>(PawnIt->GetRootComponent());
			// Occupied means overlapping capsules. A pawn whose root is not a capsule, or a start
			// without one, blocks nothing.
			bOccupied = PawnCapsule && Start->GetCapsuleComponent() && PawnCapsule->OverlapsCapsule(*Start->GetCapsuleComponent());
		}
		if (!bOccupied) { return Start; }
		if (!FirstOccupied) { FirstOccupied = Start; }
	}
	return FirstOccupied;
}

AActor* AGameModeBase::FindPlayerStart_Implementation(AController* Player, const FString& IncomingName)
{
	UWorld* World = GetWorld();
	if (!IncomingName.IsEmpty())
	{
		// The name is matched against the start's tag. A name that matches none is no error; the
		// normal choice follows.
		const FName IncomingPlayerStartTag(*IncomingName);
		for (TActorIterator<APlayerStart> It(World); It; ++It)
		{
			if (It->PlayerStartTag == IncomingPlayerStartTag) { return *It; }
		}
	}
	AActor* BestStart = ChoosePlayerStart(Player);
	// Without a start the player starts at the origin, where the world
	// settings stand.
	if (!BestStart && World) { BestStart = World->GetWorldSettings(); }
	return BestStart;
}

APawn* AGameModeBase::SpawnDefaultPawnFor_Implementation(AController* NewPlayer, AActor* StartSpot)
{
	UWorld* World = GetWorld();
	if (!World || !StartSpot) { return nullptr; }
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = Instigator;
	// Pawns are never saved with a map.
	SpawnInfo.ObjectFlags |= RF_Transient;
	// Only yaw is taken, so the pawn stands upright: a start with pitch 10, yaw 90 and roll 5
	// gives (0, 90, 0).
	const FRotator StartRotation(0.f, StartSpot->GetActorRotation().Yaw, 0.f);
	return World->SpawnActor<APawn>(GetDefaultPawnClassForController(NewPlayer), StartSpot->GetActorLocation(), StartRotation, SpawnInfo);
}

UClass* AGameModeBase::GetDefaultPawnClassForController_Implementation(AController* InController)
{
	return *DefaultPawnClass;
}

void AGameModeBase::InitStartSpot_Implementation(AActor* StartSpot, AController* NewPlayer)
{
}

void AGameModeBase::ResetLevel()
{
	UWorld* World = GetWorld();
	if (!World) { return; }
	// Controllers first: a controller's reset may depend on its pawn.
	for (AActor* Actor : World->GetActorsOfClass(AController::StaticClass()))
	{
		if (ShouldReset(Actor)) { Actor->Reset(); }
	}
	for (AActor* Actor : World->GetActors())
	{
		// Controllers were reset in the first loop and are skipped here, so they are not reset
		// twice.
		if (IsValid(Actor) && !Actor->IsA<AController>() && ShouldReset(Actor)) { Actor->Reset(); }
	}
}

bool AGameModeBase::ShouldReset(AActor* ActorToReset)
{
	// The game mode and its session are left out, so a reset does not touch the objects running
	// it.
	return ActorToReset && ActorToReset != this && !ActorToReset->IsA<AGameSession>();
}
