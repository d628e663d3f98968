#include "ShippedRoomInfos.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenParameters.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapBlob.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenTriangleOverlap.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

// The generator's hot paths on the shipped rooms: a whole map, the triangle tests behind every
// placement, the map blob beside plain zlib, picking one layout out of a batch file, and a load
// from a cache folder of many files.
namespace
{
	constexpr int32 BenchRooms = 40;
	// The room count the recipe grows to; the sized benchmarks set it before each map.
	int32 TargetRooms = BenchRooms;
	// The map grows in stages of a few rooms. A stage that falls short within its failure budget
	// is undone from its stored state and tried again with new draws; a stage that fails every
	// try undoes the stage before it too, since that one may have walled the map in.
	constexpr int32 StageRooms = 5;
	constexpr int32 FailuresPerStage = 24;
	constexpr int32 TriesPerStage = 4;
	constexpr int32 MaxStageTries = 64;

	bool GrowStage(ARadudLevelGenActor* Generator, int32 TargetRooms)
	{
		using FDoors = URadudMapDoorSelectRuleBlueprintLibrary;
		using FRooms = URadudRoomSelectRuleBlueprintLibrary;
		using FRoomDoors = URadudRoomDoorSelectRuleBlueprintLibrary;
		for (int32 Failures = 0; Generator->MapInGeneration->Rooms.Num() < TargetRooms && Failures < FailuresPerStage;)
		{
			const TArray<URadudMapDoorSelectRule*> Doors = {FDoors::PickAllOpenDoors(Generator)};
			const TArray<URadudRoomSelectRule*> Rooms = {FRooms::PickAllRooms(Generator), FRooms::FilterByRoomType(Generator, TEXT("Start"), true),
				FRooms::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(Generator)};
			const TArray<URadudRoomDoorSelectRule*> RoomDoors = {FRoomDoors::PickAllDoors(Generator), FRoomDoors::FilterToSelectedMapDoorType(Generator)};
			int32 Id = 0;
			Failures += Generator->TryAddRoomConnected(Doors, Rooms, RoomDoors, {}, FColor::White, Id) ? 0 : 1;
			Generator->ReturnRadudRulesToPool(Doors, Rooms, RoomDoors);
		}
		return Generator->MapInGeneration->Rooms.Num() >= TargetRooms;
	}

	// Runs one stage inside a failure level; true when it reached its rooms.
	bool TryStage(ARadudLevelGenActor* Generator, int32 TargetRooms)
	{
		Generator->PushFailureModeStack();
		if (!GrowStage(Generator, TargetRooms))
		{
			Generator->SetFailureMode();
		}
		return !Generator->PopFailureModeStack();
	}

	void GrowToBenchRooms(UObject* Self, void*)
	{
		ARadudLevelGenActor* Generator = static_cast<ARadudLevelGenActor*>(Self);
		int32 Id = 0;
		Generator->AddRoomExplicit({URadudRoomSelectRuleBlueprintLibrary::PickRooms(Generator, {TEXT("Start_Pod")}, false)}, FTransform::Identity, {}, Id, FLinearColor::White);
		Generator->GlobalPostRoomSelectRules = {URadudRoomSelectRuleBlueprintLibrary::FilterByMaxRoomCount(Generator)};
		// Stored states from before each stage that succeeded, latest last.
		TArray<int32> StageStarts;
		int32 Tries = 0;
		for (int32 StageTry = 0; Generator->MapInGeneration->Rooms.Num() < TargetRooms && StageTry < MaxStageTries; ++StageTry)
		{
			const int32 Handle = Generator->StoreGenerationState();
			Generator->DebugRetryPointStart(TEXT("Stage"), FColor::Cyan, Tries);
			const bool bGrown = TryStage(Generator, FMath::Min(Generator->MapInGeneration->Rooms.Num() + StageRooms, TargetRooms));
			Generator->DebugRetryPointEnd(bGrown);
			if (bGrown)
			{
				StageStarts.Add(Handle);
				Tries = 0;
				continue;
			}
			Generator->RestoreGenerationState(Handle);
			Generator->ForgetGenerationState(Handle);
			if (++Tries >= TriesPerStage && StageStarts.Num() > 0)
			{
				const int32 Previous = StageStarts.Pop();
				Generator->RestoreGenerationState(Previous);
				Generator->ForgetGenerationState(Previous);
				Tries = 0;
			}
		}
	}

