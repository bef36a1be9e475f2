#pragma once

#include <string>
#include <vector>

// The enemy kinds of a mini wave, in the order of its counts.
enum EEnemyKind
{
	Grunt,
	Drone,
	Tank,
	Mech,
	NumEnemyKinds,
};

// The waves content sends, as the wave loader left them for content.
struct FMiniWavePlan
{
	int Counts[NumEnemyKinds] = {0, 0, 0, 0};
	float DelaySeconds = 0.f;
	std::string TargetPriority;
	std::string SpawnLocation;
};

struct FWavePlan
{
	float DelaySeconds = 0.f;
	bool bWaitUntilCleared = false;
	std::vector<FMiniWavePlan> MiniWaves;
};

struct FMatchPlans
{
	std::vector<FWavePlan> Waves;
	int NumVariations = 0;
	int Variation = 1;
	std::string WavesFile;
};
