#include "Waves/EnemyWaveSpawner.h"

#include "Engine/World.h"
#include "Math/Transform.h"
#include "Misc/CString.h"
#include "Waves/EnemyWave.h"

#include <algorithm>

namespace
{
// Whether the variation being read is the one to load: one state for the
// whole process, changed only by the VariationKey attributes of loads.
bool bInsideSelectedVariation = true;

TCHAR ToLowerAscii(TCHAR Character)
{
	return Character >= u'A' && Character <= u'Z' ? static_cast<TCHAR>(Character - u'A' + u'a') : Character;
}

bool RestIsNamed(const TCHAR* Text, const TCHAR* Name)
{
	for (; *Text && *Name; ++Text, ++Name)
	{
		if (ToLowerAscii(*Text) != ToLowerAscii(*Name)) { return false; }
	}
	return *Text == *Name;
}

// Whole names, ignoring the case of ASCII letters only. Every attribute is
// held against several names, and most differ in their first letter.
inline bool IsNamed(const TCHAR* Text, const TCHAR* Name)
{
	return ToLowerAscii(*Text) == ToLowerAscii(*Name) && RestIsNamed(Text, Name);
}

// Only "true" in any case of letters is true; every other text is false.
bool ReadFlag(const TCHAR* Value)
{
	return IsNamed(Value, u"true");
}

// Mini-wave delays are whole seconds, cut toward zero; a value beyond the
// int32 range keeps the nearest end of it.
float ReadWholeSeconds(const TCHAR* Value)
{
	const double Seconds = std::clamp<double>(FCString::Atof(Value), -2147483648.0, 2147483647.0);
	return static_cast<float>(static_cast<int32>(Seconds));
}

// Splits a count text such as 5/8 at every "/", empty parts dropped, into
// CountTexts; the count is part 0 (0 when there is no part).
void ReadCountText(const TCHAR* Value, TArray<FString>& CountTexts, int32& Count)
{
	FString(Value).ParseIntoArray(CountTexts, u"/", true);
	Count = CountTexts.IsEmpty() ? 0 : FCString::Atoi(*CountTexts[0]);
}
}

bool AEnemyWaveSpawner::OnXmlDeclaration(const TCHAR* DeclarationData, int32 XmlFileLineNumber)
{
	return true;
}

bool AEnemyWaveSpawner::OnXmlComment(const TCHAR* Comment)
{
	return true;
}

bool AEnemyWaveSpawner::OnXmlElement(const TCHAR* ElementName, const TCHAR* ElementData, int32 XmlFileLineNumber)
{
	if (bCountVariationsOnly)
	{
		if (IsNamed(ElementName, u"WaveVariation")) { ++numVariations; }
		return true;
	}
	// Both rules hold whatever the selection: a wave of another variation is
	// made too, and stays current, unlisted, until the next Wave element.
	if (IsNamed(ElementName, u"Wave"))
	{
		SpawnCurrentWave();
	}
	else if (IsNamed(ElementName, u"MiniWave"))
	{
		WorkingMiniWave = FEnemyMiniWave();
	}
	return true;
}

void AEnemyWaveSpawner::SpawnCurrentWave()
{
	UWorld* World = GetWorld();
	CurrentWave = World ? World->SpawnActor<AEnemyWave>(AEnemyWave::StaticClass(), FTransform::Identity) : nullptr;
}

bool AEnemyWaveSpawner::OnXmlAttribute(const TCHAR* AttributeName, const TCHAR* AttributeValue)
{
	if (bCountVariationsOnly) { return true; }
	if (IsNamed(AttributeName, u"VariationKey"))
	{
		bInsideSelectedVariation = FCString::Atoi(AttributeValue) == variationToLoad;
		return true;
	}
	if (bInsideSelectedVariation)
	{
		ApplyWaveAttribute(AttributeName, AttributeValue);
	}
	return true;
}

void AEnemyWaveSpawner::ApplyWaveAttribute(const TCHAR* AttributeName, const TCHAR* AttributeValue)
{
	FEnemyMiniWave& MiniWave = WorkingMiniWave;
	if (IsNamed(AttributeName, u"DelayBeforeSpawningThisWave"))
	{
		if (AEnemyWave* Wave = CurrentWave.Get()) { Wave->DelayBeforeSpawningThisWave = FCString::Atof(AttributeValue); }
	}
	else if (IsNamed(AttributeName, u"bSpawnNextWaveWhenAllEnemiesDead"))
	{
		if (AEnemyWave* Wave = CurrentWave.Get()) { Wave->bSpawnNextWaveWhenAllEnemiesDead = ReadFlag(AttributeValue); }
	}
	else if (IsNamed(AttributeName, u"TargetPriority")) { MiniWave.TargetPriority = AttributeValue; }
	else if (IsNamed(AttributeName, u"SpawnLocation")) { MiniWave.SpawnLocation = AttributeValue; }
	else if (IsNamed(AttributeName, u"DelayBeforeSpawningThisMiniWave"))
	{
		MiniWave.DelayBeforeSpawningThisMiniWave = ReadWholeSeconds(AttributeValue);
	}
	else if (IsNamed(AttributeName, u"NumberOfGruntsToSpawn"))
	{
		ReadCountText(AttributeValue, MiniWave.GruntCountTexts, MiniWave.NumberOfGruntsToSpawn);
	}
	else if (IsNamed(AttributeName, u"NumberOfDronesToSpawn"))
	{
		ReadCountText(AttributeValue, MiniWave.DroneCountTexts, MiniWave.NumberOfDronesToSpawn);
	}
	else if (IsNamed(AttributeName, u"NumberOfTanksToSpawn"))
	{
		ReadCountText(AttributeValue, MiniWave.TankCountTexts, MiniWave.NumberOfTanksToSpawn);
	}
	else if (IsNamed(AttributeName, u"NumberOfMechsToSpawn"))
	{
		ReadCountText(AttributeValue, MiniWave.MechCountTexts, MiniWave.NumberOfMechsToSpawn);
	}
}

bool AEnemyWaveSpawner::OnXmlElementClose(const TCHAR* ElementName)
{
	if (bCountVariationsOnly || !bInsideSelectedVariation) { return true; }
	if (IsNamed(ElementName, u"Wave"))
	{
		if (AEnemyWave* Wave = CurrentWave.Get()) { Waves.Add(Wave); }
		CurrentWave.Reset();
	}
	else if (IsNamed(ElementName, u"MiniWave"))
	{
		if (AEnemyWave* Wave = CurrentWave.Get()) { Wave->MiniWaves.Add(WorkingMiniWave); }
	}
	return true;
}
