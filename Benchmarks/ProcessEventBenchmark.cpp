#include "ProcessEventBenchmarkTypes.h"

#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

int32 UBenchmarkThing::Accumulate_Implementation(int32 Amount)
{
	Total += Amount;
	return Total;
}

int32 UBenchmarkThing::AccumulateDirectly(int32 Amount)
{
	Total += Amount;
	return Total;
}

namespace
{
UBenchmarkThing* MakeThing()
{
	ProcessNewlyLoadedUObjects();
	UBenchmarkThing* Thing = NewObject<UBenchmarkThing>();
	Thing->AddToRoot();
	return Thing;
}

struct FAccumulateParms
{
	int32 Amount;
	int32 ReturnValue;
};

// The function is looked up once; each call fills a parameter block and goes
// through ProcessEvent, as events fired by name do.
void BM_ProcessEventNativeDefault(benchmark::State& State)
{
	UBenchmarkThing* Thing = MakeThing();
	UFunction* Function = Thing->FindFunctionChecked(FName(u"Accumulate"));
	for (auto _ : State)
	{
		FAccumulateParms Parms{1, 0};
		Thing->ProcessEvent(Function, &Parms);
		benchmark::DoNotOptimize(Parms.ReturnValue);
	}
}
BENCHMARK(BM_ProcessEventNativeDefault);

// As game code fires the event: through its generated wrapper, the function
// lookup included.
void BM_EventThroughItsWrapper(benchmark::State& State)
{
	UBenchmarkThing* Thing = MakeThing();
	UBenchmarkThing* volatile Opaque = Thing;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Opaque->Accumulate(1));
	}
}
BENCHMARK(BM_EventThroughItsWrapper);

// The same body reached through a function pointer read from memory the
// compiler cannot see through, into a function it may not inline: a real
// indirect call, which a virtual call through a known object is not (the
// compiler guesses its target and inlines the body behind a check).
FORCENOINLINE int32 AccumulateThroughPointer(UBenchmarkThing* Thing, int32 Amount)
{
	return Thing->AccumulateDirectly(Amount);
}

void BM_IndirectCall(benchmark::State& State)
{
	UBenchmarkThing* Thing = MakeThing();
	int32 (*volatile Accumulate)(UBenchmarkThing*, int32) = &AccumulateThroughPointer;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Accumulate(Thing, 1));
	}
}
BENCHMARK(BM_IndirectCall);

void BM_FindFunctionByName(benchmark::State& State)
{
	UBenchmarkThing* Thing = MakeThing();
	const FName Name(u"Accumulate");
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Thing->FindFunction(Name));
	}
}
BENCHMARK(BM_FindFunctionByName);

// A name made from text, as calls by name and content make them: the
// spelling has been seen before.
void BM_NameFromText(benchmark::State& State)
{
	const TCHAR* volatile Text = u"Accumulate";
	benchmark::DoNotOptimize(FName(Text));
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(FName(Text));
	}
}
BENCHMARK(BM_NameFromText);
}

BENCHMARK_MAIN();
