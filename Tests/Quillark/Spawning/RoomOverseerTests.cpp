// The room overseer: its spawn categories and weights, which activations start a spawn pass, and
// the room's completion once it is clear.
#include "CorvainGameState.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "GameFramework/Character.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	using EType = ERoomActivationEventType;

	class FRoomOverseerTest : public FRoomsWorldTest
	{
	protected:
		void SetUp() override
		{
			// The base set-up comes first, since World is used right after it. The rooms have to
			// exist before room 1 can be given a level.
			FRoomsWorldTest::SetUp();
			MakeRooms(2);
			StartBiome();
			FActorSpawnParameters Parameters;
			// The overseer is spawned into room 1's level, which makes it the overseer of room 1.
			// Room 0 is left as the other room, whose events it has to ignore.
			Parameters.OverrideLevel = GiveRoomALevel(1);
			Room = World->SpawnActor<ATestRoomOverseer>(RoomCenter(1), FRotator::ZeroRotator, Parameters);
		}

		void TearDown() override
		{
			// The console variable outlives the test's world, so a value left at 1 would block
			// spawns in the tests that run next. Resetting it here also covers a test that stopped
			// at a failed assertion.
			SpawningConsoleVariables::CVarBlockAllEnemySpawns->Set(0);
			FRoomsWorldTest::TearDown();
		}

		ASpawnerSphereActor* AddArea(FName Category)
		{
			// The area is put in the overseer's list by hand, so a test decides exactly which
			// categories have an area.
			ASpawnerSphereActor* Area = World->SpawnActor<ASpawnerSphereActor>(RoomCenter(1), FRotator::ZeroRotator);
			Area->Category = Category;
			Room->ActiveSpawnerAreas.Add(Area);
			return Area;
		}

		// The event goes through the activation component's delegate, so the overseer has to be
		// bound to it for a test to see a spawn pass.
		void Activate(EType Type) { Room->RoomActivation->OnRoomActivated.Broadcast(1, Type); }
		// A reference into the live record, not a copy: it shows what the overseer wrote during
		// the last activation.
		const TArray<EType>& Handled() { return Overseer()->GetRoomPersistenceData(1).SpawnHandledActivationEvents; }

		ATestRoomOverseer* Room = nullptr;
	};
}

TEST_F(FRoomOverseerTest, CategoryEntriesAreRoundedAndKeptInBounds)
{
	struct FCase
	{
		const TCHAR* Name;
		FName Category;
		int32 Min;
		int32 Max;
		int32 StoredMin; // -1: nothing stored
		int32 StoredMax;
	};
	const FCase Cases[] = {
		{ TEXT("a negative minimum is raised to 0"), TEXT("Ranged"), -3, 2, 0, 2 },
		{ TEXT("a maximum below the minimum is raised to it"), TEXT("Ranged"), 5, 2, 5, 5 },
		{ TEXT("a maximum of 0 stores nothing"), TEXT("Ranged"), 0, 0, -1, -1 },
		{ TEXT("no category stores nothing"), NAME_None, 1, 3, -1, -1 },
	};
	for (const FCase& Case : Cases)
	{
		// Entries add up between calls. Without this, index 0 below would still be the entry of an
		// earlier case.
		Room->RemoveAllCategorySpawns();
		Room->AddCategorySpawn(Case.Category, ACharacter::StaticClass(), FCategoryMaterializerSpawnInfo(), Case.Min, Case.Max, 1.f);
		if (Case.StoredMin < 0)
		{
			EXPECT_TRUE(Room->CategorySpawns.IsEmpty()) << Case.Name;
			continue;
		}
		// This has to stop the test on failure, because the next lines index the first entry.
		ASSERT_EQ(Room->CategorySpawns.Num(), 1) << Case.Name;
		EXPECT_EQ(Room->CategorySpawns[0].MinAmount, Case.StoredMin) << Case.Name;
		EXPECT_EQ(Room->CategorySpawns[0].MaxAmount, Case.StoredMax) << Case.Name;
	}

	Room->RemoveAllCategorySpawns();
	Room->AddCategorySpawn(TEXT("Ranged"), ACharacter::StaticClass(), FCategoryMaterializerSpawnInfo(), 3, 5, 1.f);
	Room->AddCategorySpawn(TEXT("Melee"), ACharacter::StaticClass(), FCategoryMaterializerSpawnInfo(), 1, 1, 1.f);
	// Each bound takes an amount to add and a factor. Here 3 * 0.5 = 1.5 is stored as 2 and 5 *
	// 0.5 = 2.5 as 3, so a half goes up and not to the nearest even number.
	Room->ModifyCategorySpawnsMinMax(TEXT("RANGED"), 0, 0.5f, 0, 0.5f);
	EXPECT_EQ(Room->CategorySpawns[0].MinAmount, 2) << "1.5 rounds to 2; names compare without regard to case";
	EXPECT_EQ(Room->CategorySpawns[0].MaxAmount, 3) << "2.5 rounds to 3";
	// The minimum becomes 1 - 1 = 0 and the maximum 1 * 0 = 0, which drops the Melee entry and
	// leaves Ranged alone at index 0.
	Room->ModifyCategorySpawnsMinMax(TEXT("Melee"), -1, 1.f, 0, 0.f);
	ASSERT_EQ(Room->CategorySpawns.Num(), 1) << "an entry whose maximum became 0 is removed";
	EXPECT_EQ(Room->CategorySpawns[0].Category, FName(TEXT("Ranged")));
}

