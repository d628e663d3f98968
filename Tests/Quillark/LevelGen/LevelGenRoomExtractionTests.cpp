/*
 * Checks how a room description is filled from a level: marker actors are spawned in a test world,
 * ExtractFromWorld gathers them, and the description must end up with its own copies. A second
 * world holds markers that must not leak in. Further tests cover what extraction depends on: the
 * default values of landscape modifiers, the gathering of objects by world, and the duplication of
 * objects with their owned subobjects.
 */
#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMinimapDataActor.h"
#include "Game/LevelGen/LevelGenMinimapVolume.h"
#include "Game/LevelGen/LevelGenObjectGatherer.h"
#include "Game/LevelGen/LevelGenRoomAttributeActor.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomDoorActor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomLocatorActor.h"
#include "Game/LevelGen/LevelGenRoomLocatorArrayActor.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/LevelGen/LevelGenRoomVolume.h"
#include "Game/LevelGen/Radud/RadudLandscapeModifierActor.h"
#include "UObject/ObjectDuplication.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// A room level built in a test world: markers placed by scene roots.
	class FRoomExtractionTest : public ::testing::Test
	{
	protected:
		// Creates two worlds so that tests can show that gathering is limited to the one asked
		// for. The description is rooted because the fixture's pointer does not protect it from
		// garbage collection.
		void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("Test_Room")));
			Other = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("Other_Room")));
			Room = NewObject<ULevelGenRoomInfo>(GetTransientPackage());
			Room->AddToRoot();
		}

		void TearDown() override
		{
			Room->RemoveFromRoot();
			// Worlds created by hand do not go away with the fixture, so both are destroyed
			// explicitly.
			World->DestroyWorld(false);
			Other->DestroyWorld(false);
		}

		// Spawns an actor in World, or in the given world, and moves it to Transform. An actor
		// without a root component has nowhere to store a transform, so one is added before the
		// move.
		template <class T>
		T* Place(const FTransform& Transform, UWorld* In = nullptr)
		{
			T* Actor = (In ? In : World)->SpawnActor<T>();
			if (Actor->GetRootComponent() == nullptr)
			{
				USceneComponent* Root = NewObject<USceneComponent>(Actor);
				Actor->SetRootComponent(Root);
				Root->RegisterComponent();
			}
			Actor->SetActorTransform(Transform);
			return Actor;
		}

		UWorld* World = nullptr;
		UWorld* Other = nullptr;
		ULevelGenRoomInfo* Room = nullptr;
	};
}

