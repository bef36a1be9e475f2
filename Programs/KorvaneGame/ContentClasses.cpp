/*
 * Builds the script classes that content puts on top of the game's native ones and ties their
 * events to the match. The first call of Get makes them all; the game mode class also gets its
 * default classes and two events, and the player start class one event. When an event fires, its
 * lambda asks for the current match at that moment and does nothing if there is none, so no lambda
 * holds on to a match.
 */
#include "ContentClasses.h"

#include "MatchContent.h"
#include "ScriptAccess.h"

#include "GameFramework/GameModeBase.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelGameState.h"
#include "Online/TarnelPlayerState.h"
#include "Player/TarnelCharacter.h"
#include "Player/TarnelPlayerController.h"
#include "TarnelPlayerStart.h"
#include "Weapons/FiringMode_Base.h"
#include "Weapons/Projectile_Base.h"
#include "Weapons/TarnelWeapon.h"

namespace
{
// The classes the project's configuration names for the game mode.
void SetGameModeDefaults(UClass* GameModeClass)
{
	// The values go into the class default object, from which new instances are set up, so this
	// must run before a game mode is spawned. GameModeClass has to derive from AGameModeBase, or
	// Cast gives null.
	AGameModeBase* Defaults = Cast<AGameModeBase>(GameModeClass->GetDefaultObject());
	Defaults->GameStateClass = ATarnelGameState::StaticClass();
	Defaults->PlayerStateClass = ATarnelPlayerState::StaticClass();
	Defaults->PlayerControllerClass = ATarnelPlayerController::StaticClass();
	Defaults->DefaultPawnClass = ATarnelCharacter::StaticClass();
}

UClass* MakeGameMode()
{
	UClass* Class = NewScriptClass(ATarnelGameMode::StaticClass(), u"BP_ArenaGameMode_C");
	SetGameModeDefaults(Class);
	SetScriptEvent(Class, FName(u"K2_PostLogin"), [](UObject*, FScriptParams& Params) {
		if (FMatchContent* Match = FMatchContent::Get()) { Match->OnPostLogin(Params.Get<APlayerController*>(u"NewPlayer")); }
	});
	SetScriptEvent(Class, FName(u"ReceiveTick"), [](UObject* Self, FScriptParams& Params) {
		if (FMatchContent* Match = FMatchContent::Get()) { Match->OnServerTick(Cast<AActor>(Self), Params.Get<float>(u"DeltaSeconds")); }
	});
	return Class;
}

UClass* MakePlayerStart()
{
	UClass* Class = NewScriptClass(ATarnelPlayerStart::StaticClass(), u"BP_ArenaPlayerStart_C");
	SetScriptEvent(Class, FName(u"K2_StartResetTimer"), [](UObject* Self, FScriptParams&) {
		if (FMatchContent* Match = FMatchContent::Get()) { Match->OnStartTaken(Cast<AActor>(Self)); }
	});
	return Class;
}

}

const FContentClasses& FContentClasses::Get()
{
	// A local static is initialized once, even if threads arrive together, and the lambda fills
	// every pointer before the const object can be seen.
	static const FContentClasses Classes = [] {
		FContentClasses Made;
		Made.GameMode = MakeGameMode();
		Made.PlayerStart = MakePlayerStart();
		Made.Weapon = NewScriptClass(ATarnelWeapon::StaticClass(), u"BP_AssaultRifle_C");
		Made.FiringMode = NewScriptClass(AFiringMode_Base::StaticClass(), u"BP_RocketMode_C");
		Made.Projectile = NewScriptClass(AProjectile_Base::StaticClass(), u"BP_Rocket_C");
		return Made;
	}();
	return Classes;
}
