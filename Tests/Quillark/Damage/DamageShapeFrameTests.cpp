/*
 * Steps damage shapes in a small test world and checks what they do frame by frame: where their
 * slices go, which mesh and boxes follow them, and whom they hurt. The helpers build a shape type
 * from a drawn spline, spawn a shape from it beside characters, blocks and blockers, and a test
 * then steps the world and reads the slices or the health lost. The console variable and the
 * tweakables are shared by the whole process, so the fixture resets them around each test. Results
 * show right after a step in synchronous mode, one step later in asynchronous mode.
 */
#include "Components/BoxComponent.h"
#include "Damage/DamageTestTypes.h"
#include "DamageWorldTest.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Damage/CorvainDamageType.h"
#include "Game/Damage/DamageShapeBlockerComponent.h"
#include "Game/Damage/DamageShapeComponent.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Damage/DamageShapeType.h"
#include "Game/Enemies/EnemyTweakables.h"
#include "HAL/IConsoleManager.h"
#include "Materials/Material.h"
#include "PhysicsEngine/BodySetup.h"

#include <gtest/gtest.h>

namespace
{
	// A slice owns two rings and a centre before each. With 16 ring points, vertex 0 is the centre
	// of the start cap, 1 to 16 its ring, 17 the centre of the end cap and 18 to 33 the ring at
	// the far end, 34 in total.
	constexpr int32 VerticesPerSlice = 2 * ADamageSpline::RingCount + 2;
	// Shapes hover this high over the floor, so no trace along them grazes it.
	constexpr float ShapeHeight = 100.f;

	// A world with a floor, a manager and shapes stepped by the world's own ticks, in either
	// update mode.
	class FDamageShapeFrameTest : public FDamageWorldTest
	{
	protected:
		static void SetUpTestSuite() { LoadDamageTestConfig(); }

		void SetUp() override
		{
			FDamageWorldTest::SetUp();
			SpawnFloor();
			// Shapes and blockers join the manager as they begin play, so it has to exist before a
			// test spawns the first of them.
			World->SpawnActor<ADamageShapeManager>();
			// Synchronous by default, so a test can read damage straight after the step that dealt
			// it; tests of the worker switch it on themselves.
			SetAsync(false);
		}

		// The console variable and both tweakables outlive the world. Left as a test set them,
		// they would change the tests that run after it in the same process.
		void TearDown() override
		{
			SetAsync(true);
			EnemyTweakables::SimpleDamageShapes.GetMutable() = EnemyTweakables::SimpleDamageShapes.GetDefault();
			PlayerWideTweakables::DamageInvulnerabilityTime.GetMutable() = PlayerWideTweakables::DamageInvulnerabilityTime.GetDefault();
			FDamageWorldTest::TearDown();
		}

