/*
 * Supplies the room tests with actors that carry only the components a test needs, and with
 * listeners on the delegates of the code under test. The constructors create those components as
 * default subobjects, and derived classes add theirs to what the base constructor has made. The
 * recorder turns the overseer's broadcasts into one list of text lines, which keeps their order
 * across the different kinds. The persistable hands its value to the serializer whenever its
 * despawnable component asks for the state.
 */
#include "RoomsTestTypes.h"

#include "UI/Map/MinimapObject.h"

#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Game/Components/CorvainUniqueActorID.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Spawning/MasterOverseer.h"
#include "UI/Map/MinimapObject.h"

ARoomsTestGameMode::ARoomsTestGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
}

void URoomEventRecorder::Watch(UMasterOverseer* Overseer)
{
	// Bound uniquely, so watching the same overseer twice does not record its events twice.
	Overseer->OnRoomGameReady.AddUniqueDynamic(this, &URoomEventRecorder::OnRoomGameReady);
	Overseer->OnRoomGameUnready.AddUniqueDynamic(this, &URoomEventRecorder::OnRoomGameUnready);
	Overseer->OnRoomDataReset.AddUniqueDynamic(this, &URoomEventRecorder::OnRoomDataReset);
}

void URoomEventRecorder::OnRoomGameReady(ARoomOverseer* RoomOverseer, int32 RoomIndex)
{
	Events.Add(FString::Printf(TEXT("ready %d"), RoomIndex));
	// Filled by ready events alone, so its indices match the order of the "ready" lines, not those
	// of Events as a whole.
	ReadyOverseers.Add(RoomOverseer);
}

void URoomEventRecorder::OnRoomGameUnready(int32 RoomIndex)
{
	Events.Add(FString::Printf(TEXT("unready %d"), RoomIndex));
}

void URoomEventRecorder::OnRoomDataReset(int32 RoomIndex)
{
	Events.Add(FString::Printf(TEXT("reset %d"), RoomIndex));
}

ARoomsTestMarker::ARoomsTestMarker()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}

ARoomsTestEnemy::ARoomsTestEnemy()
{
	CreateDefaultSubobject<URoomTrackerComponent>(TEXT("RoomTracker"));
}

ARoomsTestPersistable::ARoomsTestPersistable()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
}

ARoomsTestMappedPersistable::ARoomsTestMappedPersistable()
{
	// The root and the despawnable component already exist here, since the base class constructor
	// runs first.
	Minimap = CreateDefaultSubobject<UMinimapObject>(TEXT("Minimap"));
	Minimap->ObjectType = EMinimapObjectType::Door;
}

void ARoomsTestPersistable::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	// Bound before the component's begin play, which restores a respawned actor.
	Despawnable->OnSerializeState.AddUniqueDynamic(this, &ARoomsTestPersistable::HandleSerializeState);
	Despawnable->OnRespawn.AddUniqueDynamic(this, &ARoomsTestPersistable::HandleRespawn);
}

void ARoomsTestPersistable::HandleSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	Serializer->SerializeInt(Value);
}

ARoomsTestTrackedPersistable::ARoomsTestTrackedPersistable()
{
	CreateDefaultSubobject<URoomTrackerComponent>(TEXT("RoomTracker"));
}

ARoomsTestRootlessPersistable::ARoomsTestRootlessPersistable()
{
	// No root is set, and a despawnable component does not stand in for one.
	Despawnable = CreateDefaultSubobject<UDespawnableActorComponent>(TEXT("Despawnable"));
}

ARoomsTestIdentified::ARoomsTestIdentified()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	ID = CreateDefaultSubobject<UCorvainUniqueActorID>(TEXT("ID"));
}