TEST_F(FRoomOverseerTest, OnlyCategoriesThatCanSpawnAreValid)
{
	// All four categories get an area, so a missing area can't be why one is invalid. They are
	// added out of alphabetical order to make the sorting below visible.
	AddArea(TEXT("Ranged"));
	AddArea(TEXT("Melee"));
	AddArea(TEXT("Flyer"));
	AddArea(TEXT("Empty"));
	Room->AddCategorySpawn(TEXT("Ranged"), ACharacter::StaticClass(), FCategoryMaterializerSpawnInfo(), 1, 2, 1.f);
	Room->AddCategorySpawn(TEXT("Melee"), ACharacter::StaticClass(), FCategoryMaterializerSpawnInfo(), 1, 2, 1.f);
	Room->AddCategorySpawn(TEXT("Flyer"), ACharacter::StaticClass(), FCategoryMaterializerSpawnInfo(), 1, 2, 0.f);
	Room->AddCategorySpawn(TEXT("Empty"), nullptr, FCategoryMaterializerSpawnInfo(), 1, 2, 1.f);
	// Melee has a class and a weighted entry, so this category weight is the one thing that rules
	// it out.
	Room->SetCategoryWeight(TEXT("Melee"), -2.f);
	Room->SetCategoryWeight(TEXT("Ranged"), 5.f);

	float Total = 0.f;
	EXPECT_EQ(Room->GetValidCategories(Total), TArray<FName>({ TEXT("Ranged") })) << "a zero weight, a zero-weight entry or no class: not valid";
	EXPECT_FLOAT_EQ(Total, 5.f);
	// Total is written afresh by each call: 5 for Ranged, 1 each for Empty and Flyer and 0 for
	// Melee make 7. Adding to the earlier 5 would give 12.
	EXPECT_EQ(Room->GetAllCategories(Total), TArray<FName>({ TEXT("Empty"), TEXT("Flyer"), TEXT("Melee"), TEXT("Ranged") })) << "sorted by name";
	EXPECT_FLOAT_EQ(Total, 7.f) << "unset weights count 1.0, the stored -2 counts 0";
	EXPECT_FLOAT_EQ(Room->GetCategoryWeight(TEXT("Melee")), 0.f);
	EXPECT_FLOAT_EQ(Room->GetCategoryWeight(TEXT("Unset")), 1.f);

	SpawningConsoleVariables::CVarBlockAllEnemySpawns->Set(1);
	EXPECT_FALSE(ARoomOverseer::AreRoomEnemySpawnsBlocked(World, -1)) << "room -1 is never blocked";
	EXPECT_TRUE(ARoomOverseer::AreRoomEnemySpawnsBlocked(World, 1));
}