	ARadudLevelGenActor* MakeGenerator()
	{
		static ARadudLevelGenActor* Generator = nullptr;
		if (Generator == nullptr)
		{
			FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
			ARadudLevelGenActor::StaticClass()->SetScriptOverride(TEXT("GenerateLevelLayout"), &GrowToBenchRooms);
			ARadudLevelGenActor::StaticClass()->SetScriptOverride(TEXT("GenerateLevelLayoutPhase2"), [](UObject*, void*) {});
			ARadudLevelGenActor::StaticClass()->SetScriptOverride(TEXT("GenerateLevelLayoutPhaseLocators"), [](UObject*, void*) {});
			Generator = NewObject<ARadudLevelGenActor>(GetTransientPackage());
			Generator->AddToRoot();
			Generator->CreateRoomInfos(LoadShippedRoomInfos());
		}
		return Generator;
	}

	ULevelGenMap* GenerateMap(int32 Seed, int32 Rooms = BenchRooms)
	{
		ARadudLevelGenActor* Generator = MakeGenerator();
		TargetRooms = Rooms;
		Generator->SetRandomSeed(Seed);
		return Generator->GenerateMap();
	}

	double ThreadSeconds()
	{
		timespec Now;
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
		return (double)Now.tv_sec + (double)Now.tv_nsec * 1e-9;
	}

	void BM_Generate40RoomMap(benchmark::State& State)
	{
		int32 Seed = 0;
		int64 Rooms = 0;
		for (auto _ : State)
		{
			ULevelGenMap* Map = GenerateMap(++Seed);
			Rooms += Map->Rooms.Num();
			Map->MarkAsGarbage();
			if (Seed % 16 == 0)
			{
				State.PauseTiming();
				CollectGarbage(RF_NoFlags);
				State.ResumeTiming();
			}
		}
		State.counters["rooms_per_map"] = (double)Rooms / (double)State.iterations();
	}
	BENCHMARK(BM_Generate40RoomMap)->Unit(benchmark::kMillisecond);

	// The budget holds for the worst seed, not the mean: one iteration makes the maps of seeds 1
	// to N at the requested size and reports the slowest in thread CPU time, which the machine's
	// other work does not inflate. "checksum" chains the maps' blob CRCs, so two builds that
	// print the same one made the same maps byte for byte.
	void BM_GenerateMaps(benchmark::State& State)
	{
		const int32 Rooms = (int32)State.range(0);
		const int32 Seeds = (int32)State.range(1);
		// The rooms load once, outside every map's time.
		MakeGenerator();
		double Worst = 0.0;
		double Total = 0.0;
		int64 Placed = 0;
		uLong Checksum = 0;
		for (auto _ : State)
		{
			Worst = 0.0;
			Placed = 0;
			Checksum = crc32(0, nullptr, 0);
			for (int32 Seed = 1; Seed <= Seeds; ++Seed)
			{
				const double Start = ThreadSeconds();
				ULevelGenMap* Map = GenerateMap(Seed, Rooms);
				const double Seconds = ThreadSeconds() - Start;
				Worst = FMath::Max(Worst, Seconds);
				Total += Seconds;
				Placed += Map->Rooms.Num();
				State.PauseTiming();
				TArray<uint8> Blob;
				FLevelGenMapBlob::Write(Map, Blob);
				Checksum = crc32(Checksum, Blob.GetData(), (uInt)Blob.Num());
				Map->MarkAsGarbage();
				CollectGarbage(RF_NoFlags);
				State.ResumeTiming();
			}
		}
		State.counters["worst_ms"] = Worst * 1e3;
		State.counters["mean_ms"] = Total * 1e3 / ((double)Seeds * (double)State.iterations());
		State.counters["rooms_per_map"] = (double)Placed / (double)Seeds;
		State.counters["checksum"] = (double)Checksum;
	}
	BENCHMARK(BM_GenerateMaps)->Name("BM_GenerateMapWorstOf20")->ArgsProduct({{40, 80, 160, 240, 320}, {20}})->Unit(benchmark::kMillisecond)->Iterations(1);
	// Many seeds for comparing two builds' maps; run by name.
	BENCHMARK(BM_GenerateMaps)->Name("BM_MapChecksums")->ArgsProduct({{5, 20, 40, 100, 200, 320}, {200}})->Unit(benchmark::kMillisecond)->Iterations(1);