		static void SetAsync(bool bAsync) { IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.AsyncDamageShapeUpdate"))->Set(bAsync); }

		// A band along X = 0..900 (ten slices, rings of radius 40, centres at Y = 20), or a closed
		// ring of radius 300 (32 slices); 5 damage a pass to Target.
		UDamageTestShapeType* MakeType(EDamageTarget Target, bool bRing = false)
		{
			ADamageTestSpline* Spline = NewObject<ADamageTestSpline>();
			if (bRing)
			{
				TArray<FVector> Points;
				for (int32 I = 0; I < 8; ++I)
				{
					Points.Add(300.f * FVector(FMath::Cos(I * PI / 4.f), FMath::Sin(I * PI / 4.f), 0.f));
				}
				Spline->Draw(Points, true, 40.f, 32);
			}
			else
			{
				// One segment the spline's length: its last slice ends the tube.
				Spline->Cut(1, 1.f, 0.f);
				// Nine steps over 900 put slices at 0, 100 and so on to 800, and the segment's end
				// adds a tenth at 900. That last one is unconnected: it closes the tube of slice 8
				// and starts none of its own.
				Spline->Draw({FVector::ZeroVector, FVector(900.f, 0.f, 0.f)}, false, 40.f, 9);
			}
			UDamageTestShapeType* Type = NewObject<UDamageTestShapeType>();
			Type->SplineInstance = Spline;
			Type->Material = NewObject<UMaterial>();
			Type->DamageTarget = static_cast<uint8>(Target);
			Type->DamagesList.Add({UCorvainDamageType::StaticClass(), 5.f, NAME_None});
			return Type;
		}

		UDamageShapeComponent* SpawnShape(const UDamageShapeType* Type, bool bCollisions, const FVector& Scale = FVector(1.f, 1.f, 1.f))
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UDamageShapeComponent* Shape = NewObject<UDamageShapeComponent>(Owner);
			// The root has to be set before the actor is moved, as an actor without a root
			// component has no location to change.
			Owner->SetRootComponent(Shape);
			Shape->SetShapeScale(Scale);
			Shape->RegisterComponent();
			Owner->SetActorLocation(FVector(0.f, 0.f, ShapeHeight));
			Shape->SetData(Type, bCollisions);
			return Shape;
		}

		// A block blocking everything, its centre at Location.
		void SpawnBlock(const FVector& Location, const FVector& Extent)
		{
			// Spawning is deferred so that the box has its size before the block is finished at
			// Location.
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			ADamageTestBlock* Block = World->SpawnActor<ADamageTestBlock>(Params);
			Block->Box->InitBoxExtent(Extent);
			Block->FinishSpawning(FTransform(Location));
		}

		APlayerCharacter* SpawnPlayer(const FVector& Location)
		{
			FActorSpawnParameters Params;
			Params.bDeferConstruction = true;
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Params);
			// Set between spawning and finishing, so the maximum is in place before the player
			// begins play.
			Player->GetHealthComponent()->MaxHealth = 100.f;
			Player->FinishSpawning(FTransform(Location));
			return Player;
		}

		ADamageTestEnemy* SpawnEnemy(const FVector& Location)
		{
			// Location is a point on the ground, and the enemy is put 100 above it, level with
			// ShapeHeight. SpawnPlayer takes its location as it is, so its callers pass the 100
			// themselves.
			return World->SpawnActor<ADamageTestEnemy>(Location + FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
		}

		UDamageShapeBlockerComponent* SpawnBlocker(const FVector& Location, EDamageTarget Target)
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UDamageShapeBlockerComponent* Blocker = NewObject<UDamageShapeBlockerComponent>(Owner);
			Blocker->DamageTarget = static_cast<uint8>(Target);
			Owner->SetRootComponent(Blocker);
			Blocker->RegisterComponent();
			Owner->SetActorLocation(Location);
			return Blocker;
		}

		// Measured against the character's own maximum, so it serves players and enemies whatever
		// health they have.
		static float Lost(const ACorvainCharacter* Character) { return Character->GetHealthComponent()->GetMaxHealth() - Character->GetHealthComponent()->GetHealth(); }
	};

	// What a growing ring did in each frame: whom of four enemies it hurt, and how often a blocker
	// heard of it.
	struct FRingRun
	{
		// Indexed by enemy; -1 until that enemy first loses health.
		TArray<int32> EnemyHitFrame;
		// A running total of hits up to and including each frame, not the number within it.
		TArray<int32> BlockerHitsByFrame;
	};
}

