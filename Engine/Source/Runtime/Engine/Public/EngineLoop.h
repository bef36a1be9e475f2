#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SharedPointer.h"

#include <functional>

class UWorld;
class UClass;
class IInputDevice;
class FGenericApplicationMessageHandler;
class FEngineMessageHandler;

// How a machine's world is made: its game instance and game mode classes
// (the project's configuration) and its map.
struct FWorldLaunchSettings
{
	UClass* GameInstanceClass = nullptr;
	UClass* GameModeClass = nullptr;
	EWorldType::Type WorldType = EWorldType::Game;
	FString MapName = FString(u"DefaultMap");
	FString Options;
	// Places the map's actors (player starts, say) into a new world, before
	// the game mode initialises the game. Runs in every machine's world, so
	// map actors exist everywhere under the same names.
	std::function<void(UWorld&)> LoadMap;
};

// The process's frame loop and its machines. Each frame: Windows messages,
// the input-device poll, each world's tick (servers first), network
// delivery, the core ticker and, at its interval, garbage collection.
class FEngineLoop
{
public:
	// Engine start-up, once per process (later calls do nothing): builds the
	// reflection of every registered type with its class default object,
	// then makes the engine object. Class default objects are therefore
	// always made before the engine object exists.
	static void PreInit();

	FEngineLoop();
	~FEngineLoop();
	FEngineLoop(const FEngineLoop&) = delete;
	FEngineLoop& operator=(const FEngineLoop&) = delete;

	// Machines. Each has its own game instance (its Init run), world and,
	// but for a dedicated server, one local player.
	UWorld* LaunchStandalone(const FWorldLaunchSettings& Settings);
	UWorld* LaunchServer(const FWorldLaunchSettings& Settings, bool bListenServer);
	// A client world joined to Server over the loopback driver; none when
	// the server refuses the player.
	UWorld* ConnectClient(UWorld* Server, const FWorldLaunchSettings& Settings);
	// The client leaves its server and its world is shut down.
	void DisconnectClient(UWorld* Client);
	// Shuts a machine down: its game instance's Shutdown, then its world.
	void ShutdownWorld(UWorld* World);
	const TArray<UWorld*>& GetWorlds() const { return Worlds; }

	// One frame of FixedDeltaTime seconds (or DeltaSeconds when given).
	void Tick();
	void Tick(float DeltaSeconds);
	void RunFrames(int32 NumFrames);
	// Runs frames until Condition holds (checked before each frame); false
	// when MaxFrames passed first.
	bool RunUntil(const std::function<bool()>& Condition, int32 MaxFrames = 1000);
	uint64 GetFrameCounter() const { return FrameCounter; }

	// Seconds the frames run so far spent ticking server worlds, ticking
	// client worlds and delivering network traffic (the engine's frame stats).
	struct FFrameTimes
	{
		double ServerWorlds = 0.0;
		double ClientWorlds = 0.0;
		double Network = 0.0;
	};
	const FFrameTimes& GetFrameTimes() const { return FrameTimes; }

	// The frame's step size; a fixed step by default.
	float FixedDeltaTime = 1.f / 90.f;
	// Seconds between garbage collections; 0 collects every frame.
	float GarbageCollectionInterval = 60.f;

	// Device polling is skipped while the engine idles in the background or
	// a modal window is open (and while the display lacks the app's focus).
	bool bIdleInBackground = false;
	bool bModalWindowOpen = false;
	// Polls the input devices now (the frame does it itself).
	void PollGameDeviceState(float DeltaSeconds);
	const TArray<TSharedPtr<IInputDevice>>& GetExternalInputDevices() const { return ExternalInputDevices; }
	// The handler input devices send their events to: it routes them to
	// the local players of the focused world (or of every world).
	TSharedRef<FGenericApplicationMessageHandler> GetMessageHandler() const;
	// Input from devices and the platform goes to this world's local
	// players only; none sends it to every world's.
	void SetInputFocusWorld(UWorld* World) { InputFocusWorld = World; }
	UWorld* GetInputFocusWorld() const { return InputFocusWorld; }

private:
	UWorld* LaunchWorld(const FWorldLaunchSettings& Settings, ENetMode NetMode, bool bWithLocalPlayer, bool bWithGameMode);
	void LoginLocalPlayers(UWorld* World);
	bool ShouldPollDevices() const;

	TArray<UWorld*> Worlds;
	TArray<TSharedPtr<IInputDevice>> ExternalInputDevices;
	TSharedPtr<FEngineMessageHandler> MessageHandler;
	UWorld* InputFocusWorld = nullptr;
	bool bHasLoadedInputPlugins = false;
	uint64 FrameCounter = 0;
	double TimeSinceCollection = 0.0;
	FFrameTimes FrameTimes;
};
