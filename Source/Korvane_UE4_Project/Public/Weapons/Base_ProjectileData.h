#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystem.h"
#include "Sound/SoundBase.h"
#include "Base_ProjectileData.generated.h"

// A projectile's tuning values. Content gives the numbers their meaning and
// units; copies share the referenced assets.
USTRUCT(BlueprintType)
struct KORVANE_UE4_PROJECT_API FBase_ProjectileData
{
	GENERATED_BODY()

	// Outside the reflection: assets and saved defaults never hold it and
	// content reaches it only through the projectile's accessors. A native
	// copy of the record carries it; a record content builds from its
	// reflected fields starts it at 0.
	float damageAmount = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float damageRadiusAOE = 20.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	float projectileSpeed = 100.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDealsDamageAOE = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	bool bDamageRampAOE = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UParticleSystem* impactEffect = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	UParticleSystem* travelEffect = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USoundBase* impactSound = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	USoundBase* travelSound = nullptr;
};
