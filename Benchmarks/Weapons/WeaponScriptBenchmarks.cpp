// Weapon command scripts under load. BM_ScriptRunners: one frame of the script manager (step and
// end of step) over 500 guns firing volleys (loops, spawns, a bullet change, a death event each,
// random pauses), the bullet pool full: at most 0.3 ms a frame and 50 ns a token ("tokens" is
// tokens read a frame), no allocation a frame. BM_ScriptEndFrame: the end-of-frame pass of a
// script tracking 5,000 bullets with death events, none of which fires: at most 0.2 ms. Counter
// "allocs" is heap allocations per iteration.
#include "CoreMinimal.h"
#include "CommandScriptComponent.h"
#include "CommandScriptManager.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Weapons/WeaponCommandScript.h"
#include "Game/Weapons/WeaponCommandScriptParameters.h"
#include "Game/Weapons/WeaponCommandScriptRunner.h"
#include "GameFramework/Actor.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	// A world with the script and bullet managers over a content folder of its own.
	struct FScriptWorld
	{
		FScriptWorld()
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			PreviousContentDir = FPaths::ProjectContentDir();
			// Under the checkout's Saved folder, which no commit takes, whichever folder it runs from.
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), FString::Printf(TEXT("WeaponScriptBenchmark-%u"), FPlatformProcess::GetCurrentProcessId())) + TEXT("/");
			FPaths::SetProjectContentDir(ContentDir);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("WeaponScriptBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Scripts = World->SpawnActor<ACommandScriptManager>();
			World->SpawnActor<ABulletManager>();
			// A bullet that stands still for an hour.
			Write(TEXT("Bullets/BT_Still.asset"),
				TEXT("Begin Class Parent=/Script/Quillark.BulletType\n\tSpawnData=(Speed=0.0,MaxLifeTime=3600.0,MaxDistance=100000.0,CollisionRadius=1.0)\nEnd Class\n"));
		}

		~FScriptWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			FPaths::SetProjectContentDir(PreviousContentDir);
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void Write(const FString& Path, const FString& Text) const
		{
			const FString File = ContentDir + Path;
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
			FFileHelper::SaveStringToFile(Text, *File);
		}

		UClass* LoadScript(const TCHAR* Name, const FString& Body) const
		{
			Write(FString::Printf(TEXT("WeaponScripts/%s.cscript"), Name), TEXT("Parent=/Script/Quillark.WeaponCommandScript\n") + Body);
			return LoadClass<UObject>(nullptr, *FString::Printf(TEXT("/Game/WeaponScripts/%s.%s_C"), Name, Name));
		}

		// A gun: an actor whose root is a script component.
		UCommandScriptComponent* SpawnOwner(const FVector& Location) const
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UCommandScriptComponent* Component = NewObject<UCommandScriptComponent>(Owner, TEXT("Scripted"));
			Owner->SetRootComponent(Component);
			Component->RegisterComponent();
			Owner->SetActorLocation(Location);
			return Component;
		}

		UWorld* World = nullptr;
		ACommandScriptManager* Scripts = nullptr;
		FString ContentDir;
		FString PreviousContentDir;
	};

	// One timed frame: the step and the end of step; the tokens read. Not inlined, so callgrind
	// can count it alone.
	FORCENOINLINE int64 TimedScriptFrame(ACommandScriptManager& Scripts, const TArray<TSharedPtr<FCommandScriptRunner>>& Runners, float Frame)
	{
		Scripts.TickOnce(1, Frame, true, true);
		// A waiting runner keeps its last count: each is taken once.
		int64 Tokens = 0;
		for (const TSharedPtr<FCommandScriptRunner>& Runner : Runners)
		{
			Tokens += Runner->TokensRead;
			Runner->TokensRead = 0;
		}
		Scripts.EndTickOnce(1, Frame);
		return Tokens;
	}

	void BM_ScriptRunners(benchmark::State& State)
	{
		FScriptWorld Setup;
		// A gun's volley: three bullets turning apart, each of which leaves a second bullet where
		// it dies, then a pause of 0.25-0.75 s; 10,000 volleys (the most a loop may run) outlast
		// any measurement.
		const TCHAR* Bullet = TEXT("/Game/Bullets/BT_Still.BT_Still_C");
		UClass* Script = Setup.LoadScript(TEXT("WS_Volley"), FString::Printf(TEXT(
			"ForLoop 1 10000\n"
			"ForLoop 0 2\n"
			"RotateTransform (Yaw=10)\n"
			"SpawnBullet %s Parent\n"
			"BulletChangeSpeed 2 0.5 Mul 0 0\n"
			"StartBulletDeathEvent 1\n"
			"SpawnBullet %s Absolute\n"
			"EndEvent\n"
			"EndLoop\n"
			"RndDelaySeconds 0.5 0.25\n"
			"EndLoop\n"), Bullet, Bullet));
		if (!Script)
		{
			State.SkipWithError("the script did not load");
			return;
		}
		const int32 Count = static_cast<int32>(State.range(0));
		UWeaponCommandScriptParameters* Parameters = NewObject<UWeaponCommandScriptParameters>(Setup.World);
		TArray<TSharedPtr<FCommandScriptRunner>> Runners;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Runners.Add(Setup.Scripts->RunScript(Script, Setup.SpawnOwner(FVector(Index * 10.f, 0.f, 0.f)), Parameters, static_cast<uint32>(Index + 1)));
			if (!Runners.Last().IsValid())
			{
				State.SkipWithError("the script did not run");
				return;
			}
		}
		constexpr float Frame = 1.f / 60.f;
		// Two seconds in: every runner spawned, the bullet pool is full and the lists are grown.
		for (int32 Warm = 0; Warm < 120; ++Warm)
		{
			Setup.Scripts->TickOnce(1, Frame, true, true);
			Setup.Scripts->EndTickOnce(1, Frame);
		}
		int64 Tokens = 0;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Tokens += TimedScriptFrame(*Setup.Scripts, Runners, Frame);
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["tokens"] = benchmark::Counter(static_cast<double>(Tokens), benchmark::Counter::kAvgIterations);
		if (Setup.Scripts->GetNumRunners(1) != Count)
		{
			State.SkipWithError("a runner ended");
		}
	}
	BENCHMARK(BM_ScriptRunners)->Arg(500)->Unit(benchmark::kMicrosecond);

	void BM_ScriptEndFrame(benchmark::State& State)
	{
		FScriptWorld Setup;
		const TCHAR* Bullet = TEXT("/Game/Bullets/BT_Still.BT_Still_C");
		// The world's bullet pool holds 2,048: 2,000 live bullets, their entries repeated to Count.
		constexpr int32 Live = 2000;
		UClass* Script = Setup.LoadScript(TEXT("WS_Tracking"),
			FString::Printf(TEXT("ForLoop 1 %d\nSpawnBullet %s Absolute\nStartBulletDeathEvent 1\nSpawnBullet %s Absolute\nEndEvent\nEndLoop\nRndDelaySeconds 3600 0\n"), Live, Bullet, Bullet));
		if (!Script)
		{
			State.SkipWithError("the script did not load");
			return;
		}
		const TSharedPtr<FWeaponCommandScriptRunner> Runner = StaticCastSharedPtr<FWeaponCommandScriptRunner>(
			Setup.Scripts->RunScript(Script, Setup.SpawnOwner(FVector::ZeroVector), NewObject<UWeaponCommandScriptParameters>(Setup.World), 1));
		Setup.Scripts->TickOnce(1, 1.f / 60.f, true, true);
		if (!Runner.IsValid() || Runner->TrackedBullets.Num() != Live)
		{
			State.SkipWithError("the bullets are not tracked");
			return;
		}
		const int32 Count = static_cast<int32>(State.range(0));
		for (int32 Index = Live; Index < Count; ++Index)
		{
			Runner->TrackedBullets.Add(Runner->TrackedBullets[Index % Live]);
		}
		UWeaponCommandScript* Interpreter = GetMutableDefault<UWeaponCommandScript>();
		AllocationCounter::Start();
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Interpreter->EndFrame(*Runner));
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		if (Runner->TrackedBullets.Num() != Count)
		{
			State.SkipWithError("an entry went");
		}
	}
	BENCHMARK(BM_ScriptEndFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);
}
