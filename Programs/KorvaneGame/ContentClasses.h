#pragma once

#include "CoreMinimal.h"

class UClass;

// Content's script classes: made once per process from the game's native
// classes, with the events content implements. Each event hands over to the
// match being played (FMatchContent).
struct FContentClasses
{
	UClass* GameMode = nullptr;
	UClass* PlayerStart = nullptr;
	UClass* Weapon = nullptr;
	UClass* FiringMode = nullptr;
	UClass* Projectile = nullptr;

	static const FContentClasses& Get();
};
