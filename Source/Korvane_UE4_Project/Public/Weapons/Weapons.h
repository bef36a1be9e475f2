#pragma once

#include "CoreMinimal.h"
#include "Weapons.generated.h"

// The kinds of weapon, for content. The game's own code has no use for it.
UENUM(BlueprintType)
enum class EWeapons : uint8
{
	AssaultRifle,
	RocketLauncher,
	BurstRifle,
	Pistols,
	Grenades,
	Melee,
	NoWeapon,
};
