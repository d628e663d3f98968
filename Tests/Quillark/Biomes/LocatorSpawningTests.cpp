#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMinimapDataActor.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelectorBase.h"
#include "Game/LevelGen/LevelGenRoomVolume.h"
#include "LevelBootTest.h"
#include "LocatorTestTypes.h"
#include "Logging/CapturedLog.h"

using namespace LevelBootTest;

namespace
{
	/*
	 * An in-game map whose locators name test actor classes, and a room streaming actor whose
	 * selector has the dressing "Dressy", so that the dressing filter has a room to look at.
	 */
	class FLocatorSpawningTest : public FLevelBootTest
	{
	protected:
		virtual void SetUp() override
		{
			FLevelBootTest::SetUp();
			ALocatorTestActor::SpawnedAt.Reset();
			Map = NewObject<ULevelGenMapIngame>(World);
			Map->MapData = NewObject<ULevelGenMap>(Map);
			Rooted.Add(Map);
			Map->AddToRoot();
		}

		void AddLocator(float X, UClass* Class, ELevelGenLocatorSpawnBehavior Behavior = ELevelGenLocatorSpawnBehavior::SpawnAtLevelStart, int32 Room = 0,
			const TCHAR* Level = TEXT("Main"))
		{
			FLevelGenMapLocatorInstance& Locator = Map->MapData->Locators.AddDefaulted_GetRef();
			Locator.Locator = NewObject<ULevelGenRoomLocator>(Map);
			Locator.Locator->LevelName = Level;
			Locator.RoomIndex = Room;
			Locator.Transform = FTransform(FVector(X, 0.f, 0.f));
			Locator.SelectedActorClass = Class != nullptr ? TSoftClassPtr<AActor>(FSoftObjectPath(Class)) : TSoftClassPtr<AActor>();
			Locator.SpawnBehavior = Behavior;
		}

		void AddLocatorPath(float X, const TCHAR* Path)
		{
			AddLocator(X, nullptr);
			Map->MapData->Locators.Last().SelectedActorClass = TSoftClassPtr<AActor>(FSoftObjectPath(Path));
		}

		// One room with a dressing-capable selector; its latest load selected Selected.
		void AddDressedRoom(const TArray<FString>& Selected)
		{
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map->MapData);
			ULevelGenRoomSublevelSelectorBase* Template = NewObject<ULevelGenRoomSublevelSelectorBase>(Info);
			Template->SublevelDressings.AddDefaulted_GetRef().LevelName = TEXT("Dressy");
			Info->LevelSelector = Template;
			Map->MapData->Rooms.AddDefaulted_GetRef().Room = Info;
			ALevelGenBaseActor* LevelGen = World->SpawnActor<ALevelGenBaseActor>();
			ALevelGenRoomStreamingActor* Room = ALevelGenRoomStreamingActor::Spawn(LevelGen, FTransform::Identity, Map->MapData, Map, 0, 0, false, false, false, nullptr);
			ASSERT_NE(Room, nullptr);
			ASSERT_NE(Room->GetSelector(), nullptr);
			Room->GetSelector()->LastSelectedLevels.Append(Selected);
			LevelGen->RoomActors.Add(Room);
			Biomes()->m_biomeLevelGen = LevelGen;
		}

		// Spawns the mode's group and counts its completions.
		void Request(ELocatorSpawnMode Mode, int32 Room)
		{
			Map->SpawnLocatorActors(World, Mode, Room, FSimpleDelegate::CreateLambda([this] { ++Completions; }));
		}

		ULevelGenMapIngame* Map = nullptr;
		int32 Completions = 0;
	};
}

// A group's loaders are spawned at once and load one at a time: each finished loader's place is
// taken by the last one, and the list's first runs next. Locators without a class are left out;
// the completion runs once, after the last actor.
TEST_F(FLocatorSpawningTest, AGroupLoadsOneClassAtATimeAndCompletesOnce)
{
	AddLocator(1.f, ALocatorTestActor::StaticClass());
	AddLocator(2.f, ALocatorTestActor::StaticClass());
	AddLocator(50.f, nullptr);
	AddLocator(3.f, ALocatorTestDespawnableActor::StaticClass());
	AddLocator(4.f, ALocatorTestActor::StaticClass());
	AddLocator(60.f, ALocatorTestActor::StaticClass(), ELevelGenLocatorSpawnBehavior::SpawnWhenRoomActivated);
	Request(ELocatorSpawnMode::InitialSpawn, -1);
	ASSERT_EQ(Map->LocatorSpawnGroups.Num(), 1);
	EXPECT_EQ(Map->LocatorSpawnGroups[0].LocatorActorLoaders.Num(), 4) << "four loaders at once";
	ASSERT_GE(FramesUntil([this] { return Completions > 0; }, 60), 0);
	EXPECT_EQ(ALocatorTestActor::SpawnedAt, TArray<float>({1.f, 4.f, 3.f, 2.f}));
	EXPECT_EQ(Completions, 1);
	EXPECT_EQ(Map->LocatorSpawnGroups.Num(), 0);
	EXPECT_EQ(Map->CleanupActors.Num(), 3) << "the despawnable actor is the room's to keep";
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Frame();
	}
	EXPECT_EQ(Completions, 1);

	Request(ELocatorSpawnMode::RoomActivated, 0);
	ASSERT_GE(FramesUntil([this] { return Completions > 1; }, 60), 0);
	EXPECT_EQ(ALocatorTestActor::SpawnedAt.Last(), 60.f) << "the room's activation spawns its own";
	Request(ELocatorSpawnMode::RoomActivated, 3);
	EXPECT_EQ(Completions, 3) << "nothing to spawn completes at once";
}