	// Pairs of triangles of room size scattered so that some cut each other.
	TArray<FVector> RandomTriangles(int32 Count)
	{
		FRandomStream Stream(4242);
		TArray<FVector> Vertices;
		for (int32 Index = 0; Index < Count * 3; ++Index)
		{
			Vertices.Add(FVector(Stream.FRandRange(-500.f, 500.f), Stream.FRandRange(-500.f, 500.f), Stream.FRandRange(0.f, 400.f)));
		}
		return Vertices;
	}

	template <bool (*Test)(const FVector&, const FVector&, const FVector&, const FVector&, const FVector&, const FVector&)>
	void BM_TrianglePairs(benchmark::State& State)
	{
		const TArray<FVector> A = RandomTriangles(1024);
		const TArray<FVector> B = RandomTriangles(1024);
		int64 Overlapping = 0;
		for (auto _ : State)
		{
			for (int32 Index = 0; Index + 2 < A.Num(); Index += 3)
			{
				Overlapping += Test(A[Index], A[Index + 1], A[Index + 2], B[Index], B[Index + 1], B[Index + 2]) ? 1 : 0;
			}
		}
		State.SetItemsProcessed(State.iterations() * 1024);
		State.counters["overlapping"] = (double)Overlapping / (double)State.iterations();
	}
	BENCHMARK(BM_TrianglePairs<&LevelGenTriangleOverlap::TrianglesOverlap3D>)->Name("BM_TrianglePairs3D");
	BENCHMARK(BM_TrianglePairs<&LevelGenTriangleOverlap::TrianglesOverlap2D>)->Name("BM_TrianglePairs2D");

	// The blob of a 40-room map and its inflated payload.
	const TArray<uint8>& SampleBlob()
	{
		static TArray<uint8> Blob;
		if (Blob.Num() == 0)
		{
			FLevelGenMapBlob::Write(GenerateMap(1), Blob);
		}
		return Blob;
	}

	TArray<uint8> SamplePayload()
	{
		const TArray<uint8>& Blob = SampleBlob();
		const uLongf Raw = ((uLongf)Blob[1] << 24) | ((uLongf)Blob[2] << 16) | ((uLongf)Blob[3] << 8) | (uLongf)Blob[4];
		TArray<uint8> Payload;
		Payload.SetNumUninitialized((int32)Raw);
		uLongf Length = Raw;
		uncompress(Payload.GetData(), &Length, Blob.GetData() + FLevelGenMapBlob::HeaderSize, (uLong)(Blob.Num() - FLevelGenMapBlob::HeaderSize));
		return Payload;
	}

	void BM_MapBlobWriteAndRead(benchmark::State& State)
	{
		ULevelGenMap* Map = GenerateMap(1);
		Map->AddToRoot();
		int64 Bytes = 0;
		int64 Reads = 0;
		for (auto _ : State)
		{
			TArray<uint8> Blob;
			FLevelGenMapBlob::Write(Map, Blob);
			ULevelGenMap* Read = NewObject<ULevelGenMap>(GetTransientPackage());
			benchmark::DoNotOptimize(FLevelGenMapBlob::Read(Blob, Read));
			Read->MarkAsGarbage();
			Bytes += Blob.Num();
			// Maps read are collected as the game would, outside the timing: left to pile up, their
			// fresh pages would be timed as the codec's.
			if (++Reads % 16 == 0)
			{
				State.PauseTiming();
				CollectGarbage(RF_NoFlags);
				State.ResumeTiming();
			}
		}
		Map->RemoveFromRoot();
		State.counters["payload_bytes"] = (double)SamplePayload().Num();
		State.counters["blob_bytes"] = (double)Bytes / (double)State.iterations();
	}
	BENCHMARK(BM_MapBlobWriteAndRead)->Unit(benchmark::kMicrosecond);

