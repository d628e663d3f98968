/*
 * Checks the gameplay statics for weighted random draws, sunflower point patterns, the player
 * teleport and the level queries. The random draws are compared with a second stream of the same
 * seed and an index worked out separately. The teleport is a latent action, so its tests start it,
 * advance the world with Step, and show rooms or add a floor in between to see which condition
 * holds it back. A recorder object collects the link of each finished action. The last fixture
 * runs on a hand-made map, where there are no rooms to wait for.
 */
#include "Components/BoxComponent.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "CorvainGameplayStatics.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenStreamingFocus.h"
#include "SpatialGridObject.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Math/RandomStream.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// The index the weights give for one draw u in [0, 1), written out apart from the library.
	int32 ExpectedWeightedIndex(const TArray<float>& Weights, float U)
	{
		// The draw is scaled by the sum of the weights. For {1, 2, 3} and u = 0.4 the mark is 2.4;
		// the running sums are 1 and 3, so index 1 is the answer.
		float Total = 0.f;
		for (float Weight : Weights)
		{
			Total += Weight;
		}
		float Sum = 0.f;
		for (int32 Index = 0; Index < Weights.Num(); ++Index)
		{
			Sum += Weights[Index];
			// With >= a mark of 0 is met at once, so weights that are all zero give index 0.
			if (Sum >= U * Total)
			{
				return Index;
			}
		}
		return Weights.Num() - 1;
	}
}

// Stream goes through the library and Reference through the engine's GetFraction, both from the
// same seed. Equal seeds afterwards prove that exactly one number was drawn, also for the empty
// set, whose index is -1.
TEST(FWeightedRandomTest, DrawsLikeTheEngineStreamAndAdvancesTheCallersStream)
{
	const TArray<TArray<float>> WeightSets = {{0.f, 0.f, 5.f}, {1.f, 2.f, 3.f}, {0.f, 0.f, 0.f}, {4.f}, {}};
	for (const int32 Seed : {1, 42, -7, 123456789})
	{
		for (const TArray<float>& Weights : WeightSets)
		{
			// A const stream still advances, because the engine keeps its current seed mutable.
			const FRandomStream Stream(Seed);
			FRandomStream Reference(Seed);
			const int32 Index = UStatics::GetWeightedRandomIndex(Weights, Stream);
			const float U = Reference.GetFraction();
			EXPECT_EQ(Index, Weights.IsEmpty() ? -1 : ExpectedWeightedIndex(Weights, U)) << Seed << " " << Weights.Num();
			EXPECT_EQ(Stream.GetCurrentSeed(), Reference.GetCurrentSeed()) << "advanced once, also without weights";
			EXPECT_EQ(Stream.GetInitialSeed(), Seed);
		}
	}
	// The step itself: seed x 196314165 + 907633515.
	const FRandomStream Stream(1);
	// From seed 1 the next seed is 1103947680. The comparison is unsigned because the step wraps
	// at 32 bits.
	UStatics::GetWeightedRandomIndex({1.f}, Stream);
	EXPECT_EQ(static_cast<uint32>(Stream.GetCurrentSeed()), 196314165u + 907633515u);

	int32 Counts[3] = {};
	const FRandomStream Many(99);
	for (int32 Draw = 0; Draw < 200; ++Draw)
	{
		// Each draw moves the same stream on. The first two running sums are 0, so any u above 0
		// passes them by and lands on index 2.
		++Counts[UStatics::GetWeightedRandomIndex({0.f, 0.f, 5.f}, Many)];
	}
	EXPECT_EQ(Counts[2], 200) << "zero weights are never drawn (unless u is exactly 0)";
}

