// One engine frame of a dedicated server with four players, each pawn
// moving and each score changing every frame, replicated to four clients.
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameMode.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Tests/SimulatedMatch.h"

#include <benchmark/benchmark.h>

static void BM_DedicatedServerFrameFourPlayers(benchmark::State& State)
{
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = AGameMode::StaticClass();
	FSimulatedMatch Match(FSimulatedMatch::Dedicated, 0, Settings);
	// Has to precede AddClient, so that the players who join get a character as their pawn.
	Match.GetServer()->GetAuthGameMode()->DefaultPawnClass = ACharacter::StaticClass();
	for (int32 Index = 0; Index < 4; ++Index) { Match.AddClient(); }
	// Runs the match before timing starts, because the loop below uses each controller's pawn and
	// PlayerState without a null check.
	Match.Step(2);
	float Direction = 1.f;
	for (auto _ : State)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			APlayerController* Controller = Match.GetServerController(Index);
			Controller->GetPawn()->AddMovementInput(FVector(Direction, 0.f, 0.f), 1.f);
			Controller->PlayerState->Score += 1.f;
		}
		// Alternating between 1 and -1 makes the pawns go back and forth instead of drifting ever
		// farther away.
		Direction = -Direction;
		Match.GetLoop().Tick();
	}
	// The byte count is read once after the loop and divided by the iterations: 120000 bytes over
	// 1000 frames shows as 120.
	State.counters["bytes_per_frame"] = benchmark::Counter(
		static_cast<double>(Match.GetServer()->GetNetDriver()->GetNumBytesSent()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DedicatedServerFrameFourPlayers)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
