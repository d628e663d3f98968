/*
 * Checks how the map landscape component turns a map's rooms into landscape modifiers and
 * collision records. The fixture boots a world with an empty map; a test adds rooms, may spawn a
 * runtime landscape, then broadcasts Running, which builds at once if a landscape is there and
 * otherwise starts a wait. Steps then carry the component from built to ready, since readiness is
 * polled until the landscape has applied the modifiers or a timeout passes. Rooms have to be in
 * place before Running.
 */
#include "BiomeWorldTest.h"
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "HAL/IConsoleManager.h"
#include "Logging/CapturedLog.h"
#include "ZRNRuntimeLandscape.h"
#include "ZRNRuntimeLandscapeModifierComponent.h"

#include <gtest/gtest.h>

namespace
{
	// A square floor of two upward triangles from (0,0) to (Size,Size) at height Z.
	TArray<FVector> Square(float Size, float Z)
	{
		// Both triangles run the same way round, so their normals agree; swapping two vertices of
		// one would turn it into a ceiling.
		return {{0, 0, Z}, {Size, Size, Z}, {Size, 0, Z}, {0, 0, Z}, {0, Size, Z}, {Size, Size, Z}};
	}

	void SetConsoleVariable(const TCHAR* Name, const TCHAR* Value)
	{
		IConsoleManager::Get().FindConsoleVariable(Name)->Set(Value);
	}

