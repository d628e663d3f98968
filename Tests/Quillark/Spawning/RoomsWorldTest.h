#pragma once

#include "CoreMinimal.h"
#include "BoxRoomSet.h"
#include "World/GameWorldTest.h"

class ACorvainGameState;
class ARoomOverseer;
class UBiomeManager;
class ULevel;
class UMasterOverseer;
class URoomEventRecorder;

// A game world handed the generated map of box rooms (FBoxRoomSet, which says where they lie).
class FRoomsWorldTest : public FGameWorldTest, protected FBoxRoomSet
{
protected:
	virtual UClass* GameModeClass() const override;
	virtual const TCHAR* MapName() const override { return TEXT("RoomsTest"); }
	virtual void TearDown() override;

	void MakeRooms(int32 NumRooms) { MakeRoomsIn(*World, NumRooms); }

	// An actor in Level at Location.
	AActor* SpawnInLevel(ULevel* Level, const FVector& Location, bool bMovable);
	ARoomOverseer* SpawnOverseer(int32 Room);

	ACorvainGameState* GameState() const;
	UMasterOverseer* Overseer() const;
	UBiomeManager* Biomes() const;
	URoomEventRecorder* Listen();

	TArray<UObject*> Rooted;
};
