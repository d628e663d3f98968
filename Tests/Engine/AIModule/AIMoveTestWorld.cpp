/*
 * Builds a small world for each test, drives it by fixed frames and records how moves end. The
 * suite loads the project's collision profiles once, SetUp then creates the floor, block and
 * navigation bounds, and Spawn hooks each possessed character's path following to Heard. Time
 * passes only through Step, so tests decide when the AI acts.
 */
#include "AIMoveTestWorld.h"

#include "Engine/BlockingVolume.h"
#include "Engine/CollisionProfile.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "UObject/UObjectGlobals.h"

void FAIMoveWorldTest::SetUpTestSuite()
{
	ProcessNewlyLoadedUObjects();
	// The project directory must be set before the engine ini is loaded from it, and the collision
	// profiles are read from that ini.
	FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
}

void FAIMoveWorldTest::TearDownTestSuite()
{
	FPaths::ResetDirectories();
}

void FAIMoveWorldTest::SetUp()
{
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("AIMoveTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
	// Volumes are 200-unit cubes before scaling: 0.1 in Z gives 20 units centred on -10, so the
	// top lies at 0.
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, -10.f), FVector(20.f, 20.f, 0.1f)));
	World->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(0.f, 0.f, 100.f), FVector(2.f, 2.f, 1.f)));
	World->SpawnActor<ANavMeshBoundsVolume>(ANavMeshBoundsVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector::ZeroVector, FVector(21.f, 21.f, 5.f)));
	Step();
}

void FAIMoveWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	CollectGarbage(RF_NoFlags);
}

AAITestCharacter* FAIMoveWorldTest::Spawn(const FVector& FeetLocation, EAutoPossessAI AutoPossess, bool bPlaced)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	// Construction is deferred because auto possession is decided while spawning finishes, so
	// AutoPossessAI has to be set first.
	Params.bDeferConstruction = true;
	if (bPlaced)
	{
		// As the map loader places actors of the level.
		Params.ObjectFlags |= RF_WasLoaded;
	}
	AAITestCharacter* Character = World->SpawnActor<AAITestCharacter>(Params);
	Character->AutoPossessAI = AutoPossess;
	Character->FinishSpawning(FTransform(FeetLocation + FVector(0.f, 0.f, 90.f)));
	if (AAIController* Controller = ControllerOf(Character))
	{
		Controller->GetPathFollowingComponent()->OnRequestFinished.AddLambda([this](FAIRequestID RequestID, const FPathFollowingResult& Result) {
			Heard.Add({RequestID, Result});
		});
	}
	return Character;
}

AAIController* FAIMoveWorldTest::ControllerOf(AAITestCharacter* Character) const
{
	return Character != nullptr ? Cast<AAIController>(Character->GetController()) : nullptr;
}

void FAIMoveWorldTest::Step(int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

bool FAIMoveWorldTest::StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames)
{
	// The predicate runs before each frame and once after the last, so it may also sample
	// per-frame state.
	for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Predicate())
		{
			return true;
		}
		Step();
	}
	return Predicate();
}
