// Loading a 10 MB wave file of many variations, waves and mini waves,
// beside bare expat parsing the same bytes: with no handlers at all, and
// with the file read first as the loader reads it. FastXml with a listener
// that does nothing, and the spawning of as many wave actors alone, show how
// the loader's time splits between the parser, the actors and the wave
// rules.

#include "EngineLoop.h"
#include "Engine/World.h"
#include "FastXml.h"
#include "IFastXmlListener.h"
#include "UObject/GarbageCollection.h"
#include "Waves/EnemyWave.h"
#include "Waves/EnemyWaveSpawner.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

namespace
{
const size_t FileBytes = 10 * 1024 * 1024;
const int32 NumVariations = 20;

std::string MiniWaveElement(std::mt19937& Random)
{
	auto Count = [&Random]() {
		const unsigned Single = Random() % 8;
		return std::to_string(Single) + "/" + std::to_string(Single + Random() % 4);
	};
	static const char* const Places[] = {"North", "East", "South", "West"};
	return "      <MiniWave NumberOfGruntsToSpawn=\"" + Count() + "\" NumberOfDronesToSpawn=\"" + Count()
		+ "\" NumberOfTanksToSpawn=\"" + Count() + "\" NumberOfMechsToSpawn=\"" + Count()
		+ "\" DelayBeforeSpawningThisMiniWave=\"" + std::to_string(Random() % 20) + "\" TargetPriority=\""
		+ (Random() % 2 ? "Player" : "Objective") + "\" SpawnLocation=\"" + Places[Random() % 4] + "\"/>\n";
}

// Variations of five-mini-wave waves, keyed 1.., until the file is FileBytes long.
std::string MakeWaveFileText()
{
	std::mt19937 Random(106);
	std::string Text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EnemyWaves>\n";
	const size_t BytesPerVariation = FileBytes / NumVariations;
	for (int32 Key = 1; Key <= NumVariations; ++Key)
	{
		Text += "  <WaveVariation VariationKey=\"" + std::to_string(Key) + "\">\n";
		const size_t VariationEnd = Text.size() + BytesPerVariation;
		while (Text.size() < VariationEnd)
		{
			Text += "    <Wave DelayBeforeSpawningThisWave=\"" + std::to_string(Random() % 30) + ".5\" "
				"bSpawnNextWaveWhenAllEnemiesDead=\"" + (Random() % 2 ? "true" : "false") + "\">\n";
			for (int32 MiniWave = 0; MiniWave < 5; ++MiniWave) { Text += MiniWaveElement(Random); }
			Text += "    </Wave>\n";
		}
		Text += "  </WaveVariation>\n";
	}
	return Text + "</EnemyWaves>\n";
}

// The file, written once into a folder of its own that goes at exit.
struct FWaveFile
{
	FWaveFile()
	{
		std::string Template = (std::filesystem::temp_directory_path() / "WaveFileBenchmark.XXXXXX").string();
		if (::mkdtemp(Template.data())) { Folder = Template; }
		Path = Folder + "/Waves.xml";
		Bytes = MakeWaveFileText();
		if (std::FILE* File = std::fopen(Path.c_str(), "wb"))
		{
			std::fwrite(Bytes.data(), 1, Bytes.size(), File);
			std::fclose(File);
		}
	}
	~FWaveFile() { std::filesystem::remove_all(Folder); }

