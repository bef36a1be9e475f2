/*
 * Compares a table of function names and kinds with the reflection data of the pawn's class.
 * Script and network calls look functions up by name, so a lost function, a changed name or a
 * changed call kind shows here. The engine is initialised first, and both sides are then masked to
 * the flags under test.
 */
#include "Player/TarnelCharacter.h"

#include "EngineLoop.h"
#include "UObject/Class.h"
#include "UObject/Function.h"

#include <gtest/gtest.h>

namespace
{
const uint32 Callable = FUNC_BlueprintCallable;
const uint32 Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
const uint32 ScriptEvent = FUNC_Event | FUNC_BlueprintEvent;
const uint32 ServerCall = FUNC_Net | FUNC_NetServer | FUNC_NetReliable | FUNC_NetValidate;
const uint32 Multicast = FUNC_Net | FUNC_NetMulticast | FUNC_NetReliable;
// The flags that make a function's kind; the rest are the glue's own.
const uint32 KindFlags = FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_BlueprintEvent | FUNC_Net | FUNC_NetServer
	| FUNC_NetMulticast | FUNC_NetReliable | FUNC_NetValidate | FUNC_Protected;

struct FFunctionKind
{
	const char16_t* Name;
	uint32 Kind;
};

// What content and the other classes find by name on the pawn's class.
const FFunctionKind PawnFunctions[] = {
	{u"GetCurrentHMDType", Callable},
	{u"SetHMDMode", Callable},
	{u"ServerSetHMDMode", ServerCall | Callable},
	{u"IsLocalPlayer", Callable},
	{u"IsRunningInEditor", Callable},
	{u"ServerSetPlayerSpawnPoint", ServerCall | Callable},
	{u"MulticastSetPlayerSpawnPoint", Multicast},
	{u"OnInitStridoDone", FUNC_Protected},
	{u"ProcessDamage", Callable},
	{u"ApplyDamageMulticast", Multicast},
	{u"ServerHealthRegen", ServerCall},
	{u"HealthRegenMulticast", Multicast},
	{u"GetHealth", Callable},
	{u"SetHealth", Callable},
	{u"GetWhetherPlayerCanTakeDamage", Pure},
	{u"SetWhetherPlayerCanTakeDamage", Callable},
	{u"K2_PlayerIsDying", ScriptEvent | Callable},
	{u"K2_InitializePlayerUI", ScriptEvent | Callable},
};
}

TEST(TarnelCharacterReflectionTest, EveryFunctionIsDeclaredOnThePawnWithItsKind)
{
	FEngineLoop::PreInit();
	for (const FFunctionKind& Expected : PawnFunctions)
	{
		SCOPED_TRACE(FString(Expected.Name).ToUtf8());
		// The false leaves out inherited functions, so one declared only on a parent class is not
		// found.
		const UFunction* Function = ATarnelCharacter::StaticClass()->FindFunctionByName(FName(Expected.Name), false);
		ASSERT_NE(Function, nullptr);
		// The expected side is masked too: ScriptEvent carries FUNC_Event, which KindFlags leaves
		// out and which would otherwise never match.
		EXPECT_EQ(Function->FunctionFlags & KindFlags, Expected.Kind & KindFlags);
	}
}