// A class that does not resolve, or a load that never reports, counts as a spawn of nothing
// with one warning naming the class, so the group still completes.
TEST_F(FLocatorSpawningTest, AClassThatNeverArrivesStillLetsTheGroupComplete)
{
	AddLocatorPath(1.f, TEXT("/Game/Nowhere/BP_Missing.BP_Missing_C"));
	AddLocator(2.f, ALocatorTestActor::StaticClass());
	FCapturedLog Log(TEXT("LevelGen"));
	Request(ELocatorSpawnMode::InitialSpawn, -1);
	ASSERT_GE(FramesUntil([this] { return Completions > 0; }, 60), 0);
	EXPECT_EQ(ALocatorTestActor::SpawnedAt, TArray<float>({2.f}));
	EXPECT_EQ(Log.CountLinesWith("BP_Missing"), 1);

	// A load that never reports: the world's time runs on without the streamable manager.
	AddLocator(3.f, ALocatorTestActor::StaticClass());
	Map->MapData->Locators.RemoveAt(0, 2);
	Request(ELocatorSpawnMode::InitialSpawn, -1);
	for (float Seconds = 0.f; Seconds < ALevelGenLocatorActorLoader::LoadTimeoutSeconds + 0.5f; Seconds += 0.25f)
	{
		EXPECT_EQ(Completions, Seconds <= ALevelGenLocatorActorLoader::LoadTimeoutSeconds - 0.25f ? 1 : 2) << Seconds;
		World->Tick(LEVELTICK_All, 0.25f);
	}
	EXPECT_EQ(Completions, 2);
	EXPECT_EQ(Log.CountLinesWith("did not load within 10 s"), 1);
}

// On a room's activation a locator authored in a dressing the room's latest load did not select
// is skipped; one of the room's main level, or of a selected dressing, is spawned.
TEST_F(FLocatorSpawningTest, ARoomsActivationSkipsLocatorsOfDressingsItDidNotLoad)
{
	constexpr auto Activated = ELevelGenLocatorSpawnBehavior::SpawnWhenRoomActivated;
	for (const bool bSelected : {false, true})
	{
		ALocatorTestActor::SpawnedAt.Reset();
		Map->MapData->Locators.Reset();
		Map->MapData->Rooms.Reset();
		AddDressedRoom(bSelected ? TArray<FString>({TEXT("Dressy")}) : TArray<FString>());
		AddLocator(1.f, ALocatorTestActor::StaticClass(), Activated, 0, TEXT("Main"));
		AddLocator(2.f, ALocatorTestActor::StaticClass(), Activated, 0, TEXT("Dressy"));
		Request(ELocatorSpawnMode::RoomActivated, 0);
		ASSERT_GE(FramesUntil([this] { return Map->LocatorSpawnGroups.Num() == 0; }, 60), 0);
		EXPECT_EQ(ALocatorTestActor::SpawnedAt, bSelected ? TArray<float>({1.f, 2.f}) : TArray<float>({1.f}));
	}
}

// The authoring actors: minimap data leaves play at once; a room volume answers point and box
// questions against its mesh where the volume stands.
TEST_F(FLocatorSpawningTest, AuthoringActorsKeepOutOfPlay)
{
	ALevelGenMinimapDataActor* Data = World->SpawnActor<ALevelGenMinimapDataActor>();
	EXPECT_TRUE(!IsValid(Data) || Data->IsActorBeingDestroyed());

	ALevelGenRoomVolume* Volume = World->SpawnActor<ALevelGenRoomVolume>(FVector(1000.f, 0.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Volume, nullptr);
	Volume->TriPositions = FCollisionMesh::BoxTriangles(FBox(FVector(-100.f), FVector(100.f)));
	EXPECT_TRUE(Volume->bIsGeometryVolume && Volume->bIsTraversalVolume);
	EXPECT_FALSE(Volume->IsActorTickEnabled());
	EXPECT_TRUE(Volume->BP_PointIntersection(FVector(1000.f, 10.f, 10.f)));
	EXPECT_FALSE(Volume->BP_PointIntersection(FVector(0.f, 10.f, 10.f))) << "the mesh stands where the volume does";
	EXPECT_TRUE(Volume->BP_BoxIntersection(FVector(-10.f), FVector(10.f), FTransform(FVector(1100.f, 0.f, 0.f))));
	EXPECT_FALSE(Volume->BP_BoxIntersection(FVector(-10.f), FVector(10.f), FTransform(FVector(0.f, 0.f, 0.f))));
}