TEST_F(FRoomExtractionTest, MarkersBecomeCopiesOwnedByTheDescription)
{
	ALevelGenRoomAttributeActor* Attributes = Place<ALevelGenRoomAttributeActor>(FTransform(FVector(5.f, 6.f, 7.f)));
	Attributes->Attributes->RoomType = TEXT("Hall");
	// With this flag set, extraction writes the attribute actor's own location, (5, 6, 7), into
	// FogActorLocation.
	Attributes->Attributes->bOverrideFogActorLocation = true;
	// The scale of 3 is there to be dropped: a door's matrix keeps rotation and location.
	ALevelGenRoomDoorActor* Door = Place<ALevelGenRoomDoorActor>(FTransform(FRotator(0.f, 90.f, 0.f), FVector(100.f, 0.f, 0.f), FVector(3.f)));
	Door->Info->DoorType = TEXT("Small");
	Place<ALevelGenRoomLocatorActor>(FTransform(FVector(0.f, 50.f, 0.f)))->Info->LocatorType = TEXT("Enemy");
	ALevelGenRoomLocatorArrayActor* Array = Place<ALevelGenRoomLocatorArrayActor>(FTransform::Identity);
	Array->Info->LocatorType = TEXT("Pickup");
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Array->WorldTransforms.Add(FTransform(FVector(10.f * Index, 0.f, 0.f)));
	}
	// An array actor without transforms must contribute no locators.
	Place<ALevelGenRoomLocatorArrayActor>(FTransform::Identity);
	ALevelGenRoomVolume* Both = Place<ALevelGenRoomVolume>(FTransform(FVector(0.f, 0.f, 100.f)));
	// The points are relative to the volume, which stands at height 100, so the extracted triangle
	// lies at Z 100.
	Both->TriPositions = {FVector(0.f), FVector(1.f, 0.f, 0.f), FVector(0.f, 1.f, 0.f)};
	ALevelGenRoomVolume* Walk = Place<ALevelGenRoomVolume>(FTransform::Identity);
	Walk->TriPositions = {FVector(9.f), FVector(9.f), FVector(9.f)};
	// This volume now counts for traversal but not geometry. Its points must therefore be missing
	// from Triangles and present in TraversalTriangles.
	Walk->bIsGeometryVolume = false;
	AActor* Crate = Place<AActor>(FTransform(FVector(-20.f, 0.f, 0.f)));
	Crate->Tags.Add(TEXT("Crate"));
	ULevelGenRoomObjectDataComponent* Data = NewObject<ULevelGenRoomObjectDataComponent>(Crate);
	Data->RegisterComponent();
	Data->Parameters.Add(TEXT("Loot"), TEXT("Gold"));
	// The modifier has no triangles, yet it is still listed, with a vertex count of 0.
	Place<ARadudLandscapeModifierActor>(FTransform::Identity);
	// Markers of another loaded level are not this room's.
	Place<ALevelGenRoomDoorActor>(FTransform::Identity, Other);

	ASSERT_TRUE(Room->ExtractFromWorld(World));
	EXPECT_EQ(Room->RoomName, World->GetName());
	EXPECT_EQ(Room->StreamInfo.StreamName, World->GetOutermost()->GetName());
	ASSERT_NE(Room->Attributes, nullptr);
	// The description needs its own object with itself as outer, so that it does not depend on an
	// actor in the level.
	EXPECT_NE(Room->Attributes, Attributes->Attributes);
	EXPECT_EQ(Room->Attributes->GetOuter(), Room);
	EXPECT_EQ(Room->Attributes->RoomType, FName(TEXT("Hall")));
	EXPECT_TRUE(Room->Attributes->FogActorLocation.Equals(FVector(5.f, 6.f, 7.f)));
	ASSERT_NE(Room->LevelSelector, nullptr);
	EXPECT_TRUE(Room->LevelSelector->ShouldLoadLevel_cpp(TEXT("Any"), 0)) << "a plain selector loads every level";

	ASSERT_EQ(Room->Doors.Num(), 1);
	EXPECT_EQ(Room->Doors[0]->GetOuter(), Room);
	EXPECT_EQ(Room->Doors[0]->DoorType, FName(TEXT("Small")));
	EXPECT_TRUE(Room->Doors[0]->TranformMtx.GetOrigin().Equals(FVector(100.f, 0.f, 0.f)));
	// Yaw 90 turns the Y axis to -X. Its length is 1 although the actor was scaled by 3.
	EXPECT_TRUE(Room->Doors[0]->TranformMtx.GetScaledAxis(EAxis::Y).Equals(FVector(-1.f, 0.f, 0.f), 1e-4f)) << "the matrix drops the scale";

	ASSERT_EQ(Room->Locators.Num(), 6) << "one locator, five from the array, none from the empty array";
	EXPECT_EQ(Room->Locators[0]->LocatorType, FName(TEXT("Enemy")));
	for (int32 Index = 1; Index < 6; ++Index)
	{
		EXPECT_EQ(Room->Locators[Index]->LocatorType, FName(TEXT("Pickup")));
		// The array's entries start at index 1, after the single Enemy locator, so locator 1
		// matches the transform at X 0 and locator 5 the one at X 40.
		EXPECT_TRUE(Room->Locators[Index]->Tranform.GetLocation().Equals(FVector(10.f * (Index - 1), 0.f, 0.f)));
	}
	// Entries of one array become separate objects, so changing one later does not change its
	// siblings.
	EXPECT_NE(Room->Locators[1], Room->Locators[2]);

	EXPECT_EQ(Room->Triangles, TArray<FVector>({FVector(0.f, 0.f, 100.f), FVector(1.f, 0.f, 100.f), FVector(0.f, 1.f, 100.f)}));
	// The count is in vertices: three from the volume of both kinds and three from the traversal
	// volume.
	EXPECT_EQ(Room->TraversalTriangles.Num(), 6) << "a volume of both kinds counts for both";

	ASSERT_EQ(Room->ObjectDatas.Num(), 1);
	EXPECT_EQ(Room->ObjectDatas[0]->Guid, Data->Guid);
	EXPECT_EQ(Room->ObjectDatas[0]->ActorTags, TArray<FName>({TEXT("Crate")}));
	EXPECT_EQ(Room->ObjectDatas[0]->Parameters.FindRef(TEXT("Loot")), TEXT("Gold"));
	// Extraction adds this key itself, holding the class path of the actor that carries the
	// component. The component was given only Loot.
	EXPECT_EQ(Room->ObjectDatas[0]->Parameters.FindRef(TEXT("ActorClass")), TEXT("/Script/Engine.Actor"));

	ASSERT_EQ(Room->LandscapeProperties.Num(), 1);
	// The counts run parallel to LandscapeProperties, one for each modifier.
	EXPECT_EQ(Room->LandscapeVertexCounts, TArray<int32>({0}));
	EXPECT_EQ(Room->LandscapeProperties[0].FalloffDistance, 100.f);
	EXPECT_EQ((uint8)Room->LandscapeProperties[0].FalloffEaseFunction, 1);
	EXPECT_TRUE(Room->LandscapeProperties[0].bMaskRead && Room->LandscapeProperties[0].bWriteSmaller && !Room->LandscapeProperties[0].bWriteLarger);
}