// Checks the target height each slice gets from a trace or from its flags. The lift of 65 turns
// ground at 50 into 115 and ground at -50 into 15. The trace ends 65 below the slice, so ground at
// -100 is missed and the height stays 0. Bottom alignment needs no ground and gives the radius,
// 40.
TEST_F(FDamageShapeFrameTest, SlicesFollowTheSplineOrClimbTheGroundByTheirFlags)
{
	struct FCase
	{
		const char* Name;
		bool bSimple;
		int32 Flags;
		float FloorTop;
		float ExpectedGroundZ;
	};
	// Heights in the shape's space. Radius 40: the lift over the ground is 40 + 25, the reach of
	// a climb 100 + 65 below the trace's start (100 above the slice).
	const FCase Cases[] = {
		{"simple shapes trace nothing", true, 1 << 0, 50.f, 0.f},
		{"no flag traces nothing", false, 0, 50.f, 0.f},
		{"ground above is climbed", false, 1 << 0, 50.f, 115.f},
		{"ground below within reach is climbed", false, 1 << 0, -50.f, 15.f},
		{"ground below out of reach is not", false, 1 << 0, -100.f, 0.f},
		{"bottom alignment lifts by the radius", true, 1 << 2, 50.f, 40.f},
	};
	for (const FCase& Case : Cases)
	{
		// A new world for each case, or the blocks of earlier cases would still be in the traces'
		// way. These are the base class's versions, so the fixture's floor and manager are not
		// spawned and the block is the ground here.
		FDamageWorldTest::TearDown();
		FDamageWorldTest::SetUp();
		// The block is 500 high either way from its centre, so the centre goes 500 below the
		// wanted top. For a FloorTop of 50 it is at -350 and the top at 150, 50 above the shape.
		SpawnBlock(FVector(450.f, 0.f, ShapeHeight + Case.FloorTop - 500.f), FVector(1000.f, 1000.f, 500.f));
		EnemyTweakables::SimpleDamageShapes.GetMutable() = Case.bSimple;
		UDamageTestShapeType* Type = MakeType(EDamageTarget::Player);
		Type->BehaviorFlags = Case.Flags;
		UDamageShapeComponent* Shape = SpawnShape(Type, false);
		Step();
		// The traced half found it; the other half took its next neighbour's.
		for (const FSliceData& Slice : Shape->CurSliceDataList)
		{
			ASSERT_NEAR(Slice.GroundZ, Case.ExpectedGroundZ, 0.01f) << Case.Name;
			// One step need not bring the slice all the way to GroundZ, so only the side of zero
			// is compared. Where 0 is expected the product is 0 and this passes for any height.
			ASSERT_GE(Slice.Position.Z * Case.ExpectedGroundZ, 0.f) << Case.Name << ": heading there";
		}
	}
}

TEST_F(FDamageShapeFrameTest, TheFirstStepTracesStraightDownAndALaterBlockedSliceDropsOneBox)
{
	// A post across slice 4's way out (it stands at X = 400, Y = 20).
	SpawnBlock(FVector(400.f, 100.f, 0.f), FVector(20.f, 10.f, 200.f));
	UDamageTestShapeType* Type = MakeType(EDamageTarget::Player);
	Type->bEnablePhysicsCollisions = true;
	UDamageShapeComponent* Shape = SpawnShape(Type, true);
	// One box for each connected slice: ten slices, of which the last only ends the tube.
	const int32 Boxes = Shape->GetBodySetup()->AggGeom.BoxElems.Num();
	ASSERT_EQ(Boxes, 9);

	// Jumping past the post on the first step: its previous position is its new one.
	Shape->SetShapeScale(FVector(1.f, 10.f, 1.f));
	// Scaling by ten takes slice 4 from Y = 20 to 200, beyond the post's 90 to 110. A sideways
	// trace from the old place would have hit it.
	Step();
	EXPECT_TRUE(Shape->CurSliceDataList[4].bActive);
	EXPECT_NEAR(Shape->CurSliceDataList[4].PreviousPosition.Y, 200.f, 1e-3f);
	EXPECT_EQ(Shape->GetBodySetup()->AggGeom.BoxElems.Num(), Boxes);

	// Back through it on a later step: that slice alone stops, one box goes.
	Shape->SetShapeScale(FVector(1.f, 1.f, 1.f));
	// The way from 200 back to 20 crosses the post. The post covers X = 380 to 420, so the
	// neighbours at 300 and 500 pass beside it.
	Step();
	for (int32 I = 0; I < Shape->CurSliceDataList.Num(); ++I)
	{
		// Slice 9 is inactive without being blocked, since it is the band's unconnected end.
		EXPECT_EQ(Shape->CurSliceDataList[I].bActive, I != 4 && I != 9) << I;
	}
	EXPECT_EQ(Shape->GetBodySetup()->AggGeom.BoxElems.Num(), Boxes - 1);
	// Nothing stands in slice 4's way any more, yet ten further steps must not bring its box back.
	Step(10);
	EXPECT_EQ(Shape->GetBodySetup()->AggGeom.BoxElems.Num(), Boxes - 1) << "off until the next SetData";
	Shape->SetData(Type, true);
	EXPECT_EQ(Shape->GetBodySetup()->AggGeom.BoxElems.Num(), Boxes);
}