	// A shelter-booted world (the room test runs only outside single-room play) with a map of
	// rooms the test adds; each room's collision is a box in world space.
	class FMapLandscapeTest : public FBiomeWorldTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("Shelter_LandscapeTest"); }

		void SetUp() override
		{
			FBiomeWorldTest::SetUp();
			Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			// The fixture holds the map through a plain pointer, which the garbage collector does
			// not see, so the root set keeps it alive.
			Ingame->AddToRoot();
			Rooted.Add(Ingame);
			Biomes()->SetCurrentBiomeMap(Ingame, nullptr);
		}

		void TearDown() override
		{
			// Console variables outlive the test that sets them. GoogleTest calls TearDown even
			// after a failed ASSERT, so the extreme values of the timeout test do not reach later
			// tests.
			SetConsoleVariable(TEXT("ZRN.Landscape.SimulatedApplyFrames"), TEXT("2"));
			SetConsoleVariable(TEXT("ZRN.Landscape.ReadyTimeout"), TEXT("30"));
			FBiomeWorldTest::TearDown();
		}

		// Box is in world space and is not moved by Location, so the caller keeps the two in step:
		// Hall at x 5000 passes a box from 5000 to 6000. The returned reference points into the
		// Rooms array and may dangle once another room is added, so finish with one room before
		// adding the next.
		FLevelGenMapRoomInstance& AddRoom(const TCHAR* Name, const FVector& Location, const FBox& Box, FName RoomType = NAME_None)
		{
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Ingame);
			Info->RoomName = Name;
			Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
			Info->Attributes->RoomType = RoomType;
			FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
			Room.Room = Info;
			Room.Transform = FTransform(Location);
			Room.RoomTrn = Room.Transform.ToMatrixWithScale();
			Room.Collision.Tris = FCollisionMesh::BoxTriangles(Box);
			Room.Collision.AABB = Box;
			return Room;
		}

		AZRNRuntimeLandscape* SpawnLandscape(const FVector& Location = FVector::ZeroVector)
		{
			return World->SpawnActor<AZRNRuntimeLandscape>(AZRNRuntimeLandscape::StaticClass(), FTransform(Location));
		}

		// Listeners run before this returns, which is why some tests check the modifiers straight
		// after it, without a step.
		void Broadcast(EBiomeState State) { Biomes()->OnBiomeStateChanged.Broadcast(Biomes()->GetCurrentBiome(), State); }

		UMapLandscapeComponent* Landscape() const { return GameState()->GetMapLandscape(); }

		TArray<FString> ModifierNames() const
		{
			TArray<FString> Names;
			for (const UZRNRuntimeLandscapeModifierComponent* Modifier : Landscape()->GetModifierComponents())
			{
				Names.Add(Modifier->GetName());
			}
			return Names;
		}

		// Tests a cube reaching Half to each side of Centre. With the default 10, a centre at x
		// 1005 spans 995 to 1015 and crosses a wall at 1000.
		bool BoxHitsRoom(const FVector& Centre, float Half = 10.f) const
		{
			return Landscape()->BP_IntersectsRoom(FVector(-Half), FVector(Half), FTransform(Centre), false);
		}

		ULevelGenMapIngame* Ingame = nullptr;
	};

	TEST_F(FMapLandscapeTest, WithoutLandscapeBuildsAfterFiveSecondsAndIsReadyAtOnce)
	{
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		FCapturedLog Log(TEXT("MapLandscape"));
		Broadcast(EBiomeState::Running);
		// At sixty steps a second this is four seconds; the 62 steps below end at 302, two past
		// the fifth second.
		Step(60 * 4);
		EXPECT_FALSE(Landscape()->IsLandscapeReady());
		EXPECT_FALSE(BoxHitsRoom(FVector(0, 500, 150))) << "no records before the build";
		Step(60 * 1 + 2);
		EXPECT_TRUE(Landscape()->IsLandscapeReady());
		EXPECT_EQ(Log.CountLinesWith("ready, 0 modifiers"), 1);
		EXPECT_TRUE(Landscape()->GetModifierComponents().IsEmpty()) << "nothing to modify without a landscape";
		EXPECT_TRUE(BoxHitsRoom(FVector(0, 500, 150))) << "the records are built anyway";
	}

	TEST_F(FMapLandscapeTest, EveryRoomIgnoredGivesNoRecordsAndNoModifiers)
	{
		SpawnLandscape();
		for (const TCHAR* Name : {TEXT("A"), TEXT("B")})
		{
			AddRoom(Name, FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300))).GenerationTags.Add(TEXT("MapLandscapeIgnore"));
		}
		Broadcast(EBiomeState::Running);
		// Twenty steps suffice because a landscape already exists, so the five-second wait does
		// not apply. With no modifiers to await, the component still has to become ready.
		Step(20);
		EXPECT_TRUE(Landscape()->IsLandscapeReady());
		EXPECT_TRUE(Landscape()->GetModifierComponents().IsEmpty());
		EXPECT_FALSE(Landscape()->GetMapBounds().IsValid);
		EXPECT_FALSE(BoxHitsRoom(FVector(0, 500, 150)));
	}

	TEST_F(FMapLandscapeTest, ShutdownWhileWaitingForTheLandscapeCancelsTheBuild)
	{
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		Broadcast(EBiomeState::Running);
		Step(60);
		Broadcast(EBiomeState::Shutdown);
		// One second passed before the shutdown; six more run past the five-second mark, so a wait
		// still alive would have built the records and made the bounds valid.
		Step(60 * 6);
		EXPECT_FALSE(Landscape()->IsLandscapeReady());
		EXPECT_FALSE(Landscape()->GetMapBounds().IsValid);
		// A landscape starting now is no longer awaited.
		SpawnLandscape();
		Step(2);
		EXPECT_FALSE(Landscape()->GetMapBounds().IsValid);
	}

	TEST_F(FMapLandscapeTest, ALandscapeStartingLaterIsTakenAndItsModifiersAwaited)
	{
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		Broadcast(EBiomeState::Running);
		Step(30);
		// The build runs inside the spawn: the modifier and its pending work are expected before a
		// single step is taken.
		AZRNRuntimeLandscape* Runtime = SpawnLandscape();
		EXPECT_EQ(Landscape()->GetRuntimeLandscape(), Runtime);
		ASSERT_EQ(Landscape()->GetModifierComponents().Num(), 1);
		const UZRNRuntimeLandscapeModifierComponent* Modifier = Landscape()->GetModifierComponents()[0];
		EXPECT_TRUE(Modifier->NeedsUpdate());
		EXPECT_EQ(Runtime->GetPendingWorkCount(), 1);
		EXPECT_FALSE(Landscape()->IsLandscapeReady());
		// The landscape first works off its pending item, then a poll of the component notices;
		// the sixteen steps have to cover both.
		Step(16);
		EXPECT_TRUE(Modifier->IsBuilt());
		EXPECT_FALSE(Modifier->NeedsUpdate());
		EXPECT_EQ(Runtime->GetPendingWorkCount(), 0);
		EXPECT_TRUE(Landscape()->IsLandscapeReady()) << "the first poll after the landscape applied it";
		EXPECT_TRUE(Modifier->bModifierEnabled && Modifier->bModifyHeight && Modifier->bRemoveFoliage && !Modifier->bDrawDebug);
	}

	TEST_F(FMapLandscapeTest, ModifiersAreNamedPerRoomAndPerPatchAndBlockUnlessSpecial)
	{
		SpawnLandscape();
		FBiomeRuntimeLandscapeProperties Properties;
		Properties.FalloffDistance = 250.f;
		Properties.VertexSmoothCount = 3;
		Landscape()->RuntimeLandscapeProperties.Add(EBiome::NoBiome, Properties);
		FLevelGenMapRoomInstance& Patched = AddRoom(TEXT("Yard"), FVector(100, 0, 0), FBox(FVector(0), FVector(1000, 1000, 300)));
		Patched.LandscapeVertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 0, 0}, {30, 0, 0}, {30, 30, 0}};
		// The counts cut the flat vertex list into consecutive patches: patch 2 starts at 3 + 3 =
		// 6 and takes vertices 6 to 8, the points expected of the third modifier.
		Patched.LandscapeVertexCounts = {3, 3, 3};
		Patched.LandscapeProperties.SetNum(3);
		// This patch does not override the biome's properties, yet its priority still has to reach
		// the modifier.
		Patched.LandscapeProperties[1].ModifierPriority = 7;
		Patched.LandscapeProperties[2].OverrideBiomeProperties = true;
		Patched.LandscapeProperties[2].FalloffDistance = 40.f;
		AddRoom(TEXT("Hall"), FVector(5000, 0, 0), FBox(FVector(5000, 0, 0), FVector(6000, 1000, 300))).GenerationTags.Add(TEXT("SpecialLevelBlocker"));
		Broadcast(EBiomeState::Running);

		EXPECT_EQ(ModifierNames(), (TArray<FString>{TEXT("RTLModifier_0_Yard_0"), TEXT("RTLModifier_0_Yard_1"), TEXT("RTLModifier_0_Yard_2"), TEXT("RTLModifier_1_Hall")}));
		const TArray<UZRNRuntimeLandscapeModifierComponent*>& Modifiers = Landscape()->GetModifierComponents();
		ASSERT_EQ(Modifiers.Num(), 4);
		// Patch vertices are room space, moved into the modifier's space at the room's location.
		EXPECT_EQ(Modifiers[2]->Points, (TArray<FVector>{{0, 0, 0}, {30, 0, 0}, {30, 30, 0}}));
		EXPECT_EQ(Modifiers[1]->ModifierPriority, 7);
		EXPECT_FLOAT_EQ(Modifiers[0]->FalloffDistance, 250.f) << "the biome's properties";
		EXPECT_FLOAT_EQ(Modifiers[2]->FalloffDistance, 40.f) << "the patch overrides them";
		// The biome's 3 must not show through: patch 2 left its own count at the default, 0.
		EXPECT_EQ(Modifiers[2]->VertexSmoothCount, 0) << "an override takes every setting of the patch";
		EXPECT_TRUE(Modifiers[0]->bLevelBlocker);
		EXPECT_FALSE(Modifiers[3]->bLevelBlocker);
		EXPECT_EQ(Modifiers[3]->GetComponentTransform().GetLocation(), FVector(5000, 0, 0));
	}

	TEST_F(FMapLandscapeTest, APatchCountPastTheVerticesIsSkippedWithAWarning)
	{
		SpawnLandscape();
		FLevelGenMapRoomInstance& Room = AddRoom(TEXT("Yard"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		Room.LandscapeVertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
		// Patch 0 takes vertices 0 to 2. Patch 1 wants nine from index 3, which would end at 12
		// with four available. Patch 2 would fit by its own count, but its start depends on patch
		// 1, so it is dropped too, as is the negative count.
		Room.LandscapeVertexCounts = {3, 9, 1, -1};
		FCapturedLog Log(TEXT("MapLandscape"));
		Broadcast(EBiomeState::Running);
		EXPECT_EQ(ModifierNames(), (TArray<FString>{TEXT("RTLModifier_0_Yard_0")}));
		EXPECT_EQ(Log.CountLinesWith("room 0 (Yard) patch 1"), 1);
		EXPECT_EQ(Log.CountLinesWith("skipped"), 3) << "the patches after a bad count have lost their start";
	}

	TEST_F(FMapLandscapeTest, TheStartRoomSetsTheLandscapeHeightOnlyWhenAsked)
	{
		struct FCase
		{
			bool bApply;
			bool bUseRoomLocation;
			float ExpectedZ;
		};
		// The landscape starts at -50 and stays there without the offset. With it, the height is
		// the bottom of the start room's box plus the offset, 100 + 20 = 120, or the room's
		// location plus the offset, 200 + 20 = 220. Hall would give 820 or 920, so a wrong choice
		// of room shows up too.
		const FCase Cases[] = {{false, false, -50.f}, {true, false, 120.f}, {true, true, 220.f}};
		for (const FCase& Case : Cases)
		{
			// The cases share one world, so each empties the room list first and destroys its
			// landscape at the end, leaving none for the next case to find.
			Ingame->MapData->Rooms.Reset();
			AZRNRuntimeLandscape* Runtime = SpawnLandscape(FVector(7, 8, -50));
			FBiomeRuntimeLandscapeProperties Properties;
			Properties.bApplyLandscapeOffset = Case.bApply;
			Properties.LandscapeOffset = 20.f;
			Landscape()->RuntimeLandscapeProperties.Add(EBiome::NoBiome, Properties);
			Landscape()->bUseRoomLocation = Case.bUseRoomLocation;
			AddRoom(TEXT("Pod"), FVector(0, 0, 200), FBox(FVector(0, 0, 100), FVector(1000, 1000, 300)), TEXT("Start"));
			AddRoom(TEXT("Hall"), FVector(0, 0, 900), FBox(FVector(0, 0, 800), FVector(1000, 1000, 900)));
			Broadcast(EBiomeState::Running);
			EXPECT_EQ(Runtime->GetActorLocation(), FVector(7, 8, Case.ExpectedZ)) << Case.bApply << Case.bUseRoomLocation;
			Broadcast(EBiomeState::Shutdown);
			Runtime->Destroy();
		}
	}

	TEST_F(FMapLandscapeTest, ASecondRunningReplacesTheModifiersInsteadOfDoublingThem)
	{
		SpawnLandscape();
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		AddRoom(TEXT("Yard"), FVector(2000, 0, 0), FBox(FVector(2000, 0, 0), FVector(3000, 1000, 300)));
		Broadcast(EBiomeState::Running);
		// Copied, because the second Running replaces the component's list and the check below
		// needs the old pointer.
		const TArray<UZRNRuntimeLandscapeModifierComponent*> First = Landscape()->GetModifierComponents();
		Step(20);
		Broadcast(EBiomeState::Running);
		EXPECT_EQ(ModifierNames(), (TArray<FString>{TEXT("RTLModifier_0_Hall"), TEXT("RTLModifier_1_Yard")}));
		EXPECT_FALSE(IsValid(First[0]));
		EXPECT_FALSE(Landscape()->IsLandscapeReady()) << "the new modifiers are awaited again";
		Step(20);
		EXPECT_TRUE(Landscape()->IsLandscapeReady());
	}

	TEST_F(FMapLandscapeTest, AStuckModifierStopsTheWaitAfterTheTimeoutWithOneWarning)
	{
		// With a million frames per apply the modifier stays pending throughout the test, so
		// readiness can come from the timeout alone.
		SetConsoleVariable(TEXT("ZRN.Landscape.SimulatedApplyFrames"), TEXT("1000000"));
		SetConsoleVariable(TEXT("ZRN.Landscape.ReadyTimeout"), TEXT("2"));
		SpawnLandscape();
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		FCapturedLog Log(TEXT("MapLandscape"));
		Broadcast(EBiomeState::Running);
		Step(60);
		EXPECT_FALSE(Landscape()->IsLandscapeReady());
		// 60 + 75 = 135 steps are 2.25 seconds, just past the two-second timeout. The further
		// second below gives a repeated warning time to appear.
		Step(75);
		EXPECT_TRUE(Landscape()->IsLandscapeReady());
		Step(60);
		EXPECT_EQ(Log.CountLinesWith("RTLModifier_0_Hall"), 1);
	}

	TEST_F(FMapLandscapeTest, TheModifierTakesTheRoomsFloorOutlineOrItsBounds)
	{
		SpawnLandscape();
		// An L of three unit squares; walls and ceilings are not floor.
		FLevelGenMapRoomInstance& L = AddRoom(TEXT("Ell"), FVector(0, 0, 0), FBox(FVector(0), FVector(200, 200, 100)));
		L.Collision.Tris.Reset();
		for (const FVector& Offset : {FVector(0, 0, 0), FVector(100, 0, 0), FVector(0, 100, 0)})
		{
			for (const FVector& Vertex : Square(100.f, 0.f))
			{
				L.Collision.Tris.Add(Vertex + Offset);
			}
		}
		L.Collision.Tris.Append({{0, 0, 0}, {0, 0, 100}, {100, 0, 0}});
		// A room with no floor at all.
		AddRoom(TEXT("Shaft"), FVector(1000, 1000, 0), FBox(FVector(1000, 1000, 0), FVector(1200, 1300, 500))).Collision.Tris.Reset();
		Broadcast(EBiomeState::Running);
		const TArray<UZRNRuntimeLandscapeModifierComponent*>& Modifiers = Landscape()->GetModifierComponents();
		ASSERT_EQ(Modifiers.Num(), 2);
		TArray<FVector> Outline = Modifiers[0]->Points;
		// Three squares have twelve sides; two pairs lie against each other inside the L, which
		// leaves 12 - 4 = 8 edges and as many points. The extra two are (100,0) and (0,100).
		EXPECT_EQ(Outline.Num(), 8) << "six corners and two points halfway along the long sides";
		for (const FVector& Corner : {FVector(0, 0, 0), FVector(200, 0, 0), FVector(200, 100, 0), FVector(100, 100, 0), FVector(100, 200, 0), FVector(0, 200, 0)})
		{
			EXPECT_TRUE(Outline.ContainsByPredicate([&](const FVector& P) { return P.Equals(Corner, 0.01f); })) << *Corner.ToString();
		}
		EXPECT_FALSE(Outline.ContainsByPredicate([](const FVector& P) { return P.Equals(FVector(100, 0, 0) + FVector(0, 0, 100), 0.01f); }));
		// Without a floor the outline falls back to the lower face of the room's box, taken
		// relative to the room's location: (1200,1300) becomes (200,300).
		EXPECT_EQ(Modifiers[1]->Points, (TArray<FVector>{{0, 0, 0}, {200, 0, 0}, {200, 300, 0}, {0, 300, 0}}));
	}

	TEST_F(FMapLandscapeTest, TheRoomTestsAnswerByTheRoomsCollision)
	{
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		AddRoom(TEXT("Ignored"), FVector(3000, 0, 0), FBox(FVector(3000, 0, 0), FVector(4000, 1000, 300))).GenerationTags.Add(TEXT("MapLandscapeIgnore"));
		Broadcast(EBiomeState::Running);
		Step(60 * 5 + 2);
		struct FCase
		{
			FVector Centre;
			bool bHits;
		};
		const FCase Cases[] = {
			{FVector(0, 500, 150), true},      // across a wall
			{FVector(1005, 500, 150), true},   // touching from outside
			{FVector(1100, 500, 150), false},  // beside it
			{FVector(3500, 500, 150), false},  // in the ignored room
			{FVector(-9000, 0, 0), false},     // outside the map's bounds
		};
		for (const FCase& Case : Cases)
		{
			EXPECT_EQ(BoxHitsRoom(Case.Centre), Case.bHits) << *Case.Centre.ToString();
		}
		// A rotated box reaching the wall only with its corner.
		EXPECT_TRUE(Landscape()->BP_IntersectsRoom(FVector(-60), FVector(60), FTransform(FRotator(0, 45, 0), FVector(1080, 500, 150)), false));
		// Unturned, the box ends at 1080 - 60 = 1020, short of the wall at 1000. Turned by 45
		// degrees, its corner reaches 60 * 1.414 = 84.9 and so gets to 995.1.
		EXPECT_FALSE(Landscape()->BP_IntersectsRoom(FVector(-60), FVector(60), FTransform(FRotator(0, 0, 0), FVector(1080, 500, 150)), false));
		// No description of the name: the default extent stands for the room.
		EXPECT_TRUE(Landscape()->PossibleRoomIntersectsRoom(TEXT("Unknown"), FTransform(FVector(1400, 500, 150)), FVector(500), false));
		// The extent counts from the centre: 1400 - 500 = 900 lies inside the hall, while 1400 -
		// 300 = 1100 misses it.
		EXPECT_FALSE(Landscape()->PossibleRoomIntersectsRoom(TEXT("Unknown"), FTransform(FVector(1400, 500, 150)), FVector(300), false));
	}

	// The same fixture on a map whose name lacks the Shelter_ prefix, the one difference that puts
	// the world into single-room play.
	class FMapLandscapeSingleRoomTest : public FMapLandscapeTest
	{
	protected:
		const TCHAR* MapName() const override { return TEXT("LandscapeTest"); }
	};

	TEST_F(FMapLandscapeSingleRoomTest, TheRoomTestIsFalseInSingleRoomPlay)
	{
		AddRoom(TEXT("Hall"), FVector::ZeroVector, FBox(FVector(0), FVector(1000, 1000, 300)));
		Broadcast(EBiomeState::Running);
		Step(60 * 5 + 2);
		// Valid bounds show that the records were built, so the false below comes from the play
		// mode; the same box hits the same room in the shelter world.
		ASSERT_TRUE(Landscape()->GetMapBounds().IsValid);
		EXPECT_FALSE(BoxHitsRoom(FVector(0, 500, 150)));
	}
}
