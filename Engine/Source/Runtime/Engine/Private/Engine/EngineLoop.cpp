/*
 * Runs several worlds, servers and clients alike, in one process. Launching builds a rooted game
 * instance and world, connecting joins a client world to a server's net driver, and shutdown
 * undoes such links before it destroys the world. A frame pumps messages and input devices, ticks
 * server worlds and then client worlds, moves network traffic, and ends with the core ticker and
 * garbage collection. Game instance start-up, login and shutdown run inside FScopedMachine, which
 * makes their world the current one.
 */
#include "EngineLoop.h"

#include "Containers/Ticker.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineMessageHandler.h"
#include "Features/IModularFeatures.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "IHeadMountedDisplay.h"
#include "IInputDevice.h"
#include "IInputDeviceModule.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include <chrono>

namespace
{
using FStatClock = std::chrono::steady_clock;

double SecondsSince(FStatClock::time_point Start)
{
	return std::chrono::duration<double>(FStatClock::now() - Start).count();
}
}

void FEngineLoop::PreInit()
{
	ProcessNewlyLoadedUObjects();
	if (!GEngine)
	{
		GEngine = NewObject<UEngine>();
		// A plain global pointer does not keep an object from the collector, so the engine is
		// rooted.
		GEngine->AddToRoot();
	}
}

FEngineLoop::FEngineLoop() : MessageHandler(std::make_shared<FEngineMessageHandler>(*this))
{
}

// ShutdownWorld takes the world off the list, which ends the loop; the newest world goes first.
FEngineLoop::~FEngineLoop()
{
	// Clients leave before their servers go.
	while (!Worlds.IsEmpty()) { ShutdownWorld(Worlds.Last()); }
	ExternalInputDevices.Empty();
}

TSharedRef<FGenericApplicationMessageHandler> FEngineLoop::GetMessageHandler() const
{
	return MessageHandler;
}

UWorld* FEngineLoop::LaunchWorld(const FWorldLaunchSettings& Settings, ENetMode NetMode, bool bWithLocalPlayer, bool bWithGameMode)
{
	UClass* GameInstanceClass = Settings.GameInstanceClass ? Settings.GameInstanceClass : UGameInstance::StaticClass();
	UGameInstance* GameInstance = NewObject<UGameInstance>(nullptr, GameInstanceClass);
	if (!GameInstance) { return nullptr; }
	// The instance has no outer to keep it alive, so it is rooted until ShutdownWorld removes the
	// root.
	GameInstance->AddToRoot();
	UWorld* World = UWorld::CreateWorld(Settings.WorldType, NetMode);
	World->SetGameInstance(GameInstance);
	GameInstance->SetWorld(World);
	Worlds.Add(World);

	// From here on GWorld names the new world, so that code run by Init, LoadMap and InitGame
	// finds it.
	FScopedMachine Machine(World);
	GameInstance->Init();
	if (bWithLocalPlayer) { GameInstance->CreateLocalPlayer(0); }
	if (Settings.LoadMap) { Settings.LoadMap(*World); }
	// This must follow the map load: SpawnActorInternal marks actors as part of the map only while
	// no game mode exists.
	if (bWithGameMode) { World->SetGameMode(Settings.GameModeClass ? Settings.GameModeClass : AGameModeBase::StaticClass(), Settings.Options); }
	World->InitializeActorsForPlay(Settings.MapName, Settings.Options);
	return World;
}

void FEngineLoop::LoginLocalPlayers(UWorld* World)
{
	AGameModeBase* GameMode = World->GetAuthGameMode();
	UGameInstance* GameInstance = World->GetGameInstance();
	if (!GameMode || !GameInstance) { return; }
	FScopedMachine Machine(World);
	for (ULocalPlayer* LocalPlayer : GameInstance->GetLocalPlayers())
	{
		FString Error;
		GameMode->PreLogin(FString(), Error);
		// An error from PreLogin skips Login. A player who is refused by either step gets no
		// controller, and the loop goes on with the next one.
		APlayerController* Controller = Error.IsEmpty() ? GameMode->Login(LocalPlayer, ROLE_SimulatedProxy, FString(), FString(), Error) : nullptr;
		if (!Controller) { continue; }
		Controller->SetPlayer(LocalPlayer);
		GameMode->PostLogin(Controller);
	}
}

