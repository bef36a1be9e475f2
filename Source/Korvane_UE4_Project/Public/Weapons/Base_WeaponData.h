#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Particles/ParticleSystem.h"
#include "Sound/SoundBase.h"
#include "Templates/SubclassOf.h"
#include "Base_WeaponData.generated.h"

// A weapon's tuning values. Content gives the numbers their meaning and
// units; copies share the referenced class and assets.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FBase_WeaponData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	FString Name = TEXT("Gun");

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

	// The actor class content spawns as the weapon's projectile.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TSubclassOf<AActor> projectile;

	// Shown for team 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UParticleSystem* blueTeam_MuzzleFlash = nullptr;

	// Shown for every other team number, the unassigned one included.
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UParticleSystem* orangeTeam_MuzzleFlash = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USoundBase* soundFire = nullptr;
};
