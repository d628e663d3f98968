/*
 * Builds the world that the room-side tests run in and gives them helpers to put a player or a box
 * into it. SetUp loads the collision profiles before the base SetUp runs, gives the rooms their
 * triangles before the biome starts, then streams a level into room 1 and records it in that
 * room's handles. The spawn helpers work on that same world.
 */
#include "RoomSideWorldTest.h"

#include "Collision/CollisionMesh.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/PlayerController.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "RoomSideTestTypes.h"

void FRoomSideWorldTest::SetUp()
{
	// The project's collision profiles: the player's capsule, blocking boxes, player triggers.
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
	UCollisionProfile::Get()->LoadProfileConfig();
	FRoomsWorldTest::SetUp();
	MakeRooms(3);
	const FBox Local(FVector(-RoomSize * 0.5f), FVector(RoomSize * 0.5f));
	for (FLevelGenMapRoomInstance& Instance : Map->Rooms)
	{
		Instance.Room->Triangles = FCollisionMesh::BoxTriangles(Local);
	}
	StartBiome();
	for (int32 Room = 0; Room < Rooms.Num(); ++Room)
	{
		Overseer()->SetRoomGameReady(Room, true);
	}

	// The content directory is switched just for the load and put back before the assertion,
	// because a failed ASSERT returns from SetUp at once.
	const FString PreviousContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
	Level->SetWorldAssetByPackageName(FName(TEXT("/Game/Maps/Rooms/Corner_Small_LevelInstance_Room1")));
	// The instance keeps its own package name, while this one names the package that is read.
	Level->PackageNameToLoad = FName(TEXT("/Game/Maps/Rooms/Corner_Small"));
	Level->LevelTransform = FTransform(RoomCenter(1));
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	World->AddStreamingLevel(Level);
	World->FlushLevelStreaming();
	FPaths::SetProjectContentDir(PreviousContentDir);
	ASSERT_TRUE(Level->HasLoadedLevel());
	Rooms[1]->StreamingHandles.AddDefaulted_GetRef().FullLevel = Level;
}

UClass* FRoomSideWorldTest::GameModeClass() const
{
	return ARoomSideTestGameMode::StaticClass();
}

APlayerCharacter* FRoomSideWorldTest::SpawnPlayer(const FVector& Location)
{
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Location, FRotator::ZeroRotator, Params);
	// The host gives up its old pawn and destroys it, so a second call replaces the player instead
	// of adding one.
	if (APawn* Previous = Host->GetPawn())
	{
		Host->UnPossess();
		Previous->Destroy();
	}
	Host->Possess(Player);
	return Player;
}

ARoomSideTestBlock* FRoomSideWorldTest::SpawnBlock(const FVector& Centre, const FVector& Extent, bool bMovable)
{
	FActorSpawnParameters Params;
	// Deferred, so extent and mobility are set before FinishSpawning completes the actor. The
	// extent is a half size: 50 gives a side of 100.
	Params.bDeferConstruction = true;
	ARoomSideTestBlock* Block = World->SpawnActor<ARoomSideTestBlock>(ARoomSideTestBlock::StaticClass(), FTransform(Centre), Params);
	Block->Box->InitBoxExtent(Extent);
	Block->Box->SetMobility(bMovable ? EComponentMobility::Movable : EComponentMobility::Static);
	Block->FinishSpawning(FTransform(Centre));
	return Block;
}

FVector FRoomSideWorldTest::OnRoomOneFloor(float OffsetX) const
{
	// A capsule's location is its centre. With a half height of 90 the centre is at Z = 91 and the
	// bottom 1 above the floor, so the player does not start in contact with it.
	const float HalfHeight = GetDefault<APlayerCharacter>()->GetCapsuleComponent()->GetScaledCapsuleHalfHeight();
	return RoomCenter(1) + FVector(OffsetX, 0.f, HalfHeight + 1.f);
}
