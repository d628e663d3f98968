#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "CorvainGameState.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "UObject/SoftObjectPath.h"

// Two rooms built from one room description, as two rooms sharing a sublevel are: the door
// object (GUID 1-2-3-4, parameter "State") has an instance in each, 0 in Vault and 1 in Annex.
// The biome runs, so an actor that begins play links to its instance at once.
class FRoomObjectDataTest : public FStaticsWorldTest
{
protected:
	using FHandle = FLevelGenMapRoomObjectDataHandle;

	static FVector VaultSpot() { return FVector(0.f, 3100.f, 0.f); }
	static FVector AnnexSpot() { return FVector(0.f, 6100.f, 0.f); }

	virtual void SetUp() override
	{
		FStaticsWorldTest::SetUp();
		Room = AddRoom(TEXT("Vault"), FVector(0.f, 3000.f, 0.f), FVector(1000.f));
		Annex = AddRoom(TEXT("Annex"), FVector(0.f, 6000.f, 0.f), FVector(1000.f));
		ObjectData = NewObject<ULevelGenRoomObjectData>(World);
		ObjectData->Guid = FGuid(1, 2, 3, 4);
		ObjectData->ActorTags = {TEXT("Door")};
		AddInstance(Room, VaultSpot());
		AddInstance(Annex, AnnexSpot());
		GameState()->GetBiomeManager()->SetCurrentBiomeState(EBiomeState::Running);
	}

	void AddInstance(int32 InRoom, const FVector& Location)
	{
		FLevelGenMapRoomObjectDataInstance& Added = Map->ObjectDatas.AddDefaulted_GetRef();
		Added.ObjectData = ObjectData;
		Added.RoomIndex = InRoom;
		Added.Transform = FTransform(Location);
		Added.Parameters.Add(TEXT("State"), TEXT("open"));
		Added.Parameters.Add(TEXT("ActorClass"), FSoftObjectPath(ARoomObjectTestActor::StaticClass()).ToString());
	}

	FLevelGenMapRoomObjectDataInstance& Instance(int32 Index = 0) const { return Map->ObjectDatas[Index]; }

	// The room streaming the object in: a new actor of the object's Guid begins play at Location.
	template <typename ActorType = ARoomObjectTestActor>
	ActorType* LoadActor(const FVector& Location = VaultSpot(), bool bManual = false, const FGuid* Guid = nullptr)
	{
		ActorType* Actor = World->SpawnActorDeferred<ActorType>(ActorType::StaticClass(), FTransform(Location));
		Actor->Data->Guid = Guid ? *Guid : ObjectData->Guid;
		Actor->Data->bManualPrepareData = bManual;
		Actor->Tags = {TEXT("Door"), TEXT("Loaded")};
		Actor->FinishSpawning(FTransform(Location));
		return Actor;
	}

	FHandle InstanceHandle(int32 Index = 0) const
	{
		FHandle Handle;
		Handle.Id = Index;
		Handle.RoomIndex = Instance(Index).RoomIndex;
		Handle.SourceGuid = ObjectData->Guid;
		return Handle;
	}

	int32 Room = -1;
	int32 Annex = -1;
	ULevelGenRoomObjectData* ObjectData = nullptr;
};
