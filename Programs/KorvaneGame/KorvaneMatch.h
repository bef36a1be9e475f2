#pragma once

#include "ArenaMap.h"
#include "MatchContent.h"
#include "MatchEvents.h"
#include "MatchOptions.h"
#include "MatchPlans.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class FEngineLoop;
class FPlayerHands;
class UClass;
class UWorld;

// What a match is played with: the options, the arena and the seed.
struct FMatchSetup
{
	FMatchOptions Options;
	FArenaMap Map;
	std::string MapPath;
	std::string WavesPath;
	uint32_t Seed = 1;
};

struct FScoreRow
{
	std::string Name;
	int32 Team = -100;
	int32 Kills = 0;
	int32 Deaths = 0;
	int32 Shots = 0;
	int32 Hits = 0;
	int32 Accuracy = 0;
	int32 Score = 0;
	// The display kind the server's copy of the player's pawn holds (0 none,
	// 1 Rift, 2 Vive), as the player's machine reported it.
	int32 Display = 0;
};

// Player 1's treadmill as the plug-in saw it at the end.
struct FTreadmillResult
{
	bool bFound = false;
	int32 StepsSent = 0;
	int32 PluginSteps = 0;
	float MovementYaw = 0.f;
	double MetresWalked = 0.0;
};

// The outcome, read from the server's player and game states.
struct FMatchResult
{
	std::vector<FScoreRow> Rows;
	std::vector<int32> TeamScores;
	int32 WinningTeam = -1;
	std::vector<std::string> Files;
	uint64 Frames = 0;
	double MatchSeconds = 0.0;
	// Only with a treadmill.
	std::optional<FTreadmillResult> Treadmill;
};

// A line's worth of the match now: what the progress line shows.
struct FMatchProgress
{
	double Time = 0.0;
	std::string State;
	int32 Wave = 0;
	int32 AliveEnemies = 0;
	std::vector<int32> TeamScores;
};

// One match from start-up to the thanks: a server and a client world per
// player (the listen server's own player plays on the server) over the
// simulated network, stepped frame by frame.
class FKorvaneMatch
{
public:
	FKorvaneMatch(const FMatchSetup& InSetup, FMatchEvents& InEvents);
	~FKorvaneMatch();
	FKorvaneMatch(const FKorvaneMatch&) = delete;
	FKorvaneMatch& operator=(const FKorvaneMatch&) = delete;

	// Launches the machines and loads the waves. False with the reason and the
	// exit code (1 a content file, 2 an option that the content refuses).
	bool Start(std::string& OutError, int& OutExitCode);
	bool IsOver() const;
	// One engine frame, with the players' input first.
	void Step();
	// Seconds of match time since the server started.
	double GetMatchTime() const;
	FMatchProgress GetProgress() const;
	FMatchResult GetResult() const;
	FEngineLoop& GetLoop() { return *Loop; }
	const FMatchPlans& GetPlans() const { return Plans; }

private:
	bool ResolvePawnClasses(std::string& OutError);
	void LoadMap(UWorld& World);
	void ShowScreenMessages();
	FTreadmillResult GetTreadmillResult() const;

	FMatchSetup Setup;
	FMatchEvents& Events;
	FMatchPlans Plans;
	std::unique_ptr<FEngineLoop> Loop;
	std::unique_ptr<FMatchContent> Content;
	std::unique_ptr<FPlayerHands> Hands;
	std::vector<UClass*> PawnClasses;
	UWorld* Server = nullptr;
	std::vector<UWorld*> Clients;
};
