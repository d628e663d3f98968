/*
 * Checks what follows when a finished map is moved: by a general transform, by centring its
 * bounds, or by rebasing it on a named room. Most tests start from a shared sample map, record
 * some values by copy, move the map and compare. Rooms and doors take rotation and translation,
 * whereas collision, locators and object data also take scale. Tree limiters are moved by a
 * separate call and ignore map transforms.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "LevelGenTestRooms.h"
#include "Math/Matrix.h"
#include "Math/RotationMatrix.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Absolute slack, used both for positions in world units and for yaw in degrees.
	constexpr float Tolerance = 0.01f;

	// Builds a room-to-world matrix without scale: a room point is turned about the room's origin
	// first and then moved to Location.
	FMatrix Placed(const FVector& Location, float Yaw)
	{
		return FTransform(FRotator(0.f, Yaw, 0.f), Location).ToMatrixNoScale();
	}

	class FLevelGenMapTransformTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Map = FLevelGenShippedContent::MakeSampleMap(GetTransientPackage());
			Map->AddToRoot();
		}

		void TearDown() override { Map->RemoveFromRoot(); }

		// Constructed before SetUp runs and destroyed after TearDown, so it exists for as long as
		// the tests use the map.
		FLevelGenShippedContent Content;
		ULevelGenMap* Map = nullptr;
	};
}

TEST_F(FLevelGenMapTransformTest, IdentityChangesNothing)
{
	ULevelGenMap* Before = NewObject<ULevelGenMap>(Map);
	// The snapshot has to be taken before the transform, which changes the map in place.
	Before->CopyProperties(Map);
	Map->ApplyTransform(FTransform::Identity);
	EXPECT_TRUE(Map->MapBounds.Min.Equals(Before->MapBounds.Min) && Map->MapBounds.Max.Equals(Before->MapBounds.Max));
	for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
	{
		EXPECT_TRUE(Map->Rooms[Index].RoomTrn.Equals(Before->Rooms[Index].RoomTrn));
		// Compared exactly, without tolerance: an identity transform may not even introduce
		// rounding.
		EXPECT_EQ(Map->Rooms[Index].Collision.Tris, Before->Rooms[Index].Collision.Tris);
	}
	for (int32 Index = 0; Index < Map->Locators.Num(); ++Index)
	{
		EXPECT_TRUE(Map->Locators[Index].Transform.Equals(Before->Locators[Index].Transform));
	}
	EXPECT_TRUE(Map->UsedDoors[0].Transform.Equals(Before->UsedDoors[0].Transform));
}

TEST_F(FLevelGenMapTransformTest, ScaleReachesCollisionLocatorsAndObjectDataOnly)
{
	// These are copies, not references, because ApplyTransform overwrites the originals.
	const FVector RoomOrigin = Map->Rooms[1].RoomTrn.GetOrigin();
	const FVector FirstTri = Map->Rooms[1].Collision.Tris[0];
	const FTransform Locator = Map->Locators[0].Transform;
	const FMatrix Door = Map->UsedDoors[0].Transform;
	const FBox Box = Map->Rooms[1].Collision.AABB;

	// Scaling by 2 about the origin doubles collision points, the collision box and locator
	// positions, and multiplies the locators' own scale.
	Map->ApplyTransform(FTransform(FQuat::Identity, FVector::ZeroVector, FVector(2.f)));
	EXPECT_TRUE(Map->Rooms[1].Collision.Tris[0].Equals(FirstTri * 2.f, Tolerance));
	EXPECT_TRUE(Map->Rooms[1].Collision.AABB.Min.Equals(Box.Min * 2.f, Tolerance));
	EXPECT_TRUE(Map->Locators[0].Transform.GetScale3D().Equals(Locator.GetScale3D() * 2.f));
	EXPECT_TRUE(Map->Locators[0].Transform.GetLocation().Equals(Locator.GetLocation() * 2.f, Tolerance));
	EXPECT_TRUE(Map->Rooms[1].RoomTrn.GetOrigin().Equals(RoomOrigin, Tolerance)) << "rooms move by rotation and translation only";
	// The door keeps its place too, since this transform has neither rotation nor translation.
	EXPECT_TRUE(Map->UsedDoors[0].Transform.Equals(Door));
	EXPECT_TRUE(Map->Rooms[1].Transform.GetScale3D().Equals(FVector(1.f)));
}

TEST_F(FLevelGenMapTransformTest, CenterMapPutsTheChosenPointOfTheBoxOnTheOrigin)
{
	// Known bounds replace the real ones, so the shift can be worked out by hand.
	Map->MapBounds = FBox(FVector(100.f, 200.f, -50.f), FVector(300.f, 600.f, 50.f));
	const FVector Locator = Map->Locators[0].Transform.GetLocation();
	const FVector Room = Map->Rooms[2].RoomTrn.GetOrigin();
	// The argument picks a point by fractions of the box: halfway on X and Y gives 200 and 400,
	// and 0 on Z gives the floor at -50. Bringing that point to the origin shifts everything by
	// (-200, -400, 50).
	Map->CenterMap(FVector(0.5f, 0.5f, 0.f));
	EXPECT_TRUE(Map->Locators[0].Transform.GetLocation().Equals(Locator + FVector(-200.f, -400.f, 50.f), Tolerance));
	EXPECT_TRUE(Map->Rooms[2].RoomTrn.GetOrigin().Equals(Room + FVector(-200.f, -400.f, 50.f), Tolerance));
	EXPECT_TRUE(Map->MapBounds.Min.Equals(FVector(-100.f, -200.f, 0.f), Tolerance));

	// ForceInit yields a box marked invalid. The locator must stay where the first centring put
	// it, not move a second time.
	Map->MapBounds = FBox(ForceInit);
	Map->CenterMap(FVector(0.5f, 0.5f, 0.f));
	EXPECT_TRUE(Map->Locators[0].Transform.GetLocation().Equals(Locator + FVector(-200.f, -400.f, 50.f), Tolerance)) << "an invalid box moves nothing";
}

TEST_F(FLevelGenMapTransformTest, RebaseTurnsTheMapAboutTheNamedRoom)
{
	ULevelGenMap* Two = NewObject<ULevelGenMap>(Map);
	Two->AddRoom(FLevelGenShippedContent::Room(TEXT("Start_Pod")), Placed(FVector(1000.f, 0.f, 0.f), 0.f));
	Two->AddRoom(FLevelGenShippedContent::Room(TEXT("Corridor_Small")), Placed(FVector(1000.f, 500.f, 0.f), 30.f));
	// A second room of the same name later in the list is not the pivot.
	Two->AddRoom(FLevelGenShippedContent::Room(TEXT("Start_Pod")), Placed(FVector(-7000.f, 0.f, 0.f), 10.f));
	Two->Locators[0].Transform.SetScale3D(FVector(3.f));
	// The lookup ignores case and takes the first match, room 0. That room goes to the origin with
	// yaw 90, and the others keep their placement relative to it.
	Two->RebaseStartRoom(TEXT("start_pod"), FVector::ZeroVector, FRotator(0.f, 90.f, 0.f));

	EXPECT_TRUE(Two->Rooms[0].RoomTrn.GetOrigin().Equals(FVector::ZeroVector, Tolerance));
	EXPECT_NEAR(Two->Rooms[0].RoomTrn.Rotator().Yaw, 90.f, Tolerance);
	// Room 1 was 500 along Y from the pivot. A quarter turn carries that offset to -500 on X, and
	// its yaw becomes 30 + 90 = 120.
	EXPECT_TRUE(Two->Rooms[1].RoomTrn.GetOrigin().Equals(FVector(-500.f, 0.f, 0.f), Tolerance));
	EXPECT_NEAR(Two->Rooms[1].RoomTrn.Rotator().Yaw, 120.f, Tolerance);
	EXPECT_TRUE(Two->Rooms[1].Transform.GetLocation().Equals(FVector(-500.f, 0.f, 0.f), Tolerance)) << "derived fields follow";
	EXPECT_TRUE(Two->Locators[0].Transform.GetScale3D().Equals(FVector(1.f))) << "every part ends with scale 1";
	EXPECT_TRUE(Two->MapBounds.IsValid);
	// The bounds must follow the rooms, so they contain the centre of room 1's collision at its
	// new place.
	EXPECT_TRUE(Two->MapBounds.IsInside(Two->Rooms[1].Collision.AABB.GetCenter()));
}

TEST_F(FLevelGenMapTransformTest, RebaseWithoutTheRoomOrWithoutDescriptionsLeavesThingsAlone)
{
	const FBox Bounds = Map->MapBounds;
	const FMatrix Room = Map->Rooms[1].RoomTrn;
	// With no room of that name there is no pivot, so the location and rotation given here are
	// ignored.
	Map->RebaseStartRoom(TEXT("Nowhere"), FVector(5.f), FRotator(0.f, 45.f, 0.f));
	EXPECT_TRUE(Map->MapBounds.IsValid);
	EXPECT_TRUE(Map->MapBounds.Min.Equals(Bounds.Min));
	EXPECT_TRUE(Map->Rooms[1].RoomTrn.Equals(Room));

	// A record whose description did not load stays where it is; the others are moved.
	Map->Rooms[1].Room = nullptr;
	Map->RebaseStartRoom(TEXT("Start_Pod"), FVector(0.f, 0.f, 1000.f), FRotator::ZeroRotator);
	// Room still holds the original matrix, because the failed rebase above changed nothing.
	EXPECT_TRUE(Map->Rooms[1].RoomTrn.Equals(Room));
	EXPECT_NEAR(Map->Rooms[0].RoomTrn.GetOrigin().Z, 1000.f, Tolerance);
}

TEST_F(FLevelGenMapTransformTest, TreeLimitersStartAtTheIdentityAndFollowTheirTransforms)
{
	Map->AddTreeGenerationLimiter(FBox(FVector(-1.f), FVector(1.f)));
	Map->AddTreeGenerationLimiter(FBox(FVector(0.f), FVector(5.f)));
	ASSERT_EQ(Map->TreeGenerationLimiters.Num(), 2);
	EXPECT_TRUE(Map->TreeGenerationLimiters[1].Transform.Equals(FTransform::Identity));
	Map->TransformTreeLimiters(FVector(100.f, 0.f, 0.f), FRotator(0.f, 90.f, 0.f));
	Map->TransformTreeLimiters(FVector(0.f, 0.f, 10.f), FRotator::ZeroRotator);
	for (const FCollisionMesh& Limiter : Map->TreeGenerationLimiters)
	{
		// The two calls add up: the first gives X 100 and yaw 90, and the second raises the result
		// by 10 without undoing the turn.
		EXPECT_TRUE(Limiter.Transform.GetLocation().Equals(FVector(100.f, 0.f, 10.f), Tolerance));
		EXPECT_NEAR(Limiter.Transform.Rotator().Yaw, 90.f, Tolerance);
	}
	// The box stays in the limiter's own space; movement is stored in Transform alone.
	EXPECT_TRUE(Map->TreeGenerationLimiters[1].Box.Max.Equals(FVector(5.f)));
	Map->ApplyTransform(FTransform(FVector(1.f, 2.f, 3.f)));
	EXPECT_TRUE(Map->TreeGenerationLimiters[0].Transform.GetLocation().Equals(FVector(100.f, 0.f, 10.f), Tolerance)) << "moving the map leaves the limiters";
}
