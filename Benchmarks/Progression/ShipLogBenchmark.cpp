// The ship log's load at start-up: "RawData/LogEntries.json" of 500 entries with 5 tiers each
// (a description, a duration, a model and two labelled values a tier; every fifth entry with
// two duplicates) read from disk, parsed and turned into entries. The budget: 10 ms.
#include "CoreMinimal.h"
#include "Game/Progression/ShipLogData.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
	constexpr int32 EntryCount = 500;
	constexpr int32 TiersPerEntry = 5;

	// Keys are numbered from 1 while Tier counts from 0: entry 7, tier 2 gives "Tier3": 10 and
	// "Desc3": "LogEntries:LOG_Thing7_Desc3". The leading comma lets the text follow the entry's
	// open fields directly.
	FString TierKeys(int32 Entry, int32 Tier)
	{
		const int32 N = Tier + 1;
		return FString::Printf(TEXT(", \"Tier%d\": %d, \"Desc%d\": \"LogEntries:LOG_Thing%d_Desc%d\", \"Duration%d\": 2.5, ")
								TEXT("\"StaticMesh%d\": \"/Game/Log/SM_Thing%d.SM_Thing%d\", ")
								TEXT("\"LocalizedKeyValues%d\": { \"LogEntries:Label_Weight\": \"%d kg\", \"LogEntries:Label_Speed\": \"fast\" }"),
			N, Tier * 5, N, Entry, N, N, N, Entry, Entry, N, Entry);
	}

	FString LogFileText()
	{
		FString Text = TEXT("{ \"Entries\": {");
		for (int32 Entry = 0; Entry < EntryCount; ++Entry)
		{
			// The entry's brace stays open here for the tiers and duplicates, and is closed at the
			// end of the pass. Groups repeat every eight entries.
			Text += FString::Printf(TEXT("%s \"BP_Thing%d\": { \"Group\": \"Group%d\", \"Name\": \"LogEntries:LOG_Thing%d\", \"Index\": %d"), Entry > 0 ? TEXT(",") : TEXT(""),
				Entry, Entry % 8, Entry, Entry);
			for (int32 Tier = 0; Tier < TiersPerEntry; ++Tier)
			{
				Text += TierKeys(Entry, Tier);
			}
			// Entries 0, 5, up to 495: 100 entries naming 200 duplicates.
			if (Entry % 5 == 0)
			{
				Text += FString::Printf(TEXT(", \"Dups\": [\"BP_Thing%d_TT\", \"BP_Thing%d_Elite\"]"), Entry, Entry);
			}
			Text += TEXT(" }");
		}
		return Text + TEXT(" } }");
	}

	void BM_ShipLogLoad(benchmark::State& State)
	{
		const FString Dir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("ShipLogBenchmark/"));
		const FString Path = FPaths::Combine(Dir, TEXT("RawData"), TEXT("LogEntries.json"));
		const FString Text = LogFileText();
		FFileHelper::SaveStringToFile(Text, *Path);
		// The log is loaded without a path, so the content directory is pointed at the folder
		// holding RawData.
		FPaths::SetProjectContentDir(Dir);
		int32 Entries = 0;
		for (auto _ : State)
		{
			// A new object each pass, so no load finds entries left by the one before.
			UShipLogData* Log = NewObject<UShipLogData>(GetTransientPackage());
			Log->LoadLogEntries();
			Entries = Log->Entries.Num();
			State.PauseTiming();
			// Freed outside the timing; otherwise the logs of all passes would pile up in memory.
			Log->MarkAsGarbage();
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
		IFileManager::Get().DeleteDirectory(*Dir, false, true);
		// Drops the content directory override, which would otherwise stay in force for later
		// benchmarks.
		FPaths::ResetDirectories();
		State.counters["keys"] = Entries;
		// The text is plain ASCII, so its length in characters is also its size in bytes.
		State.counters["bytes"] = Text.Len();
	}
	BENCHMARK(BM_ShipLogLoad)->Unit(benchmark::kMillisecond);
}
