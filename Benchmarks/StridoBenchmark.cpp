// The treadmill's per-frame cost: one device poll that reads a valid report
// and sends its three events, and one tick of the controller component on a
// locally controlled pawn with a camera. Heap allocations are counted by replacing the
// global allocation functions, so a frame that allocates shows up in the
// "allocs/frame" counter, which must stay 0.

#include "Camera/CameraComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineLoop.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "Modules/ModuleManager.h"
#include "StridoControllerComponent.h"
#include "StridoInputDevice.h"
#include "StridoSDK.h"
#include "UObject/UObjectGlobals.h"
#include "Windows/WindowsRegistry.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include "CountedAllocations.h"

#include <benchmark/benchmark.h>

namespace
{
// Takes the events as the engine's handler would, without keeping them.
class FSummingHandler : public FGenericApplicationMessageHandler
{
public:
	bool OnControllerAnalog(FName KeyName, int32 ControllerId, float AnalogValue) override
	{
		Sum += AnalogValue;
		++Events;
		return true;
	}
	float Sum = 0.f;
	int64 Events = 0;
};

void WriteSequenceNumber(uint8 (&Report)[FStridoReport::Size], const uint32 Sequence)
{
	for (int32 Index = 0; Index < 4; ++Index) { Report[5 + Index] = static_cast<uint8>(Sequence >> (8 * Index)); }
}

// One polled frame with a live report (the sequence number moves on every
// frame, so the treadmill never counts as stalled). Queueing the report on
// the virtual device is part of the measured frame: it copies 65 bytes into
// a slot that keeps its storage. The three events go through the engine's
// message handler to the local player's controller of a running world, as
// in the game.
void BM_TreadmillFrame(benchmark::State& State)
{
	FEngineLoop::PreInit();
	FHidRawLibrary::Get().SetLibraryFileName(nullptr);
	const TSharedRef<FVirtualHidDevice> Treadmill = FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	FEngineLoop Loop;
	UWorld* World = Loop.LaunchStandalone(FWorldLaunchSettings());
	APlayerController* Player = World->GetFirstPlayerController();
	FStridoInputDevice Device(Loop.GetMessageHandler());

	uint8 Report[FStridoReport::Size] = {};
	Report[0] = FStridoReport::FirstMarker;
	Report[2] = FStridoReport::SecondMarker;
	Report[16] = 0x43; // heading 128 degrees
	Report[18] = 200;
	Report[19] = 60;
	uint32 Sequence = 0;

	// Warm-up: the device's script ring and anything made on first use.
	for (int32 Frame = 0; Frame < 16; ++Frame)
	{
		WriteSequenceNumber(Report, ++Sequence);
		Treadmill->QueueReport(Report, FStridoReport::Size);
		Device.PumpTreadmillInput();
	}

	const uint64 AllocationsBefore = GAllocationCount.load();
	for (auto _ : State)
	{
		WriteSequenceNumber(Report, ++Sequence);
		Treadmill->QueueReport(Report, FStridoReport::Size);
		Device.PumpTreadmillInput();
	}
	const uint64 Allocations = GAllocationCount.load() - AllocationsBefore;

	State.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(State.iterations()));
	if (!Player || !Player->PlayerInput || Player->PlayerInput->GetKeyValue(FStridoInputDevice::StridoYaw) == 0.f)
	{
		State.SkipWithError("the treadmill's events did not reach the local player");
	}
	Loop.ShutdownWorld(World);
	FVirtualHidBus::Get().UnplugAll();
}
BENCHMARK(BM_TreadmillFrame);

// One component tick on the local player's pawn: the treadmill heading read
// through the library from the loaded module's device, the camera and owner
// headings, the coupling. The one-time controller turn happens in warm-up.
void BM_ControllerComponentTick(benchmark::State& State)
{
	FEngineLoop::PreInit();
	FHidRawLibrary::Get().SetLibraryFileName(nullptr);
	// An empty store: the settings' defaults, whatever this machine holds.
	FWindowsRegistry::SetStorePath(FString(u"/nonexistent/strido-benchmark-registry.txt"));
	const TSharedRef<FVirtualHidDevice> Treadmill = FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	FStridoSDK& Module = FStridoSDK::GetStridoSDKModule();
	const TSharedPtr<IInputDevice> Device = Module.CreateInputDevice(MakeShared<FSummingHandler>());
	uint8 Report[FStridoReport::Size] = {};
	Report[0] = FStridoReport::FirstMarker;
	Report[2] = FStridoReport::SecondMarker;
	Report[16] = 0x43;
	Treadmill->QueueReport(Report, FStridoReport::Size);
	Device->SendControllerEvents();

	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	APawn* Pawn = World->SpawnActor<APawn>();
	USceneComponent* Root = NewObject<USceneComponent>(Pawn, USceneComponent::StaticClass(), FName(u"Root"));
	Pawn->SetRootComponent(Root);
	Root->SetRelativeRotation(FRotator(0.f, 25.f, 0.f));
	UCameraComponent* Camera = NewObject<UCameraComponent>(Pawn, UCameraComponent::StaticClass(), FName(u"Camera"));
	Camera->SetupAttachment(Root);
	Camera->SetRelativeRotation(FRotator(5.f, 70.f, 0.f));
	APlayerController* Controller = World->SpawnActor<APlayerController>();
	Controller->SetPlayer(NewObject<ULocalPlayer>());
	Controller->Possess(Pawn);
	UStridoControllerComponent* Component = NewObject<UStridoControllerComponent>(Pawn, UStridoControllerComponent::StaticClass(), FName(u"Strido"));

	for (int32 Tick = 0; Tick < 16; ++Tick) { Component->TickComponent(0.016f, LEVELTICK_All, nullptr); }

	const uint64 AllocationsBefore = GAllocationCount.load();
	for (auto _ : State)
	{
		Component->TickComponent(0.016f, LEVELTICK_All, nullptr);
		benchmark::DoNotOptimize(Component->CurrentMovementDirection);
	}
	const uint64 Allocations = GAllocationCount.load() - AllocationsBefore;
	State.counters["allocs/tick"] = benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(State.iterations()));

	World->DestroyWorld();
	FModuleManager::Get().UnloadModule(FName(u"StridoSDK"));
	FVirtualHidBus::Get().UnplugAll();
	FWindowsRegistry::SetStorePath(FString());
}
BENCHMARK(BM_ControllerComponentTick);
}

BENCHMARK_MAIN();
