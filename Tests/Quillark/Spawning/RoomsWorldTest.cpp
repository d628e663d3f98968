/*
 * Gives room tests their world helpers: a game mode, lookups of the overseer and biome manager
 * through the game state, a recorder of room events and actors spawned into chosen levels. The
 * lookups need a running world whose game state is an ACorvainGameState, since its result is used
 * unchecked. Recorders are rooted when made and unrooted in TearDown.
 */
#include "RoomsWorldTest.h"

#include "CorvainGameState.h"
#include "Engine/Level.h"
#include "Components/SceneComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "RoomsTestTypes.h"

UClass* FRoomsWorldTest::GameModeClass() const
{
	return ARoomsTestGameMode::StaticClass();
}

void FRoomsWorldTest::TearDown()
{
	for (UObject* Object : Rooted)
	{
		Object->RemoveFromRoot();
	}
	// The list is emptied while its objects are still alive, before the base class takes the world
	// down.
	Rooted.Reset();
	FGameWorldTest::TearDown();
}

ACorvainGameState* FRoomsWorldTest::GameState() const
{
	return World->GetGameState<ACorvainGameState>();
}

UMasterOverseer* FRoomsWorldTest::Overseer() const
{
	return GameState()->GetMasterOverseer();
}

UBiomeManager* FRoomsWorldTest::Biomes() const
{
	return GameState()->GetBiomeManager();
}

URoomEventRecorder* FRoomsWorldTest::Listen()
{
	URoomEventRecorder* Recorder = NewObject<URoomEventRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Rooted.Add(Recorder);
	Recorder->Watch(Overseer());
	return Recorder;
}

AActor* FRoomsWorldTest::SpawnInLevel(ULevel* Level, const FVector& Location, bool bMovable)
{
	FActorSpawnParameters Parameters;
	Parameters.OverrideLevel = Level;
	AActor* Actor = World->SpawnActor<AActor>(Parameters);
	// A plain AActor comes without a root component and so has nowhere to keep a location. It gets
	// one here before it is placed.
	USceneComponent* Root = NewObject<USceneComponent>(Actor, TEXT("Root"));
	Actor->SetRootComponent(Root);
	Root->RegisterComponent();
	Actor->SetActorLocation(Location);
	// Mobility comes last: a new scene component is movable, while the engine objects to moving a
	// static one during play.
	Root->SetMobility(bMovable ? EComponentMobility::Movable : EComponentMobility::Static);
	return Actor;
}

ARoomOverseer* FRoomsWorldTest::SpawnOverseer(int32 Room)
{
	FActorSpawnParameters Parameters;
	Parameters.OverrideLevel = GiveRoomALevel(Room);
	return World->SpawnActor<ARoomOverseer>(RoomCenter(Room), FRotator::ZeroRotator, Parameters);
}
