/*
 * Drives a particle event stream and an instanced mesh through simulated frames of moving bullets,
 * measuring frame time and memory growth. The fixture gives each bullet one tracked particle and
 * one mesh instance, tied together by a shared index. A frame writes every bullet's arguments and
 * transform, then lets the stream process them once. One benchmark times single frames with a
 * rising frame number, while the other repeats blocks of a thousand and compares resident memory
 * around each.
 */
#include "Components/InstancedStaticMeshComponent.h"
#include "KZWParticleEventStream.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>

#include <cstdio>

// The presentation half of a full bullet frame: every live bullet sends its eight particle
// arguments to its tracked particle and rewrites its mesh instance. Budget: 1 ms on one core.
namespace
{
	constexpr int32 NumBullets = 2048;

	struct FBulletFrameFixture
	{
		FBulletFrameFixture()
		{
			Mesh = NewObject<UInstancedStaticMeshComponent>(GetTransientPackage());
			// The fixture is a plain struct whose pointer the garbage collector does not see, so
			// the root set keeps the mesh alive until the destructor.
			Mesh->AddToRoot();
			for (int32 Index = 0; Index < NumBullets; ++Index)
			{
				// Handle and instance are added in the same pass, so RunFrame can use one Index
				// for both.
				Handles.Add(Stream.SpawnTracked(BulletPfx, Mesh));
				Mesh->AddInstance(FTransform(FVector(float(Index), 0.f, 0.f)), true);
			}
		}

		~FBulletFrameFixture() { Mesh->RemoveFromRoot(); }

		void RunFrame(int32 Frame)
		{
			const float Age = Frame * (1.f / 60.f);
			for (int32 Index = 0; Index < NumBullets; ++Index)
			{
				const FVector Position(float(Index), Age * 100.f, 50.f);
				const uint32 Handle = Handles[Index];
				Stream.SetSpawnTrackedArg(Handle, PosName, Position);
				Stream.SetSpawnTrackedArg(Handle, VelName, FVector(0.f, 100.f, 0.f));
				Stream.SetSpawnTrackedArg(Handle, RadiusName, 4.f);
				Stream.SetSpawnTrackedArg(Handle, ColorName, FVector4(1.f, 0.5f, 0.f, 1.f));
				Stream.SetSpawnTrackedArg(Handle, InitName, Frame == 0 ? 1 : 0);
				Stream.SetSpawnTrackedArg(Handle, SeedName, Index);
				// Phase stops at 1 after a second: frame 30 gives 0.5, frame 60 and later give 1,
				// while the position keeps moving.
				Stream.SetSpawnTrackedArg(Handle, PhaseName, FMath::Min(Age, 1.f));
				Stream.SetSpawnTrackedArg(Handle, PierceName, 0);
				Mesh->UpdateInstanceTransform(Index, FTransform(FRotator::ZeroRotator, Position, FVector(0.2f)), true, false, true);
			}
			Stream.ProcessFrame();
		}

		FKZWParticleEventStream Stream;
		UInstancedStaticMeshComponent* Mesh = nullptr;
		TArray<uint32> Handles;
		const FName BulletPfx{TEXT("Weapons.Bullet")};
		const FName PosName{TEXT("pos")};
		const FName VelName{TEXT("vel")};
		const FName RadiusName{TEXT("radius")};
		const FName ColorName{TEXT("color")};
		const FName InitName{TEXT("init")};
		const FName SeedName{TEXT("random_seed")};
		const FName PhaseName{TEXT("phase")};
		const FName PierceName{TEXT("pierce_count")};
	};

	// Resident set size in bytes (Linux), 0 when it cannot be read.
	int64 ResidentBytes()
	{
		long Pages = 0;
		long Resident = 0;
		FILE* File = std::fopen("/proc/self/statm", "r");
		if (File == nullptr)
		{
			return 0;
		}
		// The first two fields are total and resident size in pages; 1,000 resident pages give
		// 4,096,000 bytes.
		const int Read = std::fscanf(File, "%ld %ld", &Pages, &Resident);
		std::fclose(File);
		return Read == 2 ? int64(Resident) * 4096 : 0;
	}

	void BM_BulletPresentationFrame(benchmark::State& State)
	{
		FBulletFrameFixture Fixture;
		int32 Frame = 0;
		for (auto _ : State)
		{
			Fixture.RunFrame(Frame++);
		}
		State.counters["handles"] = NumBullets;
		State.counters["args_per_frame"] = NumBullets * 8;
		State.counters["instance_updates_per_frame"] = NumBullets;
	}
	BENCHMARK(BM_BulletPresentationFrame)->Unit(benchmark::kMicrosecond);

	// A thousand frames after a warm-up: the stream's log and the mesh's script are bounded, so
	// the resident memory does not grow with the frames.
	void BM_BulletPresentationThousandFrames(benchmark::State& State)
	{
		FBulletFrameFixture Fixture;
		for (int32 Frame = 0; Frame < 100; ++Frame)
		{
			Fixture.RunFrame(Frame);
		}
		int64 Growth = 0;
		for (auto _ : State)
		{
			const int64 Before = ResidentBytes();
			for (int32 Frame = 0; Frame < 1000; ++Frame)
			{
				Fixture.RunFrame(Frame);
			}
			// Keeps the largest growth of any block; starting from 0, a block that shrinks leaves
			// it unchanged.
			Growth = FMath::Max(Growth, ResidentBytes() - Before);
		}
		State.counters["rss_growth_bytes"] = double(Growth);
		State.counters["logged_calls"] = Fixture.Stream.GetCallLog().Num();
		State.counters["mesh_script_calls"] = Fixture.Mesh->GetCalls().Num();
	}
	// Three fixed iterations make 3,000 measured frames after the 100 of warm-up.
	BENCHMARK(BM_BulletPresentationThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
}
