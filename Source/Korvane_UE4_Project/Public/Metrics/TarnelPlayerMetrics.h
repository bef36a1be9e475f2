#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Misc/TextFileBuilder.h"
#include "PlayerMetrics.h"
#include "TarnelPlayerMetrics.generated.h"

// Keeps the history of players' match records in two text files of the
// folder "/Content/Metrics" under the game directory:
// - "RawGameData.qzr", the whole history as tokens, which this component
//   reads back on every write;
// - "GameData.qzr", the same history as labelled lines for people, rewritten
//   whole on every write and never read.
// Content creates the component, fills a record and calls WriteMetricsToFile
// on the game thread. Several components share the two files: each write
// starts from what the raw file holds.
UCLASS()
class KORVANE_UE4_PROJECT_API UTarnelPlayerMetrics : public UActorComponent
{
	GENERATED_BODY()

public:
	UTarnelPlayerMetrics();

	// Reads the history back from the raw file, appends newEntry, rewrites the
	// raw file and then the summary file. True when the raw file was saved;
	// on false a red on-screen message says so, the summary is still
	// rewritten and newEntry stays in MetricsHistory.
	UFUNCTION(BlueprintCallable)
	bool WriteMetricsToFile(FPlayerMetrics newEntry);

	// Set once, at construction; the game directory text already ends in "/",
	// so MetricsDirectory holds "//" where the two parts meet.
	FString GameDirectory;
	FString MetricsDirectory;
	// Empty until the first write, which sets it to "RawGameData.qzr".
	FString MetricsFileName;
	int32 TokensPerRawRecord;
	// The records that the last write read from the raw file, followed by the
	// records appended since.
	TArray<FPlayerMetrics> MetricsHistory;

private:
	// Replaces MetricsHistory with the records of the raw file at Path; leaves
	// it as it is when there is no such file or it cannot be read. False when
	// a file is there but could not be read, so that it must not be saved
	// over (that would drop the history it holds).
	bool LoadRawGameData(const FString& Path);
	TArray<FPlayerMetrics> ParseRawGameData(const FString& Text) const;
	// The raw file's bytes for MetricsHistory.
	FTextFileBuilder BuildRawGameDataBytes() const;
	// False when there is no history or the summary cannot be saved.
	bool WriteGameDataSummary() const;
};