TEST_F(FDamageShapeFrameTest, TheMeshFollowsTheSlicesWithStraightSidesAndItsColours)
{
	struct FCase
	{
		float ScaleZ;
		int32 Ring;
		float ExpectedDZ;
	};
	// Ring vertex 0 points outwards, 2 halfway down, 8 inwards; 0 to 7 make the lower half.
	const FCase Cases[] = {
		{0.5f, 2, -40.f * 0.70710678f * 0.5f},
		{1.f, 2, -40.f * 0.70710678f},
		{2.f, 0, -40.f},
		{2.f, 2, -40.f * 0.70710678f - 40.f},
		{2.f, 8, 40.f},
	};
	// Up to a scale of 1 the ring is squashed: vertex 2 goes from -28.28 to -14.14 at 0.5. Above 1
	// it keeps its round shape and its halves move apart, by 40 each at scale 2: vertex 2 lands at
	// -28.28 - 40 = -68.28, and vertices 0 and 8, level with the centre before, at -40 and 40.
	for (const FCase& Case : Cases)
	{
		UDamageShapeComponent* Shape = SpawnShape(MakeType(EDamageTarget::Player), true, FVector(1.f, 2.f, Case.ScaleZ));
		Step();
		const FProcMeshSection* Section = Shape->GetProcMeshSection(0);
		ASSERT_NE(Section, nullptr);
		const FVector& Centre = Shape->CurSliceDataList[3].Position;
		EXPECT_NEAR(Centre.Y, 40.f, 1e-3f) << "the step scales the outline";
		// Skips three whole slices and then the cap centre of the fourth. For ring vertex 2 that
		// is 3 * 34 + 1 + 2 = 105.
		const FProcMeshVertex& Vertex = Section->ProcVertexBuffer[3 * VerticesPerSlice + 1 + Case.Ring];
		EXPECT_NEAR(Vertex.Position.Z - Centre.Z, Case.ExpectedDZ, 0.05f) << "scale " << Case.ScaleZ << ", vertex " << Case.Ring;
		EXPECT_TRUE(Section->SectionLocalBox.IsInsideOrOn(Vertex.Position));
		EXPECT_NEAR(Shape->GetBodySetup()->AggGeom.BoxElems[3].Center.Y, 40.f, 1e-3f);
		Shape->GetOwner()->Destroy();
	}
	UDamageShapeComponent* Shape = SpawnShape(MakeType(EDamageTarget::Player), false);
	Step();
	const TArray<FProcMeshVertex>& Vertices = Shape->GetProcMeshSection(0)->ProcVertexBuffer;
	EXPECT_EQ(Vertices[0].Color, FColor(0, 0, 255, 0)) << "the first slice caps its start: the slice before is the unconnected last";
	EXPECT_EQ(Vertices[1].Color, FColor(255, 255, 0, 0)) << "an active slice's ring";
	EXPECT_EQ(Vertices[VerticesPerSlice].Color, FColor(0, 0, 0, 0)) << "the second slice joins the first: no cap";
	// Index 8 is the last slice with a tube. Its second cap centre, 17 vertices in, is coloured
	// because the slice after it is the unconnected one.
	EXPECT_EQ(Vertices[8 * VerticesPerSlice + ADamageSpline::RingCount + 1].Color, FColor(0, 0, 255, 0)) << "the eighth slice caps the end";
	EXPECT_EQ(Vertices[9 * VerticesPerSlice + 1].Color, FColor(0, 0, 0, 0)) << "the unconnected last slice is not drawn";
}

