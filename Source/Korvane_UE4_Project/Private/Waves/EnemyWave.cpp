/*
 * Hands out the timing and mini-waves that the wave spawner fills in from XML.
 */
#include "Waves/EnemyWave.h"

float AEnemyWave::GetDelayBeforeSpawningTime()
{
	return DelayBeforeSpawningThisWave;
}

TArray<FEnemyMiniWave> AEnemyWave::GetMiniWaveData()
{
	// A copy; edits to it do not reach the wave.
	return MiniWaves;
}

bool AEnemyWave::GetWhetherNextWaveShouldSpawnImmediatelyOrNot()
{
	return bSpawnNextWaveWhenAllEnemiesDead;
}
