#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "IFastXmlListener.h"
#include "UObject/WeakObjectPtr.h"
#include "Waves/EnemyMiniWave.h"
#include "EnemyWaveSpawner.generated.h"

class AEnemyWave;

// Reads enemy wave files for content. A file holds several variations of a
// match (WaveVariation elements, each with its VariationKey), each a
// sequence of Wave elements holding MiniWave elements. Content counts the
// variations, picks one by key (variationToLoad), loads it, picks the
// player mode and reads the waves. Names in the file are compared ignoring
// the case of ASCII letters, wherever the element stands.
//
// Which variation is selected is one state for the whole process, shared
// by every spawner: it starts selected, and only the VariationKey
// attributes met while loading change it. So a file without keys is loaded
// whole as the process's first load, and after a load that ended on
// another variation's key it lists nothing.
UCLASS(config = Game)
class KORVANE_UE4_PROJECT_API AEnemyWaveSpawner : public AActor, public IFastXmlListener
{
	GENERATED_BODY()

public:
	AEnemyWaveSpawner();
	// Forgets the listed waves, which stay in the world, and destroys the
	// wave still being read, which nothing else knows of.
	~AEnemyWaveSpawner() override;

	// Counts the file's WaveVariation elements into numVariations (also
	// those before a fault when the file turns out bad). Makes no wave and
	// changes nothing else. False when the file is missing, empty or not
	// well formed.
	UFUNCTION(BlueprintCallable, Category = "Waves")
	bool FindNumWaveVariationsInXML(const FString filePath);

	// Appends the waves of the variation keyed variationToLoad to the list,
	// with the single-player counts; a second load appends them again. Every
	// Wave element of the file makes a wave actor in this spawner's world,
	// listed or not. False when the file is missing, empty or not well
	// formed; what was loaded before the fault stays.
	UFUNCTION(BlueprintCallable, Category = "Waves")
	bool ParseXMLWaveData(const FString filePath);

	// Sets the counts of every listed wave's mini waves from their count
	// texts: part 1 for several players, part 0 for one. A part the text
	// does not have counts 0.
	UFUNCTION(BlueprintCallable, Category = "Waves")
	void SetGameForNumPlayers(bool isMultiplayer);

	// The game's folder, taken when the spawner was made, ending in "/".
	UFUNCTION(BlueprintPure, Category = "Waves")
	FString GetGameDirectory();

	// A copy of the listed waves, in file order, without those that content
	// or the end of the world has destroyed since.
	UFUNCTION(BlueprintPure, Category = "Waves")
	TArray<AEnemyWave*> GetWavesArray();

	// What the parser reports. They always answer true: a file is read to
	// its end or its first fault.
	bool OnXmlDeclaration(const TCHAR* DeclarationData, int32 XmlFileLineNumber) override;
	bool OnXmlElement(const TCHAR* ElementName, const TCHAR* ElementData, int32 XmlFileLineNumber) override;
	bool OnXmlAttribute(const TCHAR* AttributeName, const TCHAR* AttributeValue) override;
	bool OnXmlElementClose(const TCHAR* ElementName) override;
	bool OnXmlComment(const TCHAR* Comment) override;

protected:
	// The reads of one attribute of the selected variation.
	void ApplyWaveAttribute(const TCHAR* AttributeName, const TCHAR* AttributeValue);
	void SpawnCurrentWave();
	bool ParseFile(const FString& FilePath);

	// Neither keeps its waves alive: a wave destroyed by content or by the
	// end of its world drops out of both.
	TArray<TWeakObjectPtr<AEnemyWave>> Waves;
	TWeakObjectPtr<AEnemyWave> CurrentWave;
	FEnemyMiniWave WorkingMiniWave;
	FString GameDirectory;

public:
	UPROPERTY(BlueprintReadOnly, Category = "Waves")
	int32 numVariations = 0;

	UPROPERTY(BlueprintReadWrite, Category = "Waves")
	int32 variationToLoad = 1;

protected:
	bool bCountVariationsOnly = false;
};
