#include "Player/TarnelCharacter.h"

void ATarnelCharacter::ProcessDamage(float totalDamage, AController* attackInstigator, bool isPointDamage)
{
}

void ATarnelCharacter::ApplyDamageMulticast_Implementation(float totalDamage)
{
}

void ATarnelCharacter::HealthRegenMulticast_Implementation()
{
}

void ATarnelCharacter::ServerHealthRegen_Implementation()
{
}

bool ATarnelCharacter::ServerHealthRegen_Validate()
{
	return true;
}

float ATarnelCharacter::GetHealth()
{
	return Health;
}

void ATarnelCharacter::SetHealth(float val)
{
	Health = val;
}

bool ATarnelCharacter::GetWhetherPlayerCanTakeDamage()
{
	return bPlayerCanTakeDamage;
}

void ATarnelCharacter::SetWhetherPlayerCanTakeDamage(bool takesDamage)
{
	bPlayerCanTakeDamage = takesDamage;
}

void ATarnelCharacter::KillPlayer()
{
}

void ATarnelCharacter::OnRespawnTimer()
{
}

void ATarnelCharacter::RegenerateHealth()
{
}

void ATarnelCharacter::OnRegenTimer()
{
}
