// One frame of a locally controlled player pawn on a treadmill: the player's
// input processed through the shipped key mappings into the pawn's five
// bindings ("MoveForward" and "MoveRight" from the treadmill's axes, "Turn"
// and "LookUp" from the mouse, held back by the treadmill gate, and
// "ResetVR" unpressed), then one tick of the treadmill controller component.
// Heap allocations are counted; "allocs/frame" must stay 0.

#include "CountedAllocations.h"

#include "EngineLoop.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Features/IModularFeatures.h"
#include "GameFramework/InputSettings.h"
#include "GenericPlatform/GenericApplicationMessageHandler.h"
#include "IInputDevice.h"
#include "IInputDeviceModule.h"
#include "InputCoreTypes.h"
#include "Modules/ModuleManager.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "StridoControllerComponent.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"
#include "Windows/WindowsRegistry.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
void LoadShippedInputSettings()
{
	const std::filesystem::path File = std::filesystem::path(__FILE__).parent_path() / "../Config/DefaultInput.ini";
	UInputSettings::GetInputSettings()->LoadFromFile(FString(File.u16string().c_str()));
}

// The engine's first device poll: every input-device provider makes its
// device, and the treadmill plug-in's finds the virtual treadmill.
TArray<TSharedPtr<IInputDevice>> CreateInputDevices()
{
	TArray<TSharedPtr<IInputDevice>> Devices;
	const TSharedRef<FGenericApplicationMessageHandler> Handler = MakeShared<FGenericApplicationMessageHandler>();
	for (IInputDeviceModule* Module :
		IModularFeatures::Get().GetModularFeatureImplementations<IInputDeviceModule>(IInputDeviceModule::GetModularFeatureName()))
	{
		if (TSharedPtr<IInputDevice> Device = Module->CreateInputDevice(Handler)) { Devices.Add(Device); }
	}
	return Devices;
}

void BM_PawnFrameWithTreadmill(benchmark::State& State)
{
	FEngineLoop::PreInit();
	LoadShippedInputSettings();
	FHidRawLibrary::Get().SetLibraryFileName(nullptr);
	// An empty store: the treadmill settings' defaults, whatever this machine holds.
	FWindowsRegistry::SetStorePath(FString(u"/nonexistent/pawn-benchmark-registry.txt"));
	FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
	const FName StridoModule(u"StridoSDK");
	FModuleManager::Get().LoadModule(StridoModule);
	TArray<TSharedPtr<IInputDevice>> Devices = CreateInputDevices();

	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	ATarnelCharacter* Pawn = World->SpawnActor<ATarnelCharacter>();
	ATarnelPlayerController* Controller = World->SpawnActor<ATarnelPlayerController>();
	Controller->SetPlayer(NewObject<ULocalPlayer>());
	Controller->Possess(Pawn);

	const FKey TreadmillForward(u"StridoYAxis");
	const FKey TreadmillRight(u"StridoXAxis");
	auto Frame = [&] {
		Controller->InputAxis(TreadmillForward, 0.8f);
		Controller->InputAxis(TreadmillRight, -0.3f);
		Controller->InputAxis(EKeys::MouseX, 0.5f);
		Controller->InputAxis(EKeys::MouseY, -0.2f);
		Controller->ProcessPlayerInput(0.016f, false);
		Pawn->StridoControllerComponent->TickComponent(0.016f, LEVELTICK_All, nullptr);
		benchmark::DoNotOptimize(Pawn->ConsumeMovementInputVector());
	};
	// Warm-up: the key states, the mappings and the one-time controller turn.
	for (int32 Warm = 0; Warm < 16; ++Warm) { Frame(); }
	if (!Pawn->isStridoFound) { State.SkipWithError("the treadmill was not found"); }

	const uint64 AllocationsBefore = GAllocationCount.load();
	for (auto _ : State) { Frame(); }
	const uint64 Allocations = GAllocationCount.load() - AllocationsBefore;
	State.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Allocations) / static_cast<double>(State.iterations()));

	World->DestroyWorld();
	Devices.Reset();
	FModuleManager::Get().UnloadModule(StridoModule);
	FVirtualHidBus::Get().UnplugAll();
	FWindowsRegistry::SetStorePath(FString());
}
BENCHMARK(BM_PawnFrameWithTreadmill);
}

BENCHMARK_MAIN();
