/*
 * Gives a firing-mode actor one record to store and hand out by copy. Every field is reflected, so
 * content can edit each value and the collector can follow the asset references of a record held
 * in a UPROPERTY.
 */
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Particles/ParticleSystem.h"
#include "Sound/SoundBase.h"
#include "Templates/SubclassOf.h"
#include "Base_FiringModeData.generated.h"

// A firing mode's tuning values: a weapon's without the name and with one
// muzzle flash for every team.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FBase_FiringModeData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float fireRate = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float energyConsumption = 5.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float energyCapacity = 20.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float damage = 10.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	int32 shotsPerBurst = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<AActor> projectile;

	// Copies of the record point to the same particle system; null until content names one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UParticleSystem* muzzleFlash = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USoundBase* soundFire = nullptr;
};
