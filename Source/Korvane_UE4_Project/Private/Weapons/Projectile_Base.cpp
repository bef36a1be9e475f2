/*
 * Keeps a projectile's damage, speed, area and effect settings in one record, ProjectileData. The
 * record can be swapped whole or changed field by field, and both ways write to the same place.
 * The setters only store values: they move nothing, play nothing and do not adjust one field to
 * suit another.
 */
#include "Weapons/Projectile_Base.h"

AProjectile_Base::AProjectile_Base() = default;

// Returns a copy; the projectile keeps its own values until SetProjectileData is called.
FBase_ProjectileData AProjectile_Base::GetProjectileData() { return ProjectileData; }
void AProjectile_Base::SetProjectileData(FBase_ProjectileData newProjectileData) { ProjectileData = newProjectileData; }

float AProjectile_Base::GetDamageAmount() { return ProjectileData.damageAmount; }
void AProjectile_Base::SetDamageAmount(float newDamage) { ProjectileData.damageAmount = newDamage; }

float AProjectile_Base::GetDamageAOERadius() { return ProjectileData.damageRadiusAOE; }
// Does not touch the area-damage flag: a radius of 300 can be stored while bDealsDamageAOE is
// still false.
void AProjectile_Base::SetDamageAOERadius(float newRadius) { ProjectileData.damageRadiusAOE = newRadius; }

float AProjectile_Base::GetProjectileSpeed() { return ProjectileData.projectileSpeed; }
// Changes the record alone; the actor's current velocity is not updated here.
void AProjectile_Base::SetProjectileSpeed(float newSpeed) { ProjectileData.projectileSpeed = newSpeed; }

bool AProjectile_Base::GetWhetherProjectileDealsAOE() { return ProjectileData.bDealsDamageAOE; }
void AProjectile_Base::SetWhetherProjectileDealsAOEDamage(bool doesAOEDamage) { ProjectileData.bDealsDamageAOE = doesAOEDamage; }

bool AProjectile_Base::GetWhetherAOEDamageRamps() { return ProjectileData.bDamageRampAOE; }
// Independent of the area-damage flag, so turning ramping on does not turn area damage on.
void AProjectile_Base::SetWhetherAOEDamageRamps(bool doesRamp) { ProjectileData.bDamageRampAOE = doesRamp; }

UParticleSystem* AProjectile_Base::GetImpactEffect() { return ProjectileData.impactEffect; }
void AProjectile_Base::SetImpactEffect(UParticleSystem* impact) { ProjectileData.impactEffect = impact; }

UParticleSystem* AProjectile_Base::GetTravelEffect() { return ProjectileData.travelEffect; }
void AProjectile_Base::SetTravelEffect(UParticleSystem* newTravelEffect) { ProjectileData.travelEffect = newTravelEffect; }

USoundBase* AProjectile_Base::GetImpactSound() { return ProjectileData.impactSound; }
void AProjectile_Base::SetImpactSound(USoundBase* newImpactSound) { ProjectileData.impactSound = newImpactSound; }

USoundBase* AProjectile_Base::GetTravelSound() { return ProjectileData.travelSound; }
void AProjectile_Base::SetTravelSound(USoundBase* newTravelSound) { ProjectileData.travelSound = newTravelSound; }
