#include "Player/TarnelCharacter.h"

#include "Components/CapsuleComponent.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelPlayerState.h"
#include "Player/TarnelPlayerController.h"

namespace
{
// Content marks a pawn that must not be hurt with exactly this health.
constexpr float ImmuneHealth = -1.f;
// Health regenerates only below this, whatever MaxHealth is.
constexpr float RegenHealthCeiling = 50.f;
constexpr float RegenStepSeconds = 0.5f;
}

void ATarnelCharacter::ProcessDamage(float totalDamage, AController* attackInstigator, bool isPointDamage)
{
	AController* OwnController = GetController();
	if (!OwnController)
	{
		return;
	}
	// A player's own shots never hurt it; its own blasts do.
	if (isPointDamage && attackInstigator == OwnController)
	{
		return;
	}
	if (HasAuthority())
	{
		ApplyDamageMulticast(totalDamage);
		return;
	}
	ApplyDamageMulticast_Implementation(totalDamage);
}

void ATarnelCharacter::ApplyDamageMulticast_Implementation(float totalDamage)
{
	if (Health == ImmuneHealth)
	{
		return;
	}
	bCanRegenHealth = false;
	// No bounds: a negative amount heals, past MaxHealth too.
	Health -= totalDamage;
	if (Health > 0.f || bDeathTriggered)
	{
		return;
	}
	KillPlayer();
}

void ATarnelCharacter::KillPlayer()
{
	// Other pawns pass through the dead one, on every machine that sees it die.
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
	}
	if (!HasAuthority())
	{
		return;
	}
	bDeathTriggered = true;
	ATarnelPlayerState* OwnState = Cast<ATarnelPlayerState>(PlayerState);
	if (IsValid(OwnState))
	{
		++OwnState->NumDeaths;
	}
	const UWorld* World = GetWorld();
	if ((!World || !World->GetAuthGameMode()) && GEngine)
	{
		GEngine->AddOnScreenDebugMessage(-1, 5.f, FColor::Red, FString(u"Could not get Game Mode. Respawn failed..."));
	}
	// A period of 0 or less starts nothing: the pawn then stays dead.
	GetWorldTimerManager().SetTimer(RespawnTimerHandle, this, &ATarnelCharacter::OnRespawnTimer, PlayerRespawnTime, true);
}

void ATarnelCharacter::OnRespawnTimer()
{
	if (!respawnPlayer)
	{
		return;
	}
	// Stopping also unsets the handle.
	GetWorldTimerManager().ClearTimer(RespawnTimerHandle);
	const UWorld* World = GetWorld();
	ATarnelGameMode* GameMode = World ? World->GetAuthGameMode<ATarnelGameMode>() : nullptr;
	if (!GameMode)
	{
		return;
	}
	// The game mode destroys this pawn when it respawns the player.
	GameMode->RespawnPlayerAtNewSpawnPoint(Cast<ATarnelPlayerController>(GetController()));
}

void ATarnelCharacter::ServerHealthRegen_Implementation()
{
	HealthRegenMulticast();
}

bool ATarnelCharacter::ServerHealthRegen_Validate()
{
	return true;
}

void ATarnelCharacter::HealthRegenMulticast_Implementation()
{
	RegenerateHealth();
}

void ATarnelCharacter::RegenerateHealth()
{
	bCanRegenHealth = Health < RegenHealthCeiling;
	if (!bCanRegenHealth)
	{
		return;
	}
	FTimerManager& Timers = GetWorldTimerManager();
	Timers.ClearTimer(RegenDelayTimerHandle);
	// A dead pawn does not regenerate.
	if (Health <= 0.f)
	{
		return;
	}
	Health += RegenAmount;
	Timers.SetTimer(RegenTimerHandle, this, &ATarnelCharacter::OnRegenTimer, RegenStepSeconds, false);
}

void ATarnelCharacter::OnRegenTimer()
{
	GetWorldTimerManager().ClearTimer(RegenTimerHandle);
	// From a client that does not own the pawn the engine drops it.
	ServerHealthRegen();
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