UWorld* FEngineLoop::LaunchStandalone(const FWorldLaunchSettings& Settings)
{
	UWorld* World = LaunchWorld(Settings, NM_Standalone, true, true);
	if (!World) { return nullptr; }
	// Local players log in before play begins, so their controllers are already there when it
	// does.
	LoginLocalPlayers(World);
	World->BeginPlay();
	return World;
}

UWorld* FEngineLoop::LaunchServer(const FWorldLaunchSettings& Settings, bool bListenServer)
{
	// Only a listen server has a local player; a dedicated one starts without any.
	UWorld* World = LaunchWorld(Settings, bListenServer ? NM_ListenServer : NM_DedicatedServer, bListenServer, true);
	if (!World) { return nullptr; }
	// The driver is created before login and BeginPlay, so both already run in a networked world.
	UNetDriver::CreateServerDriver(World);
	LoginLocalPlayers(World);
	World->BeginPlay();
	return World;
}

UWorld* FEngineLoop::ConnectClient(UWorld* Server, const FWorldLaunchSettings& Settings)
{
	UNetDriver* ServerDriver = Server ? Server->GetNetDriver() : nullptr;
	if (!ServerDriver || !ServerDriver->IsServer()) { return nullptr; }
	// A client world gets a local player but no game mode, and BeginPlay is not called on it here.
	UWorld* Client = LaunchWorld(Settings, NM_Client, true, false);
	if (!Client) { return nullptr; }
	UNetDriver::CreateClientDriver(Client);
	FString Error;
	if (!ServerDriver->ConnectClient(Client, Error, Settings.Options))
	{
		// The refused client world is already listed and rooted, so it needs the full shutdown and
		// not just a null return.
		ShutdownWorld(Client);
		return nullptr;
	}
	return Client;
}

void FEngineLoop::DisconnectClient(UWorld* Client)
{
	for (UWorld* World : Worlds)
	{
		UNetDriver* Driver = World->GetNetDriver();
		// The caller does not say which server the client is on, so the driver of every other
		// server world is asked.
		if (World != Client && Driver && Driver->IsServer()) { Driver->DisconnectClient(Client); }
	}
	ShutdownWorld(Client);
}

void FEngineLoop::ShutdownWorld(UWorld* World)
{
	// A world that is not listed has already been shut down or was not launched here, so repeated
	// calls do nothing.
	if (!World || !Worlds.Contains(World)) { return; }
	if (UNetDriver* Driver = World->GetNetDriver())
	{
		// A server's clients lose their link; a client leaves its server.
		if (Driver->IsServer())
		{
			// This walks a copy, so the loop holds even if DisconnectClient changes the driver's
			// connection list.
			for (UNetConnection* Connection : TArray<UNetConnection*>(Driver->GetClientConnections()))
			{
				if (Connection && Connection->RemoteEnd && Connection->RemoteEnd->Driver)
				{
					// The remote end of a server's connection belongs to the client's driver,
					// whose world is the one to disconnect.
					Driver->DisconnectClient(Connection->RemoteEnd->Driver->GetWorld());
				}
			}
		}
		else
		{
			for (UWorld* Other : Worlds)
			{
				UNetDriver* OtherDriver = Other->GetNetDriver();
				if (Other != World && OtherDriver && OtherDriver->IsServer()) { OtherDriver->DisconnectClient(World); }
			}
		}
	}
	// The world leaves the list before the shutdown hooks run, so a hook that asks for the same
	// shutdown again returns at once.
	Worlds.Remove(World);
	if (InputFocusWorld == World) { InputFocusWorld = nullptr; }
	// Fetched before the world is destroyed, because the instance is unrooted after that.
	UGameInstance* GameInstance = World->GetGameInstance();
	{
		// This scope closes before DestroyWorld, which opens one of its own.
		FScopedMachine Machine(World);
		if (GameInstance) { GameInstance->Shutdown(); }
	}
	World->DestroyWorld();
	if (GameInstance) { GameInstance->RemoveFromRoot(); }
}

bool FEngineLoop::ShouldPollDevices() const
{
	if (bIdleInBackground || bModalWindowOpen) { return false; }
	// A headset stops polling only if it is present and reports that the app lacks VR focus; with
	// no headset, the two flags above decide alone.
	const bool bDisplayLacksFocus = GEngine && GEngine->HMDDevice && !GEngine->HMDDevice->DoesAppHaveVRFocus();
	return !bDisplayLacksFocus;
}