// A modifier made by the reflection system, in a room's list, is the placed actor's default: the
// landscape reads every field of it.
TEST(LandscapeModifierProperties, DefaultsAreAPlacedModifiers)
{
	// Plain default construction, with no actor involved, must already give these values.
	const FRadudLandscapeModifierProperties Made;
	EXPECT_EQ(Made.ModifierPriority, 0);
	EXPECT_FALSE(Made.OverrideBiomeProperties);
	EXPECT_EQ(Made.FalloffDistance, 100.f);
	EXPECT_EQ(Made.FalloffSubdivisionCount, 0);
	EXPECT_EQ(Made.MinFalloffNoiseDistance, 0.f);
	EXPECT_EQ(Made.MaxFalloffNoiseDistance, 0.f);
	EXPECT_EQ(static_cast<uint8>(Made.FalloffEaseFunction), 1);
	EXPECT_EQ(Made.ThresholdTop, 0.f);
	EXPECT_EQ(Made.ThresholdBottom, 0.f);
	EXPECT_EQ(Made.VertexSmoothCount, 0);
	EXPECT_EQ(Made.ModifierAlpha, FVector2D(1.f, 1.f));
	// The flags are checked in a loop, with the index in the message, because a bare true or false
	// would not show which one failed.
	const bool Flags[] = {Made.bConsiderForSeamFix, Made.bMaskRead, Made.bMaskWrite, Made.bWriteSmaller, Made.bWriteLarger};
	const bool Expected[] = {false, true, true, true, false};
	for (int32 Index = 0; Index < 5; ++Index)
	{
		EXPECT_EQ(Flags[Index], Expected[Index]) << "flag " << Index;
	}
	TArray<FRadudLandscapeModifierProperties> Listed;
	// Array elements are constructed by a different path than a local variable, so the defaults
	// are checked there as well.
	Listed.AddDefaulted();
	EXPECT_EQ(Listed[0].FalloffDistance, 100.f);
	EXPECT_TRUE(Listed[0].bWriteSmaller);
}

TEST_F(FRoomExtractionTest, WithoutAttributesOnlyTheNameIsFilled)
{
	Place<ALevelGenRoomDoorActor>(FTransform::Identity);
	// The actor exists but carries no attributes object, which is enough to make extraction fail.
	Place<ALevelGenRoomAttributeActor>(FTransform::Identity)->Attributes = nullptr;
	EXPECT_FALSE(Room->ExtractFromWorld(World));
	// The name is written before the attributes are checked, so it survives the failure. The door
	// placed above is not gathered.
	EXPECT_EQ(Room->RoomName, World->GetName());
	EXPECT_EQ(Room->Doors.Num(), 0);
}

