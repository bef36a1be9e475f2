#pragma once

#include "EngineLoop.h"
#include "EngineTestTypes.h"
#include "Engine/World.h"
#include "GameFramework/PlayerStart.h"

// The test game mode on a map with one player start, "StartA".
inline FWorldLaunchSettings TestMatchSettings()
{
	FWorldLaunchSettings Settings;
	Settings.GameModeClass = ATestGameMode::StaticClass();
	Settings.LoadMap = [](UWorld& World) {
		FActorSpawnParameters SpawnInfo;
		SpawnInfo.Name = FName(u"StartA");
		World.SpawnActor<APlayerStart>(APlayerStart::StaticClass(), FVector(0.f, 0.f, 100.f), FRotator(0.f, 0.f, 0.f), SpawnInfo);
	};
	return Settings;
}