TEST_F(FDamageShapeFrameTest, APlayerIsHurtOnEveryFrameItStandsInTheShapeAnEnemyOnceForTheShapesLife)
{
	ADamageTestEnemy* Enemy = SpawnEnemy(FVector(450.f, 20.f, 0.f));
	UDamageShapeComponent* Shape = SpawnShape(MakeType(EDamageTarget::Enemy), false);
	Step(3);
	EXPECT_FLOAT_EQ(Lost(Enemy), 5.f);
	// Far outside the band, so the enemy truly leaves the shape before it is put back.
	Enemy->SetActorLocation(FVector(450.f, 900.f, 100.f));
	Step(3);
	Enemy->SetActorLocation(FVector(450.f, 20.f, 100.f));
	Step(3);
	EXPECT_FLOAT_EQ(Lost(Enemy), 5.f) << "not again after leaving and coming back";
	// The enemy stays in this list after leaving, which is what keeps the shape from hurting it
	// again.
	EXPECT_EQ(Shape->CollidedActors.Num(), 1);

	// X = 650 is 50 beyond the segment from 500 to 600 but still within its reach. That segment is
	// tested before the one from 600 to 700, in which the player stands, so the closest point
	// below is slice 5's, at 500.
	APlayerCharacter* Player = SpawnPlayer(FVector(650.f, 20.f, 100.f));
	UDamageShapeComponent* PlayerShape = SpawnShape(MakeType(EDamageTarget::Player), false);
	// Each hit's invulnerability shorter than a frame; what a hit costs is the health component's.
	PlayerWideTweakables::DamageInvulnerabilityTime.GetMutable() = 0.01f;
	UDamageTestRecorder* Recorder = NewObject<UDamageTestRecorder>();
	// A local pointer does not keep an object from garbage collection, so the recorder is rooted
	// until the test is done with it.
	Recorder->AddToRoot();
	Recorder->Watch(Player->GetHealthComponent(), nullptr);
	Step(3);
	EXPECT_EQ(Recorder->Events.Num(), 3) << "no once-rule for players";
	// The first segment in reach gives its slice's point.
	EXPECT_TRUE(PlayerShape->GetClosestPointOnDamageShapeToPlayer(Player).Equals(FVector(500.f, 20.f, ShapeHeight), 0.1f));
	// Slices 6 and 7, at 600 and 700, are equally far from X = 650; the earlier one is expected.
	Player->SetActorLocation(FVector(650.f, 900.f, 100.f));
	Step();
	EXPECT_EQ(Recorder->Events.Num(), 3);
	EXPECT_TRUE(PlayerShape->GetClosestPointOnDamageShapeToPlayer(Player).Equals(FVector(600.f, 20.f, ShapeHeight), 0.1f)) << "out of reach: the nearest";
	Recorder->RemoveFromRoot();
}

