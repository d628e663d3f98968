/*
 * Builds a synthetic save object, serializes it to bytes and times the stages of writing it: the
 * graph alone, graph plus container, container alone, and bare zlib. The four benchmarks share one
 * generator whose content depends only on the record count, so equal arguments give them the same
 * records to work on. Building the save stays outside the timed loops. Throughput is reported
 * against uncompressed bytes throughout, which makes the rates comparable.
 */
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

// What the save game of a long-played profile costs to write: the object-graph writer, then the
// compressed container, beside plain zlib on the same bytes so the container's own overhead shows.
namespace
{
	// A profile after many runs: thousands of thing records with their count histories, every room
	// explored, a death record per enemy and the achievement tables filled.
	UCorvainSaveGame* MakeLargeSave(int32 ThingCount)
	{
		UCorvainSaveGame* Save = NewObject<UCorvainSaveGame>(GetTransientPackage());
		FPersistentStatistics& Stats = Save->Stats;
		for (int32 Index = 0; Index < ThingCount; ++Index)
		{
			FPersistentThingStatistics& Thing = Stats.ThingStats.AddDefaulted_GetRef();
			Thing.ThingName = FName(*FString::Printf(TEXT("Thing_%d"), Index));
			Thing.ThingType = (EPersistentThingType)(Index % 11);
			// Days stop at 28, so the date is valid in every month: index 30 gives month 7, day 3.
			Thing.TimeStamp = FDateTime(2026, 1 + Index % 12, 1 + Index % 28);
			for (int32 Point = 0; Point < 32; ++Point)
			{
				// Values rise by 7 within a record and start 60 higher for each next one: index 2,
				// point 3 gives 141.
				Thing.TimePlayedDataPoints.Add(Index * 60 + Point * 7);
				Thing.CounterDataPoints.Add(Point + Index % 5);
			}
			Thing.Counter = Index % 97;
		}
		// A quarter as many of these as things: 500 things give 125 rooms, deaths and
		// achievements.
		for (int32 Index = 0; Index < ThingCount / 4; ++Index)
		{
			Stats.RoomsExplored.Add(FName(*FString::Printf(TEXT("Room_%d"), Index)));
			FPlayerDeathStatistics& Death = Stats.DeathStats.AddDefaulted_GetRef();
			Death.Instigator = FName(*FString::Printf(TEXT("Enemy_%d"), Index));
			Death.Counter = Index % 13;
			Save->AchievementsCompletion.Add(FName(*FString::Printf(TEXT("Achievement_%d"), Index)), Index % 2 == 0);
		}
		return Save;
	}

	TArray<uint8> WriteGraph(UCorvainSaveGame* Save)
	{
		TArray<uint8> Bytes;
		UCorvainHelperLibrary::SerializeObject(Save, Bytes);
		return Bytes;
	}

	// Call it after the timed loop, since the total multiplies one pass's size by the iterations
	// run.
	void SetBytesProcessed(benchmark::State& State, int64 BytesPerIteration)
	{
		State.SetBytesProcessed(State.iterations() * BytesPerIteration);
		State.counters["input_bytes"] = (double)BytesPerIteration;
	}

	void BM_ObjectGraphWriter(benchmark::State& State)
	{
		UCorvainSaveGame* Save = MakeLargeSave((int32)State.range(0));
		int64 Written = 0;
		for (auto _ : State)
		{
			// A fresh array each pass, so its growth and release are part of the measured time.
			TArray<uint8> Bytes = WriteGraph(Save);
			Written = Bytes.Num();
			benchmark::DoNotOptimize(Bytes.GetData());
		}
		SetBytesProcessed(State, Written);
	}

	void BM_ObjectGraphWriterAndContainer(benchmark::State& State)
	{
		UCorvainSaveGame* Save = MakeLargeSave((int32)State.range(0));
		int64 Written = 0;
		int64 Packed = 0;
		for (auto _ : State)
		{
			const TArray<uint8> Bytes = WriteGraph(Save);
			TArray<uint8> Container;
			if (!UCorvainHelperLibrary::CompressBuffer(Bytes, Container))
			{
				// The error marks the run as failed, and returning here leaves the size counters
				// unset.
				State.SkipWithError("CompressBuffer failed");
				return;
			}
			Written = Bytes.Num();
			Packed = Container.Num();
			benchmark::DoNotOptimize(Container.GetData());
		}
		SetBytesProcessed(State, Written);
		State.counters["packed_bytes"] = (double)Packed;
	}

	void BM_CompressedContainer(benchmark::State& State)
	{
		// Serialized once before the loop, so only compression is timed.
		const TArray<uint8> Bytes = WriteGraph(MakeLargeSave((int32)State.range(0)));
		int64 Packed = 0;
		for (auto _ : State)
		{
			TArray<uint8> Container;
			if (!UCorvainHelperLibrary::CompressBuffer(Bytes, Container))
			{
				State.SkipWithError("CompressBuffer failed");
				return;
			}
			Packed = Container.Num();
			benchmark::DoNotOptimize(Container.GetData());
		}
		SetBytesProcessed(State, Bytes.Num());
		State.counters["packed_bytes"] = (double)Packed;
	}

	// The container compresses at the best-compression level; plain zlib at the same level is the
	// floor it can be held against.
	void BM_PlainZlib(benchmark::State& State)
	{
		const TArray<uint8> Bytes = WriteGraph(MakeLargeSave((int32)State.range(0)));
		// Sized for zlib's worst case and allocated once, so unlike the container's fresh array it
		// adds no allocation to the timing.
		std::vector<Bytef> Out(compressBound((uLong)Bytes.Num()));
		int64 Packed = 0;
		for (auto _ : State)
		{
			// compress2 reads this as the buffer's capacity and overwrites it with the compressed
			// length, so it must be reset on every pass.
			uLongf OutSize = (uLongf)Out.size();
			if (compress2(Out.data(), &OutSize, Bytes.GetData(), (uLong)Bytes.Num(), Z_BEST_COMPRESSION) != Z_OK)
			{
				State.SkipWithError("compress2 failed");
				return;
			}
			Packed = (int64)OutSize;
			benchmark::DoNotOptimize(Out.data());
		}
		SetBytesProcessed(State, Bytes.Num());
		State.counters["packed_bytes"] = (double)Packed;
	}
}

BENCHMARK(BM_ObjectGraphWriter)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectGraphWriterAndContainer)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompressedContainer)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainZlib)->Arg(500)->Arg(4000)->Unit(benchmark::kMillisecond);
