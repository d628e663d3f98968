/*
 * Builds and steps the game worlds for the presentation tests. Worlds made through MakeWorld are
 * listed, and Step and TearDown work from that list.
 */
#include "Support/PresentationTestWorld.h"

#include "UObject/UObjectGlobals.h"

APresentationTestActor::APresentationTestActor()
{
	// Without this the engine would not call Tick, and the hook would not run.
	PrimaryActorTick.bCanEverTick = true;
}

void APresentationTestActor::Tick(float DeltaSeconds)
{
	AActor::Tick(DeltaSeconds);
	if (OnTickHook)
	{
		OnTickHook(*this);
	}
}

void FPresentationWorldTest::SetUp()
{
	World = MakeWorld(TEXT("PresentationTestMap"));
}

void FPresentationWorldTest::TearDown()
{
	for (UWorld* Each : Worlds)
	{
		Each->DestroyWorld(false);
	}
	Worlds.Reset();
	World = nullptr;
	// Collects after the worlds are destroyed, so their objects do not reach the next test.
	CollectGarbage(RF_NoFlags);
}

UWorld* FPresentationWorldTest::MakeWorld(const TCHAR* Name)
{
	UWorld* NewWorld = UWorld::CreateWorld(EWorldType::Game, false, Name);
	NewWorld->InitializeActorsForPlay(FURL());
	NewWorld->BeginPlay();
	Worlds.Add(NewWorld);
	return NewWorld;
}

APresentationTestActor* FPresentationWorldTest::SpawnActor(UWorld* InWorld)
{
	return (InWorld != nullptr ? InWorld : World)->SpawnActor<APresentationTestActor>();
}

void FPresentationWorldTest::Step(float DeltaSeconds, int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		for (UWorld* Each : Worlds)
		{
			Each->Tick(LEVELTICK_All, DeltaSeconds);
		}
	}
}
