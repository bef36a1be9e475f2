#include "Containers/Ticker.h"

namespace
{
// Frame times are summed from floats, so a period that is due by the sum of
// its frames can land a hair short of it; this keeps it from slipping a frame.
constexpr double DueTolerance = 1e-6;
}

FTicker& FTicker::GetCoreTicker()
{
	static FTicker CoreTicker;
	return CoreTicker;
}

FDelegateHandle FTicker::AddTicker(const FTickerDelegate& Delegate, float Delay)
{
	if (!Delegate.IsBound()) { return FDelegateHandle(); }
	FElement Element;
	Element.Handle = FDelegateHandle::GenerateNew();
	Element.Delegate = Delegate;
	Element.Delay = Delay > 0.f ? Delay : 0.0;
	Element.FireTime = CurrentTime + Element.Delay;
	Element.LastCallTime = CurrentTime;
	Elements.Add(std::move(Element));
	return Elements.Last().Handle;
}

void FTicker::RemoveTicker(FDelegateHandle Handle)
{
	if (!Handle.IsValid()) { return; }
	if (!bTicking)
	{
		Elements.RemoveAll([Handle](const FElement& Element) { return Element.Handle == Handle; });
		return;
	}
	// During a Tick the array stays as it is; removed entries are swept after.
	for (FElement& Element : Elements)
	{
		if (Element.Handle == Handle) { Element.bRemoved = true; }
	}
}

void FTicker::Tick(float DeltaTime)
{
	if (bTicking) { return; }
	bTicking = true;
	CurrentTime += DeltaTime > 0.f ? DeltaTime : 0.0;
	// Only the callbacks present now: those added by a callback wait a Tick.
	const int32 Count = Elements.Num();
	for (int32 Index = 0; Index < Count; ++Index) { TickElement(Index); }
	bTicking = false;
	Elements.RemoveAll([](const FElement& Element) { return Element.bRemoved; });
}

void FTicker::TickElement(int32 Index)
{
	if (Elements[Index].bRemoved || Elements[Index].FireTime > CurrentTime + DueTolerance) { return; }
	// A copy: the callback may add tickers, which can move the array.
	const FTickerDelegate Delegate = Elements[Index].Delegate;
	const bool bKeep = Delegate.Execute(static_cast<float>(CurrentTime - Elements[Index].LastCallTime));
	FElement& Element = Elements[Index];
	if (!bKeep)
	{
		Element.bRemoved = true;
		return;
	}
	Element.FireTime = CurrentTime + Element.Delay;
	Element.LastCallTime = CurrentTime;
}