// Points are counted from 1: point n lies at 100 times the square root of n, turned by n golden
// angles. The first is thus 100 away and already turned once, and the fourth is 200 away. The
// height stays that of the origin.
TEST(FSunflowerTest, PointsSpiralOutByTheGoldenAngle)
{
	const FVector Origin(10.f, 20.f, 30.f);
	const TArray<FVector> One = UStatics::GetSunflowerLocationPatternAtLocation(Origin, 1, 100.f);
	ASSERT_EQ(One.Num(), 1);
	EXPECT_NEAR(FVector::Dist(One[0], Origin), 100.f, 1e-3f);
	EXPECT_NEAR(FMath::Atan2(One[0].Y - Origin.Y, One[0].X - Origin.X), 2.3999631f, 1e-5f);
	EXPECT_EQ(One[0].Z, 30.f);
	const TArray<FVector> Four = UStatics::GetSunflowerLocationPatternAtLocation(Origin, 4, 100.f);
	ASSERT_EQ(Four.Num(), 4);
	EXPECT_NEAR(FVector::Dist(Four[3], Origin), 200.f, 1e-3f) << "radius grows with the square root of the index";
	EXPECT_TRUE(UStatics::GetSunflowerLocationPatternAtLocation(Origin, 0, 100.f).IsEmpty());
	EXPECT_TRUE(UStatics::GetSunflowerLocationPatternAtLocation(Origin, -3, 100.f).IsEmpty());
}

namespace
{
	// The world has one room around the destination. A test marks it as visible itself, and so
	// decides when the teleport may go on.
	class FTeleportTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Room = AddRoom(TEXT("Arrival"), Destination, FVector(2000.f));
			Recorder = NewObject<ULatentContinuationRecorder>(World);
		}

		void AddFloor(const FVector& Location)
		{
			FActorSpawnParameters Params;
			// Construction is deferred so that the box can become the root, be placed and be
			// registered before FinishSpawning.
			Params.bDeferConstruction = true;
			AActor* Floor = World->SpawnActor<AActor>(Params);
			UBoxComponent* Box = NewObject<UBoxComponent>(Floor, TEXT("Floor"));
			Box->InitBoxExtent(FVector(500.f, 500.f, 10.f));
			Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			Box->SetCollisionObjectType(ECC_WorldStatic);
			// Blocking every channel lets a query find the floor whichever channel it uses.
			Box->SetCollisionResponseToAllChannels(ECR_Block);
			Floor->SetRootComponent(Box);
			Box->SetWorldLocation(Location);
			Box->RegisterComponent();
			Floor->FinishSpawning(FTransform(Location));
		}

		void Teleport(int32 UUID = 1)
		{
			// 4 is the link that Recorder notes when the action finishes, and UUID tells apart the
			// actions of one target.
			UStatics::EasyPlayerTeleport(World, HostCharacter(), Destination, FRotator(0.f, 90.f, 0.f), FLatentActionInfo(4, UUID, TEXT("Continue"), Recorder), FVector(1000.f));
		}

		const FVector Destination = FVector(5000.f, 0.f, 100.f);
		int32 Room = -1;
		ULatentContinuationRecorder* Recorder = nullptr;
	};
}