	std::string Folder;
	std::string Path;
	std::string Bytes;
};

const FWaveFile& WaveFile()
{
	static const FWaveFile File;
	return File;
}

void SetBytesProcessed(benchmark::State& State)
{
	State.SetBytesProcessed(State.iterations() * static_cast<int64_t>(WaveFile().Bytes.size()));
}

void BM_LoadWaveFile(benchmark::State& State)
{
	const FString Path = FString::FromUtf8(WaveFile().Path);
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	int32 NumListed = 0;
	for (auto _ : State)
	{
		State.PauseTiming();
		AEnemyWaveSpawner* Spawner = World->SpawnActor<AEnemyWaveSpawner>();
		Spawner->variationToLoad = 1 + static_cast<int32>(State.iterations() % NumVariations);
		State.ResumeTiming();

		if (!Spawner->ParseXMLWaveData(Path)) { State.SkipWithError("the wave file did not load"); }

		State.PauseTiming();
		NumListed = Spawner->GetWavesArray().Num();
		for (AActor* Wave : World->GetActorsOfClass(AEnemyWave::StaticClass())) { Wave->Destroy(); }
		Spawner->Destroy();
		CollectGarbage();
		State.ResumeTiming();
	}
	if (NumListed == 0) { State.SkipWithError("the selected variation listed no wave"); }
	World->DestroyWorld();
	CollectGarbage();
	SetBytesProcessed(State);
}
BENCHMARK(BM_LoadWaveFile)->Unit(benchmark::kMillisecond);

// Expat with no handler at all: the least a parse of the bytes can cost.
void ParseWithBareExpat(benchmark::State& State, const std::string& Bytes)
{
	XML_Parser Parser = XML_ParserCreate(nullptr);
	if (XML_Parse(Parser, Bytes.data(), static_cast<int>(Bytes.size()), XML_TRUE) != XML_STATUS_OK)
	{
		State.SkipWithError("expat refused the file");
	}
	XML_ParserFree(Parser);
}

void BM_BareExpatParseOfTheSameBytes(benchmark::State& State)
{
	const std::string& Bytes = WaveFile().Bytes;
	for (auto _ : State)
	{
		ParseWithBareExpat(State, Bytes);
	}
	SetBytesProcessed(State);
}
BENCHMARK(BM_BareExpatParseOfTheSameBytes)->Unit(benchmark::kMillisecond);

void BM_BareExpatReadAndParseOfTheSameFile(benchmark::State& State)
{
	std::string Bytes;
	for (auto _ : State)
	{
		Bytes.resize(std::filesystem::file_size(WaveFile().Path));
		std::FILE* File = std::fopen(WaveFile().Path.c_str(), "rb");
		Bytes.resize(std::fread(Bytes.data(), 1, Bytes.size(), File));
		std::fclose(File);
		ParseWithBareExpat(State, Bytes);
	}
	SetBytesProcessed(State);
}
BENCHMARK(BM_BareExpatReadAndParseOfTheSameFile)->Unit(benchmark::kMillisecond);

class FIgnoringListener : public IFastXmlListener
{
public:
	bool OnXmlDeclaration(const TCHAR*, int32) override { return true; }
	bool OnXmlElement(const TCHAR*, const TCHAR*, int32) override { return true; }
	bool OnXmlAttribute(const TCHAR*, const TCHAR*) override { return true; }
	bool OnXmlElementClose(const TCHAR*) override { return true; }
	bool OnXmlComment(const TCHAR*) override { return true; }
};

void BM_FastXmlParseWithAListenerThatIgnoresAll(benchmark::State& State)
{
	const FString Path = FString::FromUtf8(WaveFile().Path);
	FIgnoringListener Listener;
	for (auto _ : State)
	{
		FText ErrorMessage;
		int32 ErrorLineNumber = 0;
		if (!FastXml::ParseXmlFile(&Listener, *Path, ErrorMessage, ErrorLineNumber)) { State.SkipWithError("the file did not parse"); }
	}
	SetBytesProcessed(State);
}
BENCHMARK(BM_FastXmlParseWithAListenerThatIgnoresAll)->Unit(benchmark::kMillisecond);

// The wave actors a load of the file makes (one per Wave element), spawned
// alone: the part of the load that is the engine's actor spawning.
void BM_SpawnAsManyWaveActorsAsTheFileMakes(benchmark::State& State)
{
	const std::string& Bytes = WaveFile().Bytes;
	int32 NumWaves = 0;
	for (size_t Found = Bytes.find("<Wave "); Found != std::string::npos; Found = Bytes.find("<Wave ", Found + 1)) { ++NumWaves; }
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	for (auto _ : State)
	{
		for (int32 Index = 0; Index < NumWaves; ++Index)
		{
			benchmark::DoNotOptimize(World->SpawnActor<AEnemyWave>(AEnemyWave::StaticClass(), FTransform::Identity));
		}
		State.PauseTiming();
		for (AActor* Wave : World->GetActorsOfClass(AEnemyWave::StaticClass())) { Wave->Destroy(); }
		CollectGarbage();
		State.ResumeTiming();
	}
	World->DestroyWorld();
	CollectGarbage();
	State.SetItemsProcessed(State.iterations() * NumWaves);
}
BENCHMARK(BM_SpawnAsManyWaveActorsAsTheFileMakes)->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
	FEngineLoop::PreInit();
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
