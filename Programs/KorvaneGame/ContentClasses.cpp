#include "ContentClasses.h"

#include "MatchContent.h"
#include "ScriptAccess.h"

#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "Online/TarnelGameMode_Base.h"
#include "Online/TarnelGameState.h"
#include "Online/TarnelPlayerState.h"
#include "TarnelPlayerStart.h"

namespace
{
// The classes the project's configuration names for the game mode; the
// game's own where this build has them.
void SetGameModeDefaults(UClass* GameModeClass)
{
	AGameModeBase* Defaults = Cast<AGameModeBase>(GameModeClass->GetDefaultObject());
	Defaults->GameStateClass = ATarnelGameState::StaticClass();
	Defaults->PlayerStateClass = ATarnelPlayerState::StaticClass();
	UClass* Controller = ScriptAccess::FindClass(FString(u"TarnelPlayerController"));
	Defaults->PlayerControllerClass = Controller ? Controller : APlayerController::StaticClass();
	UClass* Pawn = ScriptAccess::FindClass(FString(u"TarnelCharacter"));
	Defaults->DefaultPawnClass = Pawn ? Pawn : ACharacter::StaticClass();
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

UClass* MakeFromNative(const TCHAR* NativeName, const TCHAR* ScriptName)
{
	UClass* Native = ScriptAccess::FindClass(FString(NativeName));
	return Native ? NewScriptClass(Native, ScriptName) : nullptr;
}
}

const FContentClasses& FContentClasses::Get()
{
	static const FContentClasses Classes = [] {
		FContentClasses Made;
		Made.GameMode = MakeGameMode();
		Made.PlayerStart = MakePlayerStart();
		Made.Weapon = MakeFromNative(u"TarnelWeapon", u"BP_AssaultRifle_C");
		Made.FiringMode = MakeFromNative(u"FiringMode_Base", u"BP_RocketMode_C");
		Made.Projectile = MakeFromNative(u"Projectile_Base", u"BP_Rocket_C");
		return Made;
	}();
	return Classes;
}
