#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Weapons/Base_ProjectileData.h"
#include "Projectile_Base.generated.h"

// The base of content's projectiles: no components, only the tuning values
// content reads and changes. Flight, impact, damage and effects are all
// content. It stores what it is given (no clamping, nothing replicated), so
// each machine's instance keeps its own values.
UCLASS(config = Game)
class KORVANE_UE4_PROJECT_API AProjectile_Base : public AActor
{
	GENERATED_BODY()

public:
	AProjectile_Base();

	// The whole record, by copy, damageAmount included both ways.
	UFUNCTION(BlueprintPure, Category = "Projectile")
	FBase_ProjectileData GetProjectileData();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetProjectileData(FBase_ProjectileData newProjectileData);

	// The only way content reaches damageAmount.
	UFUNCTION(BlueprintPure, Category = "Projectile")
	float GetDamageAmount();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetDamageAmount(float newDamage);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	float GetDamageAOERadius();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetDamageAOERadius(float newRadius);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	float GetProjectileSpeed();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetProjectileSpeed(float newSpeed);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	bool GetWhetherProjectileDealsAOE();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetWhetherProjectileDealsAOEDamage(bool doesAOEDamage);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	bool GetWhetherAOEDamageRamps();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetWhetherAOEDamageRamps(bool doesRamp);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	UParticleSystem* GetImpactEffect();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetImpactEffect(UParticleSystem* impact);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	UParticleSystem* GetTravelEffect();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetTravelEffect(UParticleSystem* newTravelEffect);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	USoundBase* GetImpactSound();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetImpactSound(USoundBase* newImpactSound);

	UFUNCTION(BlueprintPure, Category = "Projectile")
	USoundBase* GetTravelSound();
	UFUNCTION(BlueprintCallable, Category = "Projectile")
	void SetTravelSound(USoundBase* newTravelSound);

private:
	// Reflected so the collector sees its assets; content reaches it only
	// through the accessors.
	UPROPERTY()
	FBase_ProjectileData ProjectileData;
};