void FEngineLoop::PollGameDeviceState(float DeltaSeconds)
{
	// Device modules have all loaded by the first poll: each is asked for
	// its device once.
	if (!bHasLoadedInputPlugins)
	{
		// Set before any module is called, so a nested poll cannot create the devices twice.
		bHasLoadedInputPlugins = true;
		const TArray<IInputDeviceModule*> Modules =
			IModularFeatures::Get().GetModularFeatureImplementations<IInputDeviceModule>(IInputDeviceModule::GetModularFeatureName());
		for (IInputDeviceModule* Module : Modules)
		{
			TSharedPtr<IInputDevice> Device = Module->CreateInputDevice(MessageHandler);
			if (Device) { ExternalInputDevices.Add(Device); }
		}
	}
	// The list only grows at the first poll, so it is walked in place: no
	// copy, no allocation per frame.
	for (const TSharedPtr<IInputDevice>& Device : ExternalInputDevices)
	{
		Device->Tick(DeltaSeconds);
		Device->SendControllerEvents();
	}
}

void FEngineLoop::Tick()
{
	Tick(FixedDeltaTime);
}

void FEngineLoop::Tick(float DeltaSeconds)
{
	++FrameCounter;
	if (FSlateApplication::IsInitialized()) { FSlateApplication::Get().PumpMessages(); }
	if (ShouldPollDevices()) { PollGameDeviceState(DeltaSeconds); }

	// Servers tick first, so clients see this frame's server.
	const TArray<UWorld*> Ticking = Worlds;
	// Pass 0 takes every world that is not a client, standalone ones included; pass 1 takes the
	// clients.
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		const FStatClock::time_point PassStart = FStatClock::now();
		for (UWorld* World : Ticking)
		{
			const bool bServer = World->GetNetMode() != NM_Client;
			// One world's tick may shut down another, so each entry of the copied list is looked
			// up in the live list before it is ticked.
			if (bServer == (Pass == 0) && Worlds.Contains(World)) { World->Tick(LEVELTICK_All, DeltaSeconds); }
		}
		(Pass == 0 ? FrameTimes.ServerWorlds : FrameTimes.ClientWorlds) += SecondsSince(PassStart);
	}
	const FStatClock::time_point NetworkStart = FStatClock::now();
	// Network: servers take their clients' calls and send the frame's
	// changes; then every client takes what arrived.
	for (UWorld* World : Ticking)
	{
		UNetDriver* Driver = Worlds.Contains(World) ? World->GetNetDriver() : nullptr;
		if (Driver && Driver->IsServer())
		{
			// Dispatch comes before flush, so what a client's call changes can still go out in
			// this frame.
			Driver->TickDispatch(DeltaSeconds);
			Driver->TickFlush(DeltaSeconds);
		}
	}
	for (UWorld* World : Ticking)
	{
		UNetDriver* Driver = Worlds.Contains(World) ? World->GetNetDriver() : nullptr;
		if (Driver && !Driver->IsServer()) { Driver->TickDispatch(DeltaSeconds); }
	}
	FrameTimes.Network += SecondsSince(NetworkStart);

	FTicker::GetCoreTicker().Tick(DeltaSeconds);

	TimeSinceCollection += DeltaSeconds;
	// An interval of zero or less collects every frame. Counting from zero, an interval of 1 with
	// frames of 0.25 seconds collects on the fourth frame.
	if (GarbageCollectionInterval <= 0.f || TimeSinceCollection >= GarbageCollectionInterval)
	{
		TimeSinceCollection = 0.0;
		// Collection waits until the loops over the copied world list are done, since that list
		// may still name worlds shut down during the frame.
		CollectGarbage();
	}
}

void FEngineLoop::RunFrames(int32 NumFrames)
{
	for (int32 Frame = 0; Frame < NumFrames; ++Frame) { Tick(); }
}

// The condition is tested before each frame and once more after the last, so one that already
// holds costs no tick, and a MaxFrames of 0 still gets one test.
bool FEngineLoop::RunUntil(const std::function<bool()>& Condition, int32 MaxFrames)
{
	for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Condition()) { return true; }
		Tick();
	}
	return Condition();
}
