#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"

#include <vector>

// Names one timer of a timer manager; unset until a timer is started on it.
struct FTimerHandle
{
	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }
	friend bool operator==(const FTimerHandle& A, const FTimerHandle& B) { return A.Handle == B.Handle; }
	friend bool operator!=(const FTimerHandle& A, const FTimerHandle& B) { return A.Handle != B.Handle; }

	uint64 Handle = 0;
};

DECLARE_DELEGATE(FTimerDelegate);

// A world's timers, advanced by the world's tick. A timer bound to an object
// never fires once that object is being destroyed.
class FTimerManager
{
public:
	// Starts a timer on InOutHandle (replacing one already on it): the first
	// call after InFirstDelay seconds (-1 or any negative: one rate), then
	// every InRate seconds while looping. A rate of 0 or less starts nothing
	// and leaves the handle unset.
	template <typename UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(), float InRate, bool InbLoop = false,
		float InFirstDelay = -1.f)
	{
		FTimerDelegate Delegate = FTimerDelegate::CreateLambda([InObj, InTimerMethod]() { (InObj->*InTimerMethod)(); });
		InternalSetTimer(InOutHandle, std::move(Delegate), ObjectOf(InObj), InRate, InbLoop, InFirstDelay);
	}
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, InDelegate, nullptr, InRate, InbLoop, InFirstDelay);
	}

	// Stops the timer and unsets the handle; safe inside the timer's own call.
	void ClearTimer(FTimerHandle& InHandle);
	void ClearAllTimersForObject(const UObject* Object);

	bool IsTimerActive(FTimerHandle InHandle) const;
	bool TimerExists(FTimerHandle InHandle) const { return FindTimer(InHandle) != nullptr; }
	float GetTimerRate(FTimerHandle InHandle) const;
	// Seconds until the next call, -1 without such a timer.
	float GetTimerRemaining(FTimerHandle InHandle) const;

	// Advances the clock and makes every due call, earliest first. A looping
	// timer that fell several periods behind is called once per period.
	// Timers started during the tick are first due in the next one.
	void Tick(float DeltaTime);
	int32 GetNumTimers() const;

private:
	struct FTimerData
	{
		uint64 Handle = 0;
		FTimerDelegate Delegate;
		FWeakObjectPtr Object;
		bool bHasObject = false;
		double Rate = 0.0;
		double ExpireTime = 0.0;
		bool bLoop = false;
		bool bPending = false;
		bool bCleared = false;
		uint64 Sequence = 0;
	};

	template <typename UserClass>
	static const UObject* ObjectOf(UserClass* Object)
	{
		if constexpr (std::is_base_of_v<UObject, UserClass>) { return Object; }
		else { return nullptr; }
	}
	void InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate Delegate, const UObject* Object, float InRate, bool InbLoop,
		float InFirstDelay);
	FTimerData* FindTimer(FTimerHandle InHandle);
	const FTimerData* FindTimer(FTimerHandle InHandle) const;
	bool IsBound(const FTimerData& Timer) const;

	std::vector<FTimerData> Timers;
	double InternalTime = 0.0;
	uint64 LastHandle = 0;
	uint64 LastSequence = 0;
	bool bTicking = false;
};
