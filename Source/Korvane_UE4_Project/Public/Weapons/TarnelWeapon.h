#pragma once

#include "Components/SkeletalMeshComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Weapons/Base_WeaponData.h"
#include "TarnelWeapon.generated.h"

// A weapon for content: a gun mesh and the tuning values content reads and
// changes. Firing, energy, damage and effects are all content; the weapon
// only stores what it is given (no clamping, nothing replicated), so each
// machine's instance keeps its own values.
UCLASS(config = Game)
class KORVANE_UE4_PROJECT_API ATarnelWeapon : public AActor
{
	GENERATED_BODY()

public:
	ATarnelWeapon();

	// The weapon's root; content gives it a mesh.
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadWrite, Instanced, Category = "Weapon")
	USkeletalMeshComponent* GunMesh = nullptr;

	// The whole record, by copy. The two firing flags are not part of it.
	UFUNCTION(BlueprintPure, Category = "Weapon")
	FBase_WeaponData GetGunData();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetGunData(FBase_WeaponData newGunData);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	FString GetGunName();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetGunName(FString newName);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	float GetFireRate();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetFireRate(float newFireRate);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	float GetEnergyConsumption();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetEnergyConsumptionRate(float newEnergyConsumption);

	// The energy capacity.
	UFUNCTION(BlueprintPure, Category = "Weapon")
	float GetEnergyMaximum();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetEnergyMaximumCapacity(float newMaxCap);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	float GetDamage();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetNewDamageValue(float newDamageNum);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	int32 GetShotsPerBurst();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetHowManyShotsPerBurst(int32 numShots);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	TSubclassOf<AActor> GetProjectileType();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetProjectileType(TSubclassOf<AActor> newProjectile);

	// Team 0 has the blue flash; every other team number, negative ones
	// and the unassigned team included, has the orange one.
	UFUNCTION(BlueprintPure, Category = "Weapon")
	UParticleSystem* GetMuzzleFlashByTeam(int32 TeamNumber);
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetMuzzleFlashForTeam(int32 TeamNumber, UParticleSystem* newFlash);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	USoundBase* GetFiringSound();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetFiringSound(USoundBase* newSound);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	bool GetIfFullyAutomatic();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetIfFullyAutomatic(bool isAuto);

	UFUNCTION(BlueprintPure, Category = "Weapon")
	bool GetIfGunHasBurstFire();
	UFUNCTION(BlueprintCallable, Category = "Weapon")
	void SetIfGunHasBurstFire(bool hasBurst);

protected:
	void BeginPlay() override;

private:
	// The field of the team's muzzle flash.
	UParticleSystem*& MuzzleFlashOfTeam(int32 TeamNumber);

	// Reflected so the collector sees its assets; content reaches it only
	// through the accessors.
	UPROPERTY()
	FBase_WeaponData GunData;

	bool bFullyAutomatic = false;
	bool bHasBurstFire = false;
};
