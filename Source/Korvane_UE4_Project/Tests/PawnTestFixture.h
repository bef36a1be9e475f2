#pragma once

#include "EngineLoop.h"
#include "PawnTestTypes.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "Tests/SimulatedMatch.h"

#include "Components/InputComponent.h"
#include "Engine/World.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/PlayerController.h"
#include "Modules/ModuleManager.h"
#include "Windows/HidRawLibrary.h"
#include "Windows/VirtualHidBus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace PawnTestSupport
{
inline FWorldLaunchSettings PawnSettings(EWorldType::Type WorldType = EWorldType::Game)
{
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = APawnTestGameMode::StaticClass();
	Settings.WorldType = WorldType;
	return Settings;
}

inline ATarnelCharacter* PawnOf(APlayerController* Controller)
{
	return Controller ? Cast<ATarnelCharacter>(Controller->GetPawn()) : nullptr;
}

inline const FName StridoModule(u"StridoSDK");

// The project's own key mappings, as the game ships them.
inline void LoadShippedInputSettings()
{
	const std::filesystem::path File = std::filesystem::path(__FILE__).parent_path() / "../../../Config/DefaultInput.ini";
	ASSERT_TRUE(UInputSettings::GetInputSettings()->LoadFromFile(FString(File.u16string().c_str())));
}

// Calls the pawn's binding of an axis, as the player's input would.
inline void FeedAxis(ATarnelCharacter* Pawn, const TCHAR* AxisName, float Value)
{
	ASSERT_NE(Pawn->InputComponent, nullptr);
	for (const FInputAxisBinding& Binding : Pawn->InputComponent->AxisBindings)
	{
		if (Binding.AxisName == FName(AxisName))
		{
			Binding.AxisDelegate.ExecuteIfBound(Value);
			return;
		}
	}
	ADD_FAILURE() << "no binding of " << FString(AxisName).ToUtf8();
}

// A virtual treadmill on a bus of virtual devices only (this machine's own
// HID devices are kept out); the treadmill plug-in finds it at the engine's
// first device poll.
class FVirtualTreadmill
{
public:
	FVirtualTreadmill()
	{
		FHidRawLibrary::Get().SetLibraryFileName(nullptr);
		FVirtualHidBus::Get().PlugIn(0x3F5B, 0x0001, 4);
		FModuleManager::Get().LoadModule(StridoModule);
	}
	~FVirtualTreadmill()
	{
		FModuleManager::Get().UnloadModule(StridoModule);
		FVirtualHidBus::Get().UnplugAll();
		FHidRawLibrary::Get().SetLibraryFileName(FHidRawLibrary::DefaultFileName);
	}
};
}

// One standalone machine whose local player controls a pawn of the game,
// with the shipped key mappings.
class PawnStandaloneTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { FEngineLoop::PreInit(); }

	void SetUp() override
	{
		PawnTestSupport::LoadShippedInputSettings();
		Launch();
	}

	void TearDown() override
	{
		Loop.reset();
		UInputSettings::GetInputSettings()->LoadFromFile(UInputSettings::GetDefaultInputFilePath());
	}

	// A new machine (a new map): the old one shuts down first.
	void Launch(EWorldType::Type WorldType = EWorldType::Game)
	{
		Loop.reset();
		Loop = std::make_unique<FEngineLoop>();
		World = Loop->LaunchStandalone(PawnTestSupport::PawnSettings(WorldType));
		Loop->RunFrames(1);
		Controller = Cast<ATarnelPlayerController>(World->GetFirstPlayerController());
		Pawn = PawnTestSupport::PawnOf(Controller);
		ASSERT_NE(Pawn, nullptr);
	}

	std::unique_ptr<FEngineLoop> Loop;
	UWorld* World = nullptr;
	ATarnelPlayerController* Controller = nullptr;
	ATarnelCharacter* Pawn = nullptr;
};

// The same machine with a treadmill. The engine's first device poll, in the
// first frame, finds it after the pawn has begun play, so the pawn notices it
// at its first movement input.
class PawnTreadmillTest : public PawnStandaloneTest
{
protected:
	void SetUp() override
	{
		Treadmill = std::make_unique<PawnTestSupport::FVirtualTreadmill>();
		PawnStandaloneTest::SetUp();
		ASSERT_FALSE(Pawn->isStridoFound);
		PawnTestSupport::FeedAxis(Pawn, u"MoveForward", 1.f);
		Pawn->ConsumeMovementInputVector();
		ASSERT_TRUE(Pawn->isStridoFound);
	}

	void TearDown() override
	{
		PawnStandaloneTest::TearDown();
		Treadmill.reset();
	}

	std::unique_ptr<PawnTestSupport::FVirtualTreadmill> Treadmill;
};

// A dedicated server with two clients, each controlling a pawn of the game.
class PawnNetworkTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { FEngineLoop::PreInit(); }

	// The machines' settings; a test suite can place map actors here.
	virtual FWorldLaunchSettings Settings() const { return PawnTestSupport::PawnSettings(); }

	void SetUp() override
	{
		Match = std::make_unique<FSimulatedMatch>(FSimulatedMatch::Dedicated, 2, Settings());
		Match->Step(2);
		ASSERT_NE(ServerPawn(0), nullptr);
		ASSERT_NE(ServerPawn(1), nullptr);
	}

	void TearDown() override { Match.reset(); }

	ATarnelCharacter* ServerPawn(int32 Index) const { return PawnTestSupport::PawnOf(Match->GetServerController(Index)); }
	ATarnelCharacter* ClientCopy(int32 ClientIndex, const ATarnelCharacter* OnServer) const { return Match->FindOnClient(ClientIndex, OnServer); }

	std::unique_ptr<FSimulatedMatch> Match;
};
