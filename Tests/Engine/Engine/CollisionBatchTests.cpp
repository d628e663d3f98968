// A level's bodies join the collision scene as one batch. A query asked while the batch is open
// must see its bodies, a body removed or changed in it must be answered as it is now, and rooms
// streamed in a row must leave both broadphase trees about as deep as balanced ones: added one by
// one, such bodies made a tree as deep as a list.
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "Private/CollisionScene.h"
#include "WorldCollision.h"

#include <gtest/gtest.h>

namespace
{
	bool LineHits(UWorld& World, const FVector& At)
	{
		FHitResult Hit;
		return World.LineTraceSingleByChannel(Hit, At + FVector(0.f, 0.f, 500.f), At - FVector(0.f, 0.f, 500.f), ECC_Visibility);
	}
}

TEST_F(FCollisionWorldTest, ABatchsBodiesAnswerQueriesAsTheyAreNow)
{
	FCollisionScene& Scene = *World->GetCollisionScene();
	Scene.BeginBodyBatch();
	ACollisionTestActor* Kept = SpawnBox(World, TEXT("Kept"), FVector(0.f, 0.f, 0.f), FVector(50.f));
	ACollisionTestActor* Gone = SpawnBox(World, TEXT("Gone"), FVector(300.f, 0.f, 0.f), FVector(50.f));
	ACollisionTestActor* Moved = SpawnBox(World, TEXT("Moved"), FVector(600.f, 0.f, 0.f), FVector(50.f));
	Gone->Destroy();
	Moved->SetActorLocation(FVector(900.f, 0.f, 0.f));
	Scene.BeginBodyBatch();
	ACollisionTestActor* Inner = SpawnBox(World, TEXT("Inner"), FVector(1200.f, 0.f, 0.f), FVector(50.f));
	Scene.EndBodyBatch();
	// Still open: the query sees the batch as it is.
	EXPECT_TRUE(LineHits(*World, FVector(0.f, 0.f, 0.f)));
	EXPECT_FALSE(LineHits(*World, FVector(300.f, 0.f, 0.f)));
	EXPECT_FALSE(LineHits(*World, FVector(600.f, 0.f, 0.f)));
	EXPECT_TRUE(LineHits(*World, FVector(900.f, 0.f, 0.f)));
	// Added after that query, inside the same batch, then moved and removed after it ends.
	ACollisionTestActor* Late = SpawnBox(World, TEXT("Late"), FVector(1500.f, 0.f, 0.f), FVector(50.f));
	Scene.EndBodyBatch();
	EXPECT_TRUE(LineHits(*World, FVector(1200.f, 0.f, 0.f)));
	EXPECT_TRUE(LineHits(*World, FVector(1500.f, 0.f, 0.f)));
	Late->SetActorLocation(FVector(1800.f, 0.f, 0.f));
	Inner->Destroy();
	EXPECT_FALSE(LineHits(*World, FVector(1500.f, 0.f, 0.f)));
	EXPECT_TRUE(LineHits(*World, FVector(1800.f, 0.f, 0.f)));
	EXPECT_FALSE(LineHits(*World, FVector(1200.f, 0.f, 0.f)));
	EXPECT_EQ(Scene.NumBodies(), 3);
	Kept->Destroy();
	Moved->Destroy();
	Late->Destroy();
	EXPECT_EQ(Scene.NumBodies(), 0);
}

TEST_F(FCollisionWorldTest, RoomsInARowKeepTheTreesBalanced)
{
	// 200 levels of 10 boxes each, one after the other along X, each its own batch, and the
	// frame steps that move them into the resting tree.
	FCollisionScene& Scene = *World->GetCollisionScene();
	constexpr int32 Levels = 200;
	for (int32 Level = 0; Level < Levels; ++Level)
	{
		Scene.BeginBodyBatch();
		for (int32 Box = 0; Box < 10; ++Box)
		{
			SpawnBox(World, FString::Printf(TEXT("B%d_%d"), Level, Box), FVector(3000.f * Level + 100.f * Box, 0.f, 0.f), FVector(40.f));
		}
		Scene.EndBodyBatch();
		int32 Moving = 0;
		int32 Resting = 0;
		Scene.GetTreeDepths(Moving, Resting);
		ASSERT_LE(Moving, 2 * (12 + 4)) << "after level " << Level;
		if (Level % 7 == 0)
		{
			Scene.EndFrame();
		}
	}
	for (int32 Step = 0; Step < 3; ++Step)
	{
		Scene.EndFrame();
	}
	int32 Moving = 0;
	int32 Resting = 0;
	Scene.GetTreeDepths(Moving, Resting);
	// 2,000 leaves: a balanced tree is 11 deep; a list would be 2,000.
	EXPECT_LE(Resting, 2 * (11 + 4));
	EXPECT_EQ(Scene.NumBodies(), Levels * 10);
	EXPECT_TRUE(LineHits(*World, FVector(3000.f * 123 + 500.f, 0.f, 0.f)));
	EXPECT_FALSE(LineHits(*World, FVector(3000.f * 123 + 1500.f, 0.f, 0.f)));
}
