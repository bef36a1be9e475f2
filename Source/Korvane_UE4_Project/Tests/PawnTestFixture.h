#pragma once

#include "EngineLoop.h"
#include "PawnTestTypes.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "Tests/SimulatedMatch.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"

#include <gtest/gtest.h>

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
}

// One standalone machine whose local player controls a pawn of the game.
class PawnStandaloneTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { FEngineLoop::PreInit(); }

	void SetUp() override
	{
		World = Loop.LaunchStandalone(PawnTestSupport::PawnSettings());
		Loop.RunFrames(1);
		Controller = Cast<ATarnelPlayerController>(World->GetFirstPlayerController());
		Pawn = PawnTestSupport::PawnOf(Controller);
		ASSERT_NE(Pawn, nullptr);
	}

	FEngineLoop Loop;
	UWorld* World = nullptr;
	ATarnelPlayerController* Controller = nullptr;
	ATarnelCharacter* Pawn = nullptr;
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
