/*
 * Turns a wave file into plain plan data by letting the content's own spawner actor do the parsing
 * in the server's world. LoadWavePlans drives that actor through script calls, then passes its
 * waves to ToPlan, which converts each wave and, through the second overload, its mini waves.
 * Functions and fields are looked up by name at run time, so renaming one in content still
 * compiles here but breaks the lookup.
 */
#include "WavePlans.h"

#include "ScriptAccess.h"

#include "Engine/World.h"
#include "Waves/EnemyMiniWave.h"
#include "Waves/EnemyWave.h"
#include "Waves/EnemyWaveSpawner.h"

namespace
{
// A mini wave's field as content reads it: by its reflected name.
template <typename T>
T ReadMiniWaveField(const FEnemyMiniWave& MiniWave, const TCHAR* Name)
{
	// A name that matches no property yields T(), such as 0 or an empty string, with no error. T
	// must be the property's real type, since the pointer is cast unchecked.
	UProperty* Property = FEnemyMiniWave::StaticStruct()->FindPropertyByName(FName(Name));
	return Property ? *Property->ContainerPtrToValuePtr<T>(const_cast<FEnemyMiniWave*>(&MiniWave)) : T();
}

FMiniWavePlan ToPlan(const FEnemyMiniWave& MiniWave)
{
	FMiniWavePlan Plan;
	Plan.Counts[Grunt] = ReadMiniWaveField<int32>(MiniWave, u"NumberOfGruntsToSpawn");
	Plan.Counts[Drone] = ReadMiniWaveField<int32>(MiniWave, u"NumberOfDronesToSpawn");
	Plan.Counts[Tank] = ReadMiniWaveField<int32>(MiniWave, u"NumberOfTanksToSpawn");
	Plan.Counts[Mech] = ReadMiniWaveField<int32>(MiniWave, u"NumberOfMechsToSpawn");
	Plan.DelaySeconds = ReadMiniWaveField<float>(MiniWave, u"DelayBeforeSpawningThisMiniWave");
	Plan.TargetPriority = ReadMiniWaveField<FString>(MiniWave, u"TargetPriority").ToUtf8();
	Plan.SpawnLocation = ReadMiniWaveField<FString>(MiniWave, u"SpawnLocation").ToUtf8();
	return Plan;
}

FWavePlan ToPlan(AEnemyWave* Wave)
{
	FWavePlan Plan;
	Plan.DelaySeconds = FScriptCall(Wave, FName(u"GetDelayBeforeSpawningTime")).Invoke().Result<float>();
	Plan.bWaitUntilCleared = FScriptCall(Wave, FName(u"GetWhetherNextWaveShouldSpawnImmediatelyOrNot")).Invoke().Result<bool>();
	for (const FEnemyMiniWave& MiniWave : FScriptCall(Wave, FName(u"GetMiniWaveData")).Invoke().Result<TArray<FEnemyMiniWave>>())
	{
		Plan.MiniWaves.push_back(ToPlan(MiniWave));
	}
	return Plan;
}
}

bool LoadWavePlans(UWorld* Server, const std::string& Path, int Variation, bool bMultiplayer, FMatchPlans& OutPlans,
	std::string& OutError, bool& OutBadVariation)
{
	OutBadVariation = false;
	OutPlans.WavesFile = Path;
	OutPlans.Variation = Variation;
	AEnemyWaveSpawner* Spawner = Server->SpawnActor<AEnemyWaveSpawner>(AEnemyWaveSpawner::StaticClass());
	const FString File = FString::FromUtf8(Path);
	const bool bCounted = FScriptCall(Spawner, FName(u"FindNumWaveVariationsInXML")).Set<FString>(u"filePath", File).Invoke().Result<bool>();
	OutPlans.NumVariations = ScriptAccess::ReadMember<int32>(Spawner, u"numVariations", 0);
	if (!bCounted)
	{
		OutError = Path + ": not a wave file that can be read";
		Spawner->Destroy();
		return false;
	}
	// With 3 variations, 3 passes and 4 is refused before anything is parsed.
	if (Variation > OutPlans.NumVariations)
	{
		OutError = "bad value '" + std::to_string(Variation) + "' for -variation: " + Path + " has " + std::to_string(OutPlans.NumVariations) + " variations";
		OutBadVariation = true;
		Spawner->Destroy();
		return false;
	}
	// Must come before the parse, which is handed only the path and not the variation.
	ScriptAccess::WriteMember<int32>(Spawner, u"variationToLoad", Variation);
	FScriptCall(Spawner, FName(u"ParseXMLWaveData")).Set<FString>(u"filePath", File).Invoke();
	FScriptCall(Spawner, FName(u"SetGameForNumPlayers")).Set<bool>(u"isMultiplayer", bMultiplayer).Invoke();
	// Read last because ToPlan copies values: later changes to the spawner's waves would not reach
	// the plans.
	for (AEnemyWave* Wave : FScriptCall(Spawner, FName(u"GetWavesArray")).Invoke().Result<TArray<AEnemyWave*>>())
	{
		// Null entries are skipped, so later waves move up a place.
		if (Wave) { OutPlans.Waves.push_back(ToPlan(Wave)); }
	}
	return true;
}