TEST_F(FDamageShapeFrameTest, InactiveSlicesStillCollide)
{
	// Slice 9 is the band's unconnected end; so is slice 4 once the post stops it.
	SpawnBlock(FVector(400.f, 100.f, 0.f), FVector(20.f, 10.f, 200.f));
	UDamageTestShapeType* Type = MakeType(EDamageTarget::Enemy);
	Type->BehaviorFlags = 1 << 3;
	EnemyTweakables::SimpleDamageShapes.GetMutable() = false;
	// Starts at ten times its width, so slice 4 is first placed at Y = 200, and the next step at
	// scale 1 drags it back into the post.
	UDamageShapeComponent* Shape = SpawnShape(Type, false, FVector(1.f, 10.f, 1.f));
	Step();
	Shape->SetShapeScale(FVector(1.f, 1.f, 1.f));
	Step();
	ASSERT_FALSE(Shape->CurSliceDataList[4].bActive);
	// Both enemies arrive after slice 4 has stopped. Spawned earlier, one could have been hurt
	// while that slice was still active, and the test would prove nothing.
	ADamageTestEnemy* OnStopped = SpawnEnemy(FVector(400.f, 20.f, 0.f));
	ADamageTestEnemy* OnEnd = SpawnEnemy(FVector(900.f, 20.f, 0.f));
	Step();
	EXPECT_FLOAT_EQ(Lost(OnStopped), 5.f);
	EXPECT_FLOAT_EQ(Lost(OnEnd), 5.f);
}

TEST_F(FDamageShapeFrameTest, InPhysicsModeOnlyTheBoxesOverlapsHurt)
{
	// The type names Player as its target, yet the enemy below is to be hurt, which shows that the
	// mask plays no part in this mode.
	UDamageTestShapeType* Type = MakeType(EDamageTarget::Player);
	Type->bEnablePhysicsCollisions = true;
	Type->CollisionProfile = TEXT("OverlapOnlyPawn");
	APlayerCharacter* Player = SpawnPlayer(FVector(450.f, 20.f, 100.f));
	ADamageTestEnemy* Enemy = SpawnEnemy(FVector(150.f, 20.f, 0.f));
	// Boxes 45 wide about Y = 20; a capsule test would reach 40 + the capsule's radius.
	ADamageTestEnemy* Beside = SpawnEnemy(FVector(150.f, 85.f, 0.f));
	UDamageShapeComponent* Shape = SpawnShape(Type, true);
	// Three steps with the overlap lasting throughout: a hit on each frame would cost 15, a hit on
	// entering costs 5.
	Step(3);
	EXPECT_FLOAT_EQ(Lost(Enemy), 5.f) << "once on beginning to overlap, with no target filter but the profile";
	EXPECT_FLOAT_EQ(Lost(Beside), 0.f) << "within a capsule test's reach, but outside the boxes";
	EXPECT_TRUE(Shape->GetClosestPointOnDamageShapeToPlayer(Player).Equals(Shape->GetComponentLocation())) << "no capsule pass keeps points";
}

