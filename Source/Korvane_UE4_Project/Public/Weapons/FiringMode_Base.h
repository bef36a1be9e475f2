#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Weapons/Base_FiringModeData.h"
#include "FiringMode_Base.generated.h"

// A firing mode for content: no components, only the tuning values content
// reads and changes. It stores what it is given (no clamping, nothing
// replicated), so each machine's instance keeps its own values.
UCLASS(config = Game)
class KORVANE_UE4_PROJECT_API AFiringMode_Base : public AActor
{
	GENERATED_BODY()

public:
	AFiringMode_Base();

	// The whole record, by copy.
	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	FBase_FiringModeData GetModeData();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetModeData(FBase_FiringModeData newModeData);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	float GetFireRate();
	// Content binds this name as it stands.
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetFirRate(float newFireRate);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	float GetEnergyConsumption();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetEnergyConsumptionRate(float newEnergyConsumption);

	// The energy capacity.
	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	float GetEnergyMaximum();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetEnergyMaximumCapacity(float newMaxCap);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	float GetDamage();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetNewDamageValue(float newDamageNum);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	int32 GetShotsPerBurst();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetHowManyShotsPerBurst(int32 numShots);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	TSubclassOf<AActor> GetProjectileType();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetProjectileType(TSubclassOf<AActor> newProjectile);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	UParticleSystem* GetMuzzleFlash();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetMuzzleFlash(UParticleSystem* newFlash);

	UFUNCTION(BlueprintPure, Category = "Firing Mode")
	USoundBase* GetFiringSound();
	UFUNCTION(BlueprintCallable, Category = "Firing Mode")
	void SetFiringSound(USoundBase* newSound);

private:
	// Reflected so the collector sees its assets; content reaches it only
	// through the accessors.
	UPROPERTY()
	FBase_FiringModeData ModeData;
};
