/*
 * Gives a weapon actor its mesh and keeps its stats in one record, GunData. The record can be
 * replaced whole or changed field by field. The automatic and burst flags are members of the
 * weapon itself, so SetGunData leaves them as they were. Muzzle flashes are stored per team, and
 * one helper picks the field for both reading and writing.
 */
#include "Weapons/TarnelWeapon.h"

ATarnelWeapon::ATarnelWeapon()
{
	// Default subobjects can be created only during construction, so this cannot move to
	// BeginPlay.
	GunMesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("GunMesh"));
	// As the root, the mesh carries the actor's transform: moving the weapon moves the mesh.
	SetRootComponent(GunMesh);
}

void ATarnelWeapon::BeginPlay()
{
	Super::BeginPlay();
}

FBase_WeaponData ATarnelWeapon::GetGunData() { return GunData; }
// Also replaces the name and both teams' muzzle flashes, as they are part of the record.
void ATarnelWeapon::SetGunData(FBase_WeaponData newGunData) { GunData = newGunData; }

FString ATarnelWeapon::GetGunName() { return GunData.Name; }
void ATarnelWeapon::SetGunName(FString newName) { GunData.Name = newName; }

float ATarnelWeapon::GetFireRate() { return GunData.fireRate; }
void ATarnelWeapon::SetFireRate(float newFireRate) { GunData.fireRate = newFireRate; }

float ATarnelWeapon::GetEnergyConsumption() { return GunData.energyConsumption; }
void ATarnelWeapon::SetEnergyConsumptionRate(float newEnergyConsumption) { GunData.energyConsumption = newEnergyConsumption; }

float ATarnelWeapon::GetEnergyMaximum() { return GunData.energyCapacity; }
void ATarnelWeapon::SetEnergyMaximumCapacity(float newMaxCap) { GunData.energyCapacity = newMaxCap; }

float ATarnelWeapon::GetDamage() { return GunData.damage; }
void ATarnelWeapon::SetNewDamageValue(float newDamageNum) { GunData.damage = newDamageNum; }

int32 ATarnelWeapon::GetShotsPerBurst() { return GunData.shotsPerBurst; }
void ATarnelWeapon::SetHowManyShotsPerBurst(int32 numShots) { GunData.shotsPerBurst = numShots; }

TSubclassOf<AActor> ATarnelWeapon::GetProjectileType() { return GunData.projectile; }
void ATarnelWeapon::SetProjectileType(TSubclassOf<AActor> newProjectile) { GunData.projectile = newProjectile; }

// Returns a reference into GunData, which lets the setter assign through it; it must not be kept
// beyond the weapon's life.
UParticleSystem*& ATarnelWeapon::MuzzleFlashOfTeam(int32 TeamNumber)
{
	// Only 0 selects blue; every other number, such as 1, 2 or -1, selects orange.
	return TeamNumber == 0 ? GunData.blueTeam_MuzzleFlash : GunData.orangeTeam_MuzzleFlash;
}

UParticleSystem* ATarnelWeapon::GetMuzzleFlashByTeam(int32 TeamNumber) { return MuzzleFlashOfTeam(TeamNumber); }
void ATarnelWeapon::SetMuzzleFlashForTeam(int32 TeamNumber, UParticleSystem* newFlash) { MuzzleFlashOfTeam(TeamNumber) = newFlash; }

USoundBase* ATarnelWeapon::GetFiringSound() { return GunData.soundFire; }
void ATarnelWeapon::SetFiringSound(USoundBase* newSound) { GunData.soundFire = newSound; }

bool ATarnelWeapon::GetIfFullyAutomatic() { return bFullyAutomatic; }
// Does not clear bHasBurstFire, so both flags can be true at once.
void ATarnelWeapon::SetIfFullyAutomatic(bool isAuto) { bFullyAutomatic = isAuto; }

bool ATarnelWeapon::GetIfGunHasBurstFire() { return bHasBurstFire; }
// Leaves GunData.shotsPerBurst alone; the burst length is set separately.
void ATarnelWeapon::SetIfGunHasBurstFire(bool hasBurst) { bHasBurstFire = hasBurst; }
