/*
 * Drives weapon actors inside a temporary game world and calls their functions by name through
 * reflection. Each test gets its own world, spawns actors into it and roots the assets it creates
 * until teardown. A separate helper compares two struct values field by field.
 */
#pragma once

#include "Engine/World.h"
#include "Particles/ParticleSystem.h"
#include "Sound/SoundBase.h"
#include "UObject/GarbageCollection.h"
#include "UObject/ScriptCall.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

// Content reaches the weapon actors only by function name.
template <typename T>
T CallGetter(UObject* Target, const TCHAR* Getter)
{
	// The compiler cannot check T against the function found by name, so the caller must pick the
	// matching type.
	FScriptCall Call(Target, FName(Getter));
	Call.Invoke();
	return Call.Result<T>();
}

template <typename T>
void CallSetter(UObject* Target, const TCHAR* Setter, const TCHAR* Param, const T& Value)
{
	FScriptCall(Target, FName(Setter)).Set<T>(Param, Value).Invoke();
}

// A world whose actors receive events, and assets that live while the test runs.
class WeaponWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { ProcessNewlyLoadedUObjects(); }

	void SetUp() override
	{
		World = UWorld::CreateWorld(EWorldType::Game);
		World->InitializeActorsForPlay();
	}

	void TearDown() override
	{
		// Unrooting must precede the collection below, or the assets would outlive the test.
		for (UObject* Asset : Assets) { Asset->RemoveFromRoot(); }
		World->DestroyWorld();
		CollectGarbage();
	}

	template <typename T>
	T* Spawn(UClass* Class = T::StaticClass())
	{
		T* Actor = World->SpawnActor<T>(Class);
		// A failed spawn is recorded but doesn't stop the test, so callers can still receive null.
		EXPECT_NE(Actor, nullptr);
		return Actor;
	}

	template <typename T>
	T* NewAsset()
	{
		T* Asset = NewObject<T>();
		Asset->AddToRoot();
		// The garbage collector doesn't see this plain array; only the root flag keeps assets
		// alive.
		Assets.Add(Asset);
		return Asset;
	}

	UWorld* World = nullptr;
	TArray<UObject*> Assets;
};

// Every reflected field of two values of Struct compares equal.
inline ::testing::AssertionResult ReflectedFieldsIdentical(const UScriptStruct* Struct, const void* A, const void* B)
{
	// Stops at the first mismatch; a struct without reflected fields counts as equal.
	for (UProperty* Field : Struct->GetAllProperties())
	{
		if (!Field->Identical(Field->ContainerPtrToValuePtr(A), Field->ContainerPtrToValuePtr(B)))
		{
			return ::testing::AssertionFailure() << "field " << Field->GetName().ToUtf8() << " differs";
		}
	}
	return ::testing::AssertionSuccess();
}
