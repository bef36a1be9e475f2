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

void BM_DirectVirtualCall(benchmark::State& State)
{
	UBenchmarkThing* Thing = MakeThing();
	UBenchmarkThing* volatile Opaque = Thing;
	for (auto _ : State)
	{
		benchmark::DoNotOptimize(Opaque->AccumulateDirectly(1));
	}
}
BENCHMARK(BM_DirectVirtualCall);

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
}

BENCHMARK_MAIN();
