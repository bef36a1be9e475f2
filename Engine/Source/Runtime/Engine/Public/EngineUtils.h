#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

// Walks a world's live actors of a class (and its subclasses) in spawn
// order, skipping actors pending destruction; a snapshot taken at the start.
template <typename T>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* World, UClass* Class = T::StaticClass())
		: Actors(World ? World->GetActorsOfClass(Class) : TArray<AActor*>())
	{
		SkipInvalid();
	}

	explicit operator bool() const { return Index < Actors.Num(); }
	T* operator*() const { return static_cast<T*>(Actors[Index]); }
	T* operator->() const { return static_cast<T*>(Actors[Index]); }
	TActorIterator& operator++()
	{
		++Index;
		SkipInvalid();
		return *this;
	}

private:
	void SkipInvalid()
	{
		while (Index < Actors.Num() && !IsValid(Actors[Index])) { ++Index; }
	}

	TArray<AActor*> Actors;
	int32 Index = 0;
};

template <typename T>
class TActorRange
{
public:
	explicit TActorRange(const UWorld* World) : Actors(World ? World->GetActorsOfClass(T::StaticClass()) : TArray<AActor*>()) {}
	auto begin() const { return reinterpret_cast<T* const*>(Actors.GetData()); }
	auto end() const { return reinterpret_cast<T* const*>(Actors.GetData()) + Actors.Num(); }

private:
	TArray<AActor*> Actors;
};
