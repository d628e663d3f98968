// One player character's per-frame probes on the vault test map (Content/Maps/VaultTest.ini):
// the ledge-top search while it moves, the floor trace's slopes, the three slope traces and the
// ledge-drop probes, asked in one frame and read in the next (the world's end-of-frame queries
// included). Two places: /0 on the shaft's floor pushing at the 200 ledge's face, too high to
// vault (every ray of the search finds the wall); /1 on the 160 ledge's top by its edge over the
// shaft (a drop to find). Budget: 20 us a frame on the game thread, no allocation after warm-up.
// Counters: "allocs" per frame; "drops" the mean ledge drops found (1 at the edge: the probes
// answered).
#include "CoreMinimal.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/World.h"
#include "Game/Biomes/PlayerEnvironmentTweakables.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace
{
	// The vault test map without its game mode and one possessed character standing at Place,
	// pushing along Push (ground vaulting on, so that the ledge search runs every frame), with the
	// slope traces on.
	struct FProbesScene
	{
		FProbesScene(const FVector& Place, const FVector& InPush) : Push(InPush)
		{
			ProcessNewlyLoadedUObjects();
			FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PlayerProbesBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			FString Map;
			FFileHelper::LoadFileToString(Map, *(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/Maps/VaultTest.ini")));
			FString Geometry;
			Map.Split(TEXT("[Box ShaftFloor]"), nullptr, &Geometry);
			FMapFileLoader::LoadTextIntoWorld(World, TEXT("[Box ShaftFloor]") + Geometry, TEXT("VaultTest"));
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			const float HalfHeight = GetDefault<APlayerCharacter>()->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
			Character = World->SpawnActor<APlayerCharacter>(Place + FVector(0.f, 0.f, HalfHeight + 1.f), Push.Rotation());
			Controller->Possess(Character);
			Character->bLevelFullyGeneratedOnClient = true;
			Character->UpdateLevelGenerationReady();
			PlayerWideTweakables::VaultGroundVaultingEnabled.GetMutable() = true;
			PlayerEnvironmentTweakables::SlopeFwdTracesActive.GetMutable() = true;
			for (int32 Index = 0; Index < 10; ++Index)
			{
				World->Tick(LEVELTICK_All, Delta);
			}
		}

		~FProbesScene()
		{
			PlayerWideTweakables::VaultGroundVaultingEnabled.GetMutable() = false;
			PlayerEnvironmentTweakables::SlopeFwdTracesActive.GetMutable() = false;
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// The probes of one frame, then the end of the frame's queries.
		void Frame()
		{
			Character->MovementInputWorldSpace = Push;
			Character->GetCharacterMovement()->Velocity = Push * 300.f;
			Character->CheckLedgeVault();
			Character->UpdateFloorProbes(Delta);
			World->RunAsyncCollisionQueries();
			++GFrameCounter;
		}

		static constexpr float Delta = 1.f / 60.f;
		FVector Push;
		UWorld* World = nullptr;
		APlayerCharacter* Character = nullptr;
	};
}

static void BM_PlayerProbes(benchmark::State& State)
{
	const bool bAtTheEdge = State.range(0) == 1;
	FProbesScene Scene(bAtTheEdge ? FVector(300.f, 770.f, 160.f) : FVector(-39.f, 1200.f, -3000.f), bAtTheEdge ? FVector(0.f, 1.f, 0.f) : FVector(1.f, 0.f, 0.f));
	for (int32 Index = 0; Index < 60; ++Index)
	{
		Scene.Frame();
	}
	double Drops = 0.0;
	AllocationCounter::Start();
	for (auto _ : State)
	{
		Scene.Frame();
		Drops += Scene.Character->LedgeDrops.Num();
	}
	State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	State.counters["drops"] = benchmark::Counter(Drops, benchmark::Counter::kAvgIterations);
	if (Scene.Character->IsVaulting())
	{
		State.SkipWithError("the character vaulted: the ledge should be out of reach");
	}
}
BENCHMARK(BM_PlayerProbes)->Arg(0)->Arg(1);