TEST_F(FDamageShapeFrameTest, DamageShapeAsyncHitsMatchTheSynchronousOnesOneFrameLater)
{
	// Plays the same scene in a new world in the given mode, so that two runs can be compared
	// frame by frame. As only the base class is set up again, the floor and the manager are
	// spawned here, the manager ahead of the blocker and the shape.
	auto Run = [this](bool bAsync) {
		FDamageWorldTest::TearDown();
		FDamageWorldTest::SetUp();
		SpawnFloor();
		World->SpawnActor<ADamageShapeManager>();
		SetAsync(bAsync);
		TArray<ADamageTestEnemy*> Enemies;
		for (const float Distance : {400.f, 550.f, 700.f, 850.f})
		{
			// (0.6, 0.8) has length 1, so Distance is the enemy's true distance from the ring's
			// centre.
			Enemies.Add(SpawnEnemy(FVector(Distance * 0.6f, Distance * 0.8f, 0.f)));
		}
		UDamageShapeBlockerComponent* Blocker = SpawnBlocker(FVector(0.f, -600.f, 60.f), EDamageTarget::Enemy);
		UDamageShapeHitRecorder* Recorder = NewObject<UDamageShapeHitRecorder>();
		Recorder->AddToRoot();
		Blocker->OnDamageShapeHit.AddDynamic(Recorder, &UDamageShapeHitRecorder::OnHit);
		UDamageShapeComponent* Shape = SpawnShape(MakeType(EDamageTarget::Enemy, true), false, FVector(0.2f, 0.2f, 1.f));
		FRingRun Result;
		Result.EnemyHitFrame.Init(-1, Enemies.Num());
		for (int32 Frame = 0; Frame < 90; ++Frame)
		{
			// Grows from 0.2 to 3.76 in 90 frames. The ring's slices lie about 280 from its
			// centre, so they travel from 56 to about 1050, past the farthest enemy at 850.
			const float Scale = 0.2f + 0.04f * Frame;
			Shape->SetShapeScale(FVector(Scale, Scale, 1.f));
			Step();
			for (int32 I = 0; I < Enemies.Num(); ++I)
			{
				// Only the first loss is noted; later frames leave the recorded one alone.
				if (Result.EnemyHitFrame[I] < 0 && Lost(Enemies[I]) > 0.f)
				{
					Result.EnemyHitFrame[I] = Frame;
				}
			}
			Result.BlockerHitsByFrame.Add(Recorder->Hits.Num());
		}
		Recorder->RemoveFromRoot();
		return Result;
	};
	const FRingRun Sync = Run(false);
	const FRingRun Async = Run(true);
	for (int32 I = 0; I < Sync.EnemyHitFrame.Num(); ++I)
	{
		// An enemy never reached would keep its -1, and comparing frames would say nothing about
		// the delay.
		ASSERT_GE(Sync.EnemyHitFrame[I], 0) << "the ring reaches enemy " << I;
		EXPECT_EQ(Async.EnemyHitFrame[I], Sync.EnemyHitFrame[I] + 1) << "enemy " << I;
	}
	EXPECT_GT(Sync.BlockerHitsByFrame.Last(), 1) << "the blocker hears of every pass that touches it";
	// Starts at 1 because each asynchronous total is compared with the synchronous total of the
	// frame before. As these are running totals, a hit that came early, late or twice would show.
	for (int32 Frame = 1; Frame < Sync.BlockerHitsByFrame.Num(); ++Frame)
	{
		EXPECT_EQ(Async.BlockerHitsByFrame[Frame], Sync.BlockerHitsByFrame[Frame - 1]) << "frame " << Frame;
	}
}

// With a pass finished but not yet dealt, ends the shape's play in two ways: with its type alive,
// where the damage must still land, and with its type gone, where it must not.
TEST_F(FDamageShapeFrameTest, DamageShapeAsyncResultsLandAtEndOfPlayAndNotWithoutTheirType)
{
	SetAsync(true);
	ADamageTestEnemy* Enemy = SpawnEnemy(FVector(450.f, 20.f, 0.f));
	UDamageShapeComponent* Shape = SpawnShape(MakeType(EDamageTarget::Enemy), false);
	Step();
	EXPECT_FLOAT_EQ(Lost(Enemy), 0.f) << "found on the worker, dealt next frame";
	// Taken out of the world, not destroyed: the damage road refuses a dealer being destroyed.
	Shape->EndPlay(EEndPlayReason::RemovedFromWorld);
	EXPECT_FLOAT_EQ(Lost(Enemy), 5.f) << "the end of play applies the last results";

	ADamageTestEnemy* Other = SpawnEnemy(FVector(450.f, 20.f, 0.f));
	UDamageTestShapeType* Type = MakeType(EDamageTarget::Enemy);
	UDamageShapeComponent* Orphan = SpawnShape(Type, false);
	Step();
	// The type becomes invalid after the step that started the pass and before its results are
	// applied. The rest repeats the first half, so the missing damage comes from this line.
	Type->MarkPendingKill();
	Orphan->EndPlay(EEndPlayReason::RemovedFromWorld);
	EXPECT_FLOAT_EQ(Lost(Other), 0.f) << "a type gone while its pass ran: the results are dropped";
}