	void BM_ZlibSamePayload(benchmark::State& State)
	{
		const TArray<uint8> Payload = SamplePayload();
		for (auto _ : State)
		{
			TArray<uint8> Packed;
			uLongf PackedLength = compressBound((uLong)Payload.Num());
			Packed.SetNumUninitialized((int32)PackedLength);
			compress(Packed.GetData(), &PackedLength, Payload.GetData(), (uLong)Payload.Num());
			TArray<uint8> Unpacked;
			Unpacked.SetNumUninitialized(Payload.Num());
			uLongf Length = (uLongf)Payload.Num();
			uncompress(Unpacked.GetData(), &Length, Packed.GetData(), PackedLength);
			benchmark::DoNotOptimize(Unpacked.GetData());
		}
		State.counters["payload_bytes"] = (double)Payload.Num();
	}
	BENCHMARK(BM_ZlibSamePayload)->Unit(benchmark::kMicrosecond);

	void BM_ReadOneLayoutOf40(benchmark::State& State)
	{
		TArray<uint32> Seeds;
		TArray<TArray<uint8>> Blobs;
		for (int32 Seed = 1; Seed <= 40; ++Seed)
		{
			Seeds.Add((uint32)Seed);
			Blobs.AddDefaulted_GetRef();
			FLevelGenMapBlob::Write(GenerateMap(Seed), Blobs.Last());
		}
		TArray<uint8> File;
		FMemoryWriter Writer(File);
		ULevelGenCache::WriteBiolayoutFile(&Writer, Seeds, Blobs);
		for (auto _ : State)
		{
			FMemoryReader Reader(File);
			TArray<uint8> Layout;
			benchmark::DoNotOptimize(ULevelGenCache::ReadBiolayoutLevelData(&Reader, [](const TArray<uint32>& All) { return All.Num() - 1; }, Layout));
		}
		State.counters["file_bytes"] = (double)File.Num();
	}
	BENCHMARK(BM_ReadOneLayoutOf40)->Unit(benchmark::kMicrosecond);

	// A layout cache of 200 batch files of one 40-room layout each in one folder: LoadLevelGen
	// lists the folder, draws a file by its size, reads the drawn layout and decodes it.
	void BM_LoadLevelGenOf200Files(benchmark::State& State)
	{
		ARadudLevelGenActor* Generator = MakeGenerator();
		TArray<uint8> Blob;
		FLevelGenMapBlob::Write(GenerateMap(1), Blob);
		const FString SavedContentDir = FPaths::ProjectContentDir();
		const FString ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("LoadLevelGenBenchmark"), FString::FromInt(::getpid())) + TEXT("/");
		const FString Folder = ContentDir / TEXT("LevelGen") / Generator->GetArchetype()->GetName();
		IFileManager::Get().MakeDirectory(*Folder, true);
		for (int32 Index = 0; Index < 200; ++Index)
		{
			TArray<uint8> File;
			FMemoryWriter Writer(File);
			ULevelGenCache::WriteBiolayoutFile(&Writer, {(uint32)Index + 1}, {Blob});
			TUniquePtr<FArchive> Out(IFileManager::Get().CreateFileWriter(*(Folder / FString::Printf(TEXT("%d-1.biolayout"), Index + 1))));
			Out->Serialize(File.GetData(), File.Num());
			Out->Close();
		}
		FPaths::SetProjectContentDir(ContentDir);
		ULevelGenMap* Map = NewObject<ULevelGenMap>(GetTransientPackage());
		Map->AddToRoot();
		int64 Loaded = 0;
		for (auto _ : State)
		{
			Loaded += ULevelGenCache::LoadLevelGen(Map, Generator, FLevelGenParameters(), false) ? 1 : 0;
		}
		State.counters["loaded"] = (double)Loaded / (double)State.iterations();
		State.counters["rooms"] = (double)Map->Rooms.Num();
		Map->RemoveFromRoot();
		FPaths::SetProjectContentDir(SavedContentDir);
		IFileManager::Get().DeleteDirectory(*FPaths::GetPath(ContentDir), false, true);
	}
	BENCHMARK(BM_LoadLevelGenOf200Files)->Unit(benchmark::kMillisecond);
}