TEST_F(FTeleportTest, TheTeleportWaitsForTheRoomsThenThreeFramesAndAFloor)
{
	Teleport();
	// The same target and UUID again: the repeat must not lead to a second continuation, which the
	// count of 1 at the end confirms.
	Teleport();
	ULevelGenStreamingFocus* Focus = HostCharacter()->TeleportStreamFocus;
	ASSERT_TRUE(Focus->IsAddedToStreamer());
	const USpatialGridObject* Box = Focus->GetGridObject();
	EXPECT_TRUE(FBox(Box->GetAABBMin(), Box->GetAABBMax()).IsInsideOrOn(Destination)) << "the focus streams the destination";
	Step(5);
	EXPECT_TRUE(Recorder->Links.IsEmpty());
	EXPECT_FALSE(HostCharacter()->GetActorLocation().Equals(Destination)) << "no teleport before the rooms are shown";

	RoomStreaming(Room)->SetRoomStateForTesting(ERoomState::Visible);
	Step();
	EXPECT_TRUE(HostCharacter()->GetActorLocation().Equals(Destination));
	EXPECT_EQ(Host->GetControlRotation(), FRotator(0.f, 90.f, 0.f));
	Step(3);
	EXPECT_TRUE(Recorder->Links.IsEmpty()) << "three frames pass after the rooms are shown";
	EXPECT_TRUE(FPlayerCharacterTestAccess::IsPlayerFrozen(*HostCharacter())) << "no floor yet";
	// The box is 10 thick each way from its centre, so its top lies 190 below the destination.
	AddFloor(Destination - FVector(0.f, 0.f, 200.f));
	Step();
	ASSERT_EQ(Recorder->Links, TArray<int32>({4}));
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsPlayerFrozen(*HostCharacter()));
	EXPECT_FALSE(Focus->IsAddedToStreamer());
	Step(3);
	EXPECT_EQ(Recorder->Links.Num(), 1);
}

// The room is visible before the call, so the first update already moves the player. The three
// frames of waiting follow, and the floor is found on the fourth update.
TEST_F(FTeleportTest, AFloorAlreadyThereFinishesOnTheFourthUpdateAfterTheRoomsAreShown)
{
	AddFloor(Destination - FVector(0.f, 0.f, 200.f));
	RoomStreaming(Room)->SetRoomStateForTesting(ERoomState::Visible);
	Teleport();
	Step(3);
	EXPECT_TRUE(Recorder->Links.IsEmpty());
	Step();
	EXPECT_EQ(Recorder->Links.Num(), 1);
	EXPECT_FALSE(FPlayerCharacterTestAccess::IsPlayerFrozen(*HostCharacter()));
}

// Either null must end the call before a latent action is added. Otherwise the manager would count
// one for Recorder.
TEST_F(FTeleportTest, WithoutAPlayerOrFocusNothingIsRegistered)
{
	UStatics::EasyPlayerTeleport(World, nullptr, Destination, FRotator::ZeroRotator, FLatentActionInfo(4, 1, TEXT("Continue"), Recorder), FVector(1000.f));
	UStatics::EasyPlayerTeleport(nullptr, HostCharacter(), Destination, FRotator::ZeroRotator, FLatentActionInfo(4, 1, TEXT("Continue"), Recorder), FVector(1000.f));
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Recorder), 0);
}

namespace
{
	class FHandMadeLevelTest : public FStaticsWorldTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("Arena"); }
	};
}

// One update is enough here, and no floor is added: neither the wait for rooms nor the three
// frames apply.
TEST_F(FHandMadeLevelTest, TheTeleportHappensOnTheFirstUpdateAndLevelQueriesLeanToTrue)
{
	ULatentContinuationRecorder* Recorder = NewObject<ULatentContinuationRecorder>(World);
	const FVector Destination(300.f, 0.f, 0.f);
	UStatics::EasyPlayerTeleport(World, HostCharacter(), Destination, FRotator::ZeroRotator, FLatentActionInfo(2, 1, TEXT("Continue"), Recorder), FVector(1000.f));
	Step();
	EXPECT_EQ(Recorder->Links, TArray<int32>({2}));
	EXPECT_TRUE(HostCharacter()->GetActorLocation().Equals(Destination));

	EXPECT_FALSE(UStatics::IsGeneratedMap(World));
	EXPECT_TRUE(UStatics::IsBiomeReadyForPlay(World));
	EXPECT_TRUE(UStatics::IsBiomeRunningOrSingleLevel(World));
	EXPECT_TRUE(UStatics::IsInBiomeOrSingleLevel(World, EBiome::Swamp)) << "any biome in a hand-made level";
	EXPECT_TRUE(UStatics::IsRoomReadyAtLocation(World, Destination));
	EXPECT_EQ(UStatics::GetLocalPlayerRoomIndex(World), 0) << "single-room play";
}