TEST_F(FRoomOverseerTest, ARoomSpawnsOncePerActivationTypeExceptArenaAndManual)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<EType> Activations;
		TArray<EType> Passes;
		int32 CombatActivations;
	};
	// The order of two types matters: adjacency before the player gives two passes, the player
	// before adjacency just one. Arena activations pass every time, yet don't count as combat
	// activations.
	const FCase Cases[] = {
		{ TEXT("a repeated player activation"), { EType::PlayerActivation, EType::PlayerActivation }, { EType::PlayerActivation }, 1 },
		{ TEXT("adjacency after a player activation does nothing at all"), { EType::PlayerActivation, EType::AdjacentActivation }, { EType::PlayerActivation }, 1 },
		{ TEXT("arena activations every time"), { EType::ArenaActivation, EType::ArenaActivation }, { EType::ArenaActivation, EType::ArenaActivation }, 0 },
		{ TEXT("adjacency, then the player"), { EType::AdjacentActivation, EType::PlayerActivation }, { EType::AdjacentActivation, EType::PlayerActivation }, 1 },
	};
	UProgressManager* Progress = GameState()->GetProgressManager();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The cases share one room record and one overseer. If the handled list were kept, the
		// second case's player activation would be taken for a repeat of the first case's.
		Overseer()->GetRoomPersistenceData(1).SpawnHandledActivationEvents.Empty();
		Room->SpawningPasses.Empty();
		// The progress manager's counter runs on through all cases, so each case compares the
		// difference.
		const int32 CombatBefore = Progress->CombatRoomActivations;
		for (const EType Type : Case.Activations)
		{
			Activate(Type);
		}
		EXPECT_EQ(Room->SpawningPasses, Case.Passes);
		EXPECT_EQ(Progress->CombatRoomActivations - CombatBefore, Case.CombatActivations);
	}
	// The last case left the player activation handled. Unless that is cleared, the empty pass
	// list below would not show that the block works.
	Overseer()->GetRoomPersistenceData(1).SpawnHandledActivationEvents.Empty();
	Room->SpawningPasses.Empty();
	Overseer()->GetRoomPersistenceData(1).bAllSpawnsBlocked = true;
	Activate(EType::PlayerActivation);
	EXPECT_TRUE(Room->SpawningPasses.IsEmpty()) << "a blocked room asks content for nothing";
	// This also shows that the broadcast reached the overseer, so the missing pass comes from the
	// block.
	EXPECT_EQ(Handled(), TArray<EType>({ EType::PlayerActivation })) << "but the activation is handled";
}

TEST_F(FRoomOverseerTest, AClearedRoomCompletesOnceAQuarterSecondLater)
{
	EXPECT_FALSE(Room->IsRoomClear()) << "never clear before a player activation";
	Activate(EType::PlayerActivation);
	ASSERT_TRUE(Room->IsRoomClear());

	UProgressManager* Progress = GameState()->GetProgressManager();
	// The checks around the next steps need ten steps to stay under 0.25 s and twenty to reach it.
	Progress->SetRoomCleared(1, true);
	Step(10);
	EXPECT_EQ(Room->Completions, 0) << "before 0.25 s";
	Step(10);
	EXPECT_EQ(Room->Completions, 1);
	Progress->OnRoomCleared.Broadcast(1);
	// The second broadcast falls inside the first one's pending period. Sixty steps are enough for
	// two separate timers to fire, which would make the count 3 and not 2.
	Step(5);
	Progress->OnRoomCleared.Broadcast(1);
	Step(60);
	EXPECT_EQ(Room->Completions, 2) << "a second clearing while pending re-arms the timer: once per pending period";

	Room->SetCompletionDisabled(true);
	Progress->OnRoomCleared.Broadcast(1);
	Step(60);
	EXPECT_EQ(Room->Completions, 2) << "held back";
	// No new broadcast follows the release: the clearing that came during the hold is remembered
	// and completes now.
	Room->SetCompletionDisabled(false);
	Step(20);
	EXPECT_EQ(Room->Completions, 3);

	Room->SetCompletionDisabled(false);
	Progress->OnRoomCleared.Broadcast(1);
	Step(20);
	EXPECT_EQ(Room->Completions, 4) << "a release without a hold blocks nothing";
	Progress->OnRoomCleared.Broadcast(0);
	Step(20);
	EXPECT_EQ(Room->Completions, 4) << "another room's clearing";
}

// This uses the base fixture directly and makes no rooms and starts no biome, which leaves the
// world in single-room play.
TEST_F(FRoomsWorldTest, InSingleRoomPlayTheOverseerActivatesItsRoomAfterASecond)
{
	ATestRoomOverseer* Room = World->SpawnActor<ATestRoomOverseer>();
	ASSERT_TRUE(Room->IsOverseerInitialized());
	// Fifty steps have to end before the one-second delay and seventy after it. The later 120
	// leave time for a repeating timer to show itself.
	Step(50);
	EXPECT_TRUE(Room->SpawningPasses.IsEmpty());
	Step(20);
	EXPECT_EQ(Room->SpawningPasses, TArray<ERoomActivationEventType>({ ERoomActivationEventType::PlayerActivation }));
	EXPECT_EQ(Room->GetNumberOfActivatedRooms(true), 1) << "single-room play counts its own activations";
	Step(120);
	EXPECT_EQ(Room->SpawningPasses.Num(), 1) << "once only";
}