TEST_F(FRoomExtractionTest, TheLastMinimapDataActorReplacesTheVolumes)
{
	Place<ALevelGenRoomAttributeActor>(FTransform::Identity);
	// These volume triangles must not show up in the result, because a data actor is present and
	// takes precedence.
	Place<ALevelGenMinimapVolume>(FTransform::Identity)->TriPositions = {FVector(1.f), FVector(2.f), FVector(3.f)};
	Place<ALevelGenMinimapDataActor>(FTransform::Identity)->VertPos = {FVector(7.f)};
	// This local hides the fixture's second world of the same name; both data actors are placed in
	// World.
	ALevelGenMinimapDataActor* Other = Place<ALevelGenMinimapDataActor>(FTransform::Identity);
	Other->VertPos = {FVector(8.f), FVector(9.f)};
	Other->TriIndices = {0, 1, 1};
	// Last in the engine's object order, which follows free object slots rather than spawn
	// order once earlier tests of the process have released objects.
	ALevelGenMinimapDataActor* Last = GetObjectsOfClassInWorld<ALevelGenMinimapDataActor>(World).Last();
	ASSERT_TRUE(Room->ExtractFromWorld(World));
	// Vertices and indices must come from the same actor. Mixing the two would give indices that
	// do not fit the vertex list.
	EXPECT_EQ(Room->MinimapTriangles, Last->VertPos);
	EXPECT_EQ(Room->MinimapTrianglesIndices, Last->TriIndices);
}

TEST_F(FRoomExtractionTest, GatheringSkipsOtherWorldsAndActorsBeingDestroyed)
{
	ALevelGenRoomDoorActor* Kept = Place<ALevelGenRoomDoorActor>(FTransform::Identity);
	// A destroyed actor remains in memory until garbage collection, so the gatherer has to skip it
	// by its state.
	Place<ALevelGenRoomDoorActor>(FTransform::Identity)->Destroy();
	Place<ALevelGenRoomDoorActor>(FTransform::Identity, Other);
	EXPECT_EQ(GetObjectsOfClassInWorld<ALevelGenRoomDoorActor>(World), TArray<ALevelGenRoomDoorActor*>({Kept}));
}

TEST(ObjectDuplication, CopiesOwnedSubobjectsAndSharesTheRest)
{
	// Serves only as a foreign owner for one of the doors below.
	ULevelGenRoomInfo* Shared = NewObject<ULevelGenRoomInfo>(GetTransientPackage());
	ULevelGenRoomInfo* Source = NewObject<ULevelGenRoomInfo>(GetTransientPackage());
	Source->RoomName = TEXT("Source");
	Source->Attributes = NewObject<ULevelGenRoomAttributes>(Source);
	Source->Attributes->RoomType = TEXT("Hall");
	Source->Attributes->LevelSelector = NewObject<ULevelGenRoomSublevelSelector>(Source->Attributes);
	// A second reference to a selector owned by the attributes. A copy that handled each reference
	// separately would create two selectors.
	Source->LevelSelector = Source->Attributes->LevelSelector;
	// Door 0 is owned by Source and has to be duplicated. Door 1 belongs to Shared, so the copy
	// keeps pointing to the same object.
	Source->Doors = {NewObject<ULevelGenRoomDoor>(Source), NewObject<ULevelGenRoomDoor>(Shared)};

	ULevelGenRoomInfo* Copy = DuplicateObject(Source, GetTransientPackage());
	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->RoomName, TEXT("Source"));
	ASSERT_NE(Copy->Attributes, Source->Attributes);
	// References between copied objects are redirected to the copies, and each copy's outer is the
	// copy of its former outer.
	EXPECT_EQ(Copy->Attributes->GetOuter(), Copy);
	EXPECT_EQ(Copy->Attributes->RoomType, FName(TEXT("Hall")));
	ASSERT_NE(Copy->Attributes->LevelSelector, Source->Attributes->LevelSelector);
	EXPECT_EQ(Copy->Attributes->LevelSelector->GetOuter(), Copy->Attributes) << "nested subobjects keep their nesting";
	EXPECT_EQ(Copy->LevelSelector, Copy->Attributes->LevelSelector) << "one subobject, one duplicate";
	EXPECT_NE(Copy->Doors[0], Source->Doors[0]);
	EXPECT_EQ(Copy->Doors[1], Source->Doors[1]) << "what the source does not own is shared";
	// Duplicating null returns null. The type is spelled out because it cannot be deduced from
	// nullptr.
	EXPECT_EQ(DuplicateObject<ULevelGenRoomInfo>(nullptr, GetTransientPackage()), nullptr);
}
