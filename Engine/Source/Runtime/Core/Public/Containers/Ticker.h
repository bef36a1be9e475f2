#pragma once

#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "HAL/Platform.h"

// Called with the seconds since its previous call (or since it was added);
// answering false removes it from the ticker.
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

// Calls registered callbacks periodically from the frame loop. Game thread only.
class FTicker
{
public:
	// The ticker the engine's frame loop ticks once per frame.
	static FTicker& GetCoreTicker();

	// Registers Delegate to be called every Delay seconds (every Tick when
	// the delay is 0 or less); the first call comes once Delay has elapsed.
	// An unbound delegate is not added and gives an invalid handle. May be
	// called from inside a callback: the new one first runs in the next Tick.
	FDelegateHandle AddTicker(const FTickerDelegate& Delegate, float Delay = 0.0f);

	// Removes the callback of Handle; safe from inside any callback,
	// including the one being removed. Unknown handles are ignored.
	void RemoveTicker(FDelegateHandle Handle);

	// Advances the ticker's clock by DeltaTime seconds and calls each
	// callback that is due, at most once per Tick, in the order they were
	// added; a callback that answers true is due again Delay seconds later.
	// A Tick from inside a callback does nothing.
	void Tick(float DeltaTime);

private:
	struct FElement
	{
		FDelegateHandle Handle;
		FTickerDelegate Delegate;
		double Delay = 0.0;
		double FireTime = 0.0;
		double LastCallTime = 0.0;
		bool bRemoved = false;
	};

	void TickElement(int32 Index);

	TArray<FElement> Elements;
	double CurrentTime = 0.0;
	bool bTicking = false;
};
