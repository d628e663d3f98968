/*
 * Gives each test its own game world, already playing, and destroys it afterwards. Time passes
 * only when a test calls Step, and the shared event log is emptied on both sides of a test.
 */
#include "EngineTestWorld.h"

#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"

void FEngineWorldTest::SetUp()
{
	EngineTestLog().Reset();
	World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EngineTestMap"));
	World->InitializeActorsForPlay(FURL());
	World->BeginPlay();
}

void FEngineWorldTest::TearDown()
{
	World->DestroyWorld(false);
	World = nullptr;
	// Collects now, so that objects of the destroyed world do not live on into the next test.
	CollectGarbage(RF_NoFlags);
	EngineTestLog().Reset();
}

ATestTickActor* FEngineWorldTest::SpawnTestActor(const FString& Label, TFunction<void(ATestTickActor&)> Setup)
{
	FActorSpawnParameters Params;
	// Construction is held back until FinishSpawning, so the label and whatever Setup changes are
	// in place before OnConstruction and BeginPlay run.
	Params.bDeferConstruction = true;
	ATestTickActor* Actor = World->SpawnActor<ATestTickActor>(Params);
	Actor->Label = Label;
	if (Setup)
	{
		Setup(*Actor);
	}
	Actor->FinishSpawning(FTransform::Identity);
	return Actor;
}

void FEngineWorldTest::Step(float DeltaSeconds, int32 Frames)
{
	for (int32 Frame = 0; Frame < Frames; ++Frame)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
}

void FEngineWorldTest::SetPaused(bool bPaused)
{
	AWorldSettings* Settings = World->GetWorldSettings();
	if (!bPaused)
	{
		Settings->SetPauserPlayerState(nullptr);
		return;
	}
	// The world counts as paused while a pauser is set, so a player state is spawned just to fill
	// that place.
	APlayerState* Pauser = World->SpawnActor<APlayerState>();
	Settings->SetPauserPlayerState(Pauser);
}
