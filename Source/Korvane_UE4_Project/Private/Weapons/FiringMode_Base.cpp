/*
 * Wraps one firing-mode record, ModeData, in an actor. SetModeData replaces the whole record,
 * while the other setters change a single field of it in place. Getters read the same record, so
 * they show whichever write came last. Values are stored as given, with no range checks.
 */
#include "Weapons/FiringMode_Base.h"

AFiringMode_Base::AFiringMode_Base() = default;

// Returns a copy, so a change to it takes effect only once it is passed back through SetModeData.
FBase_FiringModeData AFiringMode_Base::GetModeData() { return ModeData; }
// Overwrites every field, including those set one by one before; call it first when combining both
// ways.
void AFiringMode_Base::SetModeData(FBase_FiringModeData newModeData) { ModeData = newModeData; }

float AFiringMode_Base::GetFireRate() { return ModeData.fireRate; }
void AFiringMode_Base::SetFirRate(float newFireRate) { ModeData.fireRate = newFireRate; }

float AFiringMode_Base::GetEnergyConsumption() { return ModeData.energyConsumption; }
void AFiringMode_Base::SetEnergyConsumptionRate(float newEnergyConsumption) { ModeData.energyConsumption = newEnergyConsumption; }

float AFiringMode_Base::GetEnergyMaximum() { return ModeData.energyCapacity; }
void AFiringMode_Base::SetEnergyMaximumCapacity(float newMaxCap) { ModeData.energyCapacity = newMaxCap; }

float AFiringMode_Base::GetDamage() { return ModeData.damage; }
void AFiringMode_Base::SetNewDamageValue(float newDamageNum) { ModeData.damage = newDamageNum; }

int32 AFiringMode_Base::GetShotsPerBurst() { return ModeData.shotsPerBurst; }
// Zero and negative counts are stored too, so code that loops over the burst must allow for them.
void AFiringMode_Base::SetHowManyShotsPerBurst(int32 numShots) { ModeData.shotsPerBurst = numShots; }

TSubclassOf<AActor> AFiringMode_Base::GetProjectileType() { return ModeData.projectile; }
void AFiringMode_Base::SetProjectileType(TSubclassOf<AActor> newProjectile) { ModeData.projectile = newProjectile; }

UParticleSystem* AFiringMode_Base::GetMuzzleFlash() { return ModeData.muzzleFlash; }
void AFiringMode_Base::SetMuzzleFlash(UParticleSystem* newFlash) { ModeData.muzzleFlash = newFlash; }

USoundBase* AFiringMode_Base::GetFiringSound() { return ModeData.soundFire; }
void AFiringMode_Base::SetFiringSound(USoundBase* newSound) { ModeData.soundFire = newSound; }
