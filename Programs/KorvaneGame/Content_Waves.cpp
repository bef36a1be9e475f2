// Content's wave spawner: the loaded waves are sent one after another, each
// mini wave after its delay; a wave marked so waits until its enemies are
// dead. When the last wave has been sent the variation starts over.
#include "MatchContent.h"

#include "EnemyKinds.h"
#include "MatchPlans.h"
#include "ScriptAccess.h"

#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"

#include "Math/UnrealMathUtility.h"

#include <functional>

namespace
{
// More enemies than this at once and a mini wave holds back its rest.
constexpr size_t MaxAliveEnemies = 200;
constexpr float SpawnScatter = 400.f;
constexpr int32 WaveClearedBonus = 25;

// Where a mini wave's spawn location lies: each named location its own
// corner of the arena.
void SpawnPoint(const std::string& Location, float& OutX, float& OutY)
{
	const size_t Hash = std::hash<std::string>()(Location);
	OutX = static_cast<float>(static_cast<int32>(Hash % 4001) - 2000);
	OutY = static_cast<float>(static_cast<int32>((Hash / 4001) % 4001) - 2000);
}

std::string DescribeWave(const FWavePlan& Wave)
{
	int Counts[NumEnemyKinds] = {0, 0, 0, 0};
	for (const FMiniWavePlan& MiniWave : Wave.MiniWaves)
	{
		for (int Kind = 0; Kind < NumEnemyKinds; ++Kind) { Counts[Kind] += MiniWave.Counts[Kind]; }
	}
	std::string Text;
	for (int Kind = 0; Kind < NumEnemyKinds; ++Kind)
	{
		if (Counts[Kind] <= 0) { continue; }
		Text += (Text.empty() ? "" : ", ") + std::to_string(Counts[Kind]) + " " + (Counts[Kind] == 1 ? GetEnemyKind(Kind).Name : GetEnemyKind(Kind).Plural);
	}
	return Text.empty() ? "no enemies" : Text;
}
}

void FMatchContent::StartWaves()
{
	if (Plans.Waves.empty()) { return; }
	StartWave(1, Plans.Waves[0].DelaySeconds);
}

void FMatchContent::StartWave(int32 Number, double Delay)
{
	WaveNumber = Number;
	NextMiniWave = 0;
	const FWavePlan& Wave = Plans.Waves[static_cast<size_t>((Number - 1) % static_cast<int32>(Plans.Waves.size()))];
	const double FirstDelay = Wave.MiniWaves.empty() ? 0.0 : Wave.MiniWaves[0].DelaySeconds;
	NextMiniWaveTime = Now() + Delay + FirstDelay;
	Events.Add(Now(), "Wave " + std::to_string(Number) + ": " + DescribeWave(Wave));
}

void FMatchContent::TickWaves()
{
	if (Phase != EMatchPhase::Play || Plans.Waves.empty() || WaveNumber == 0) { return; }
	const int32 NumWaves = static_cast<int32>(Plans.Waves.size());
	const FWavePlan& Wave = Plans.Waves[static_cast<size_t>((WaveNumber - 1) % NumWaves)];
	const FWavePlan& NextWave = Plans.Waves[static_cast<size_t>(WaveNumber % NumWaves)];
	if (NextMiniWave < static_cast<int32>(Wave.MiniWaves.size()))
	{
		if (Now() < NextMiniWaveTime) { return; }
		SpawnMiniWave((WaveNumber - 1) % NumWaves, NextMiniWave);
		++NextMiniWave;
		if (NextMiniWave < static_cast<int32>(Wave.MiniWaves.size())) { NextMiniWaveTime = Now() + Wave.MiniWaves[static_cast<size_t>(NextMiniWave)].DelaySeconds; }
		return;
	}
	// The whole wave is out: the next one follows after its delay, or once
	// this one is cleared.
	if (Wave.bWaitUntilCleared && !Enemies.empty()) { return; }
	StartWave(WaveNumber + 1, NextWave.DelaySeconds);
}

void FMatchContent::SpawnMiniWave(int32 WaveIndex, int32 MiniWaveIndex)
{
	const FMiniWavePlan& MiniWave = Plans.Waves[static_cast<size_t>(WaveIndex)].MiniWaves[static_cast<size_t>(MiniWaveIndex)];
	float CentreX = 0.f;
	float CentreY = 0.f;
	SpawnPoint(MiniWave.SpawnLocation, CentreX, CentreY);
	// A mini wave that goes for a player hunts one player together; any other
	// spreads out over the players.
	const bool bHuntTogether = FString::FromUtf8(MiniWave.TargetPriority).Equals(FString(u"Player"), ESearchCase::IgnoreCase);
	const int32 Quarry = PickLivingPlayer();
	for (int Kind = 0; Kind < NumEnemyKinds; ++Kind)
	{
		for (int Count = 0; Count < MiniWave.Counts[Kind] && Enemies.size() < MaxAliveEnemies; ++Count)
		{
			FEnemy Enemy;
			Enemy.Kind = Kind;
			Enemy.Health = GetEnemyKind(Kind).Health;
			Enemy.TargetPlayer = bHuntTogether ? Quarry : PickLivingPlayer();
			// The first attack comes once the enemy has closed in.
			Enemy.NextAttackTime = Now() + GetEnemyKind(Kind).AttackSeconds * (1.0 + FMath::FRand());
			Enemy.Wave = WaveNumber;
			Enemy.X = CentreX + SpawnScatter * (2.f * FMath::FRand() - 1.f);
			Enemy.Y = CentreY + SpawnScatter * (2.f * FMath::FRand() - 1.f);
			Enemies.push_back(Enemy);
			++Events.EnemiesSpawned;
		}
	}
}

bool FMatchContent::IsWaveCleared(int32 Number) const
{
	const FWavePlan& Wave = Plans.Waves[static_cast<size_t>((Number - 1) % static_cast<int32>(Plans.Waves.size()))];
	const bool bSentWhole = Number < WaveNumber || NextMiniWave >= static_cast<int32>(Wave.MiniWaves.size());
	if (!bSentWhole) { return false; }
	for (const FEnemy& Enemy : Enemies)
	{
		if (Enemy.Wave == Number) { return false; }
	}
	return true;
}

// Every living player earns a bonus for a cleared wave, through the player
// state's own scoring call.
void FMatchContent::CreditClearedWave(int32 Number)
{
	++WavesCleared;
	for (FMatchPlayer& Player : Players)
	{
		APlayerController* Controller = Player.ServerController.Get();
		if (Player.bDead || !Controller) { continue; }
		ScriptAccess::SetIfPresent<int32>(Controller->PlayerState, u"ScorePoints", u"Points", WaveClearedBonus);
	}
	Events.Add(Now(), "Wave " + std::to_string(Number) + " cleared: +" + std::to_string(WaveClearedBonus) + " for every player standing");
}
