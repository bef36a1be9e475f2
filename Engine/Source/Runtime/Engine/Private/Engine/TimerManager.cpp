/*
 * Calls delegates once or repeatedly on a clock that advances only in Tick. Timers sit in one list
 * and are found by handles that count upwards. Clearing a timer only marks it, because Tick may be
 * working on the list at that moment; marked entries are erased when Tick ends. Tick picks the
 * earliest due timer again and again until none is left, so callbacks may set and clear timers
 * meanwhile.
 */
#include "TimerManager.h"

#include <algorithm>

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate Delegate, const UObject* Object, float InRate, bool InbLoop,
	float InFirstDelay)
{
	// Reusing a handle replaces its timer, so a rate of zero or less amounts to clearing it.
	if (InOutHandle.IsValid()) { ClearTimer(InOutHandle); }
	if (InRate <= 0.f) { return; }
	FTimerData Timer;
	Timer.Handle = ++LastHandle;
	Timer.Delegate = std::move(Delegate);
	// Kept apart from the weak pointer, which alone could not tell a destroyed object from no
	// object at all.
	Timer.bHasObject = Object != nullptr;
	Timer.Object = Object;
	Timer.Rate = InRate;
	Timer.bLoop = InbLoop;
	// A negative first delay means that none was given, so the rate is used; a delay of zero is
	// due at the next tick.
	Timer.ExpireTime = InternalTime + (InFirstDelay >= 0.f ? InFirstDelay : InRate);
	// Started inside a tick: first due in the next one.
	Timer.bPending = bTicking;
	Timer.Sequence = ++LastSequence;
	Timers.push_back(std::move(Timer));
	InOutHandle.Handle = Timers.back().Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (FTimerData* Timer = FindTimer(InHandle)) { Timer->bCleared = true; }
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const UObject* Object)
{
	if (!Object) { return; }
	const FWeakObjectPtr Weak(Object);
	for (FTimerData& Timer : Timers)
	{
		if (Timer.bHasObject && Timer.Object == Weak) { Timer.bCleared = true; }
	}
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle)
{
	if (!InHandle.IsValid()) { return nullptr; }
	for (FTimerData& Timer : Timers)
	{
		if (Timer.Handle == InHandle.Handle && !Timer.bCleared) { return &Timer; }
	}
	return nullptr;
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
	// Both overloads share one search, and nothing is written through the cast.
	return const_cast<FTimerManager*>(this)->FindTimer(InHandle);
}

bool FTimerManager::IsBound(const FTimerData& Timer) const
{
	if (!Timer.Delegate.IsBound()) { return false; }
	// A timer of an object being destroyed never fires.
	return !Timer.bHasObject || Timer.Object.IsValid();
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	return FindTimer(InHandle) != nullptr;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer ? static_cast<float>(Timer->Rate) : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer ? static_cast<float>(Timer->ExpireTime - InternalTime) : -1.f;
}

int32 FTimerManager::GetNumTimers() const
{
	int32 Count = 0;
	// Cleared entries stay in the list until a tick ends, so they are left out of the count.
	for (const FTimerData& Timer : Timers) { Count += Timer.bCleared ? 0 : 1; }
	return Count;
}

void FTimerManager::Tick(float DeltaTime)
{
	// A callback that ticks the manager again must not restart the search or advance the clock
	// twice.
	if (bTicking) { return; }
	bTicking = true;
	InternalTime += DeltaTime;
	// Timers started during the previous tick may fire from now on.
	for (FTimerData& Timer : Timers) { Timer.bPending = false; }
	for (;;)
	{
		// The earliest due timer (ties: the one started first). Calls may
		// add or clear timers, so the list is searched afresh each time.
		int32 Due = INDEX_NONE;
		for (int32 Index = 0; Index < static_cast<int32>(Timers.size()); ++Index)
		{
			const FTimerData& Timer = Timers[static_cast<size_t>(Index)];
			if (Timer.bCleared || Timer.bPending || Timer.ExpireTime > InternalTime) { continue; }
			if (Due == INDEX_NONE || Timer.ExpireTime < Timers[static_cast<size_t>(Due)].ExpireTime
				|| (Timer.ExpireTime == Timers[static_cast<size_t>(Due)].ExpireTime && Timer.Sequence < Timers[static_cast<size_t>(Due)].Sequence))
			{
				Due = Index;
			}
		}
		if (Due == INDEX_NONE) { break; }
		FTimerData& Timer = Timers[static_cast<size_t>(Due)];
		if (!IsBound(Timer))
		{
			Timer.bCleared = true;
			continue;
		}
		// Callbacks may add timers and so reallocate the vector, which would leave Timer dangling;
		// the handle finds the entry again.
		const uint64 Handle = Timer.Handle;
		// A loop makes one call for each period that has passed. With rate 0.5, due at 1.0 and the
		// clock at 2.2, 1.2 / 0.5 truncates to 2, plus 1 makes 3 calls, and the next is due at
		// 2.5.
		const int32 CallCount = Timer.bLoop ? static_cast<int32>((InternalTime - Timer.ExpireTime) / Timer.Rate) + 1 : 1;
		if (Timer.bLoop) { Timer.ExpireTime += CallCount * Timer.Rate; }
		else { Timer.bCleared = true; }
		// The delegate is copied: a call may clear or replace its own timer.
		const FTimerDelegate Delegate = Timer.Delegate;
		for (int32 Call = 0; Call < CallCount; ++Call)
		{
			const FTimerData* Current = nullptr;
			for (const FTimerData& Candidate : Timers)
			{
				if (Candidate.Handle == Handle) { Current = &Candidate; }
			}
			// The first call was checked by IsBound just above. Later ones are checked again,
			// since a call may have cleared the timer or destroyed its object.
			const bool bStillWanted = Call == 0 || (Current && !Current->bCleared && IsBound(*Current));
			if (!bStillWanted) { break; }
			Delegate.ExecuteIfBound();
		}
	}
	Timers.erase(std::remove_if(Timers.begin(), Timers.end(), [](const FTimerData& Timer) { return Timer.bCleared; }), Timers.end());
	bTicking = false;
}
