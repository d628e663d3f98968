/*
 * Checks how a player state turns rooms, pickups, deaths and play time into its own run stats and
 * into the lifetime records of the save game. The fixture puts a locally controlled player and an
 * uncontrolled partner into one world, and several tests send an event to both to show what is
 * kept for the local player alone. Announcements reach a recorder bound to the host state's
 * delegates, so order and repeats can be compared. The modifier test relies on item definitions
 * loaded once for the suite, the room tests on three rooms added in SetUp.
 */
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "CorvainGameState.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "PlayerStateTestTypes.h"
#include "StaticsWorldTest.h"
#include "UObject/Package.h"
#include "World/TestItemDefinitions.h"

namespace
{
	// The host's player (locally controlled) and a partner's character nobody here controls, with
	// a player state each, and three rooms.
	class FPlayerStateTest : public FStaticsWorldTest
	{
	protected:
		// The definitions are shared by the whole suite and dropped after its last test. Their
		// Type is what separates Lucky, Gloom and Leech in the modifier test, where the names
		// alone would say nothing.
		static void SetUpTestSuite()
		{
			ASSERT_TRUE(LoadTestItemDefinitions(TEXT("PlayerStateTests"), TEXT(R"({ "MetaMods": { "Lucky": { "Type": "Artefact" }, "Leech": { "Type": "Parasite" } },
				"Curses": { "Gloom": { "Type": "Curse" } } })")));
		}
		static void TearDownTestSuite() { ResetTestItemDefinitions(); }

		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			// The rooms get indices 0 to 2 and stand at x = 10000, 20000 and 30000, far enough
			// apart for their size of 1000 not to overlap.
			for (int32 Index = 0; Index < 3; ++Index)
			{
				AddRoom(FString::Printf(TEXT("Room%d"), Index), FVector(10000.f * (Index + 1), 0.f, 0.f), FVector(1000.f));
			}
			State = HostCharacter()->GetPlayerState<ACorvainPlayerState>();
			ASSERT_NE(State, nullptr);
			Partner = SpawnCharacter(FVector(0.f, 500.f, 0.f));
			// No controller possesses the partner, so nothing links its character and state
			// automatically. Both directions are set by hand: character to state, then state to
			// pawn.
			PartnerState = World->SpawnActor<ACorvainPlayerState>();
			Partner->SetPlayerState(PartnerState);
			PartnerState->SetPawnPrivate(Partner);
			Recorder = NewObject<UPlayerStateEventRecorder>(GetTransientPackage());
			// The fixture holds the recorder by a raw pointer that the garbage collector cannot
			// see, so it is rooted until TearDown.
			Recorder->AddToRoot();
			State->OnArtefactCollected.AddDynamic(Recorder, &UPlayerStateEventRecorder::OnArtefactCollected);
			State->OnRoomsPresentableStateChanged.AddDynamic(Recorder, &UPlayerStateEventRecorder::OnRoomsPresentableStateChanged);
		}

		virtual void TearDown() override
		{
			// Undoes AddToRoot; a rooted object would otherwise outlive its test.
			Recorder->RemoveFromRoot();
			FStaticsWorldTest::TearDown();
		}

		UCorvainSaveGame* Save() const { return UCorvainSaveGame::Get(World); }
		// Reads the lifetime count kept under a name. A name that was never counted gives -1, not
		// 0.
		int32 ThingCount(const TCHAR* Name) const { return UCorvainGameplayStatics::GetThingStatsCountByName(World, FName(Name)); }

		ACorvainPlayerState* State = nullptr;
		APlayerCharacter* Partner = nullptr;
		ACorvainPlayerState* PartnerState = nullptr;
		UPlayerStateEventRecorder* Recorder = nullptr;
	};
}

TEST_F(FPlayerStateTest, EnteringRoomsScoresTheRoomLeftAndAClearWithoutDamageExtendsTheStreak)
{
	State->RoomEntered(0);
	EXPECT_TRUE(State->Stats.RoomsCleared.IsEmpty()) << "the run's first room scores nothing";
	// Entering room 1 is what scores room 0: the room left behind is cleared, and as no damage was
	// taken the streak goes from 0 to 1.
	State->RoomEntered(1);
	EXPECT_TRUE(State->Stats.RoomsCleared.Contains(0));
	EXPECT_EQ(State->NoDamageRoomStreak, 1);
	EXPECT_EQ(State->Stats.NoDamageRooms.FindRef(0), 1);

	// The damage falls in room 1. Leaving it for room 2 still clears it, but gives it no no-damage
	// entry and leaves the streak at 1.
	State->StatsAddDamageTaken(5.f);
	State->RoomEntered(2);
	EXPECT_TRUE(State->Stats.RoomsCleared.Contains(1)) << "a room cleared after damage still counts as cleared";
	EXPECT_FALSE(State->Stats.NoDamageRooms.Contains(1));
	EXPECT_EQ(State->NoDamageRoomStreak, 1) << "damage leaves the streak as it was";
	EXPECT_FALSE(State->bDamagedInCurrentRoom) << "a new room starts without damage";

	// Cleared twice (by the progress manager, then when it is left): scored once.
	GameState()->GetProgressManager()->SetRoomCleared(2, true);
	// Room 2 has already been cleared through the progress manager. This call and the departure on
	// the next line must add nothing, so the streak goes from 1 to 2 once.
	State->RoomCleared(2);
	State->RoomEntered(0);
	EXPECT_EQ(State->NoDamageRoomStreak, 2);
	// The value stored for a room is the streak reached with it, not a number of visits: 1 for
	// room 0, 2 for room 2.
	EXPECT_EQ(State->Stats.NoDamageRooms.FindRef(2), 2);
	// Index -1 stands for no room and is ignored, so the cleared set keeps rooms 0, 1 and 2.
	State->RoomCleared(-1);
	EXPECT_EQ(State->Stats.RoomsCleared.Num(), 3);

	// Re-entering a room lists it once in the save game but counts every entry.
	const FString Room0 = MapView->GetRoomName(0);
	EXPECT_EQ(Save()->Stats.RoomsExplored.FilterByPredicate([&](const FName& Name) { return Name == FName(*Room0); }).Num(), 1);
	// Room 0 was entered first and last, hence a count of 2 beside a single list entry.
	EXPECT_EQ(ThingCount(*Room0), 2);
	EXPECT_EQ(State->Stats.RoomsExplored.Num(), 3);
	PartnerState->RoomEntered(1);
	EXPECT_TRUE(PartnerState->Stats.RoomsExplored.Contains(1));
	EXPECT_EQ(ThingCount(*MapView->GetRoomName(1)), 1) << "the partner's rooms are not this machine's lifetime records";

	// The streak is a field beside Stats, so the reset has to cover it as well.
	State->ResetStats();
	EXPECT_EQ(State->NoDamageRoomStreak, 0);
	EXPECT_TRUE(State->Stats.RoomsCleared.IsEmpty());
}

TEST_F(FPlayerStateTest, KeysCountByTheirTypeAndMoneyAlsoIntoTheSaveGame)
{
	struct FCase
	{
		EInventoryKeyType Type;
		int32 Amount;
		int32 Fragments, Keys, Money;
	};
	// The expected columns are running totals, not the effect of one row: boss key 1 and door key
	// 2 share the key count and make 3. The two skill-node types change none of the three totals.
	const FCase Cases[] = {
		{EInventoryKeyType::Fragment, 3, 3, 0, 0},
		{EInventoryKeyType::BossKey, 1, 3, 1, 0},
		{EInventoryKeyType::DoorKey, 2, 3, 3, 0},
		{EInventoryKeyType::Currency, 40, 3, 3, 40},
		{EInventoryKeyType::SkillNodeKey, 5, 3, 3, 40},
		{EInventoryKeyType::SkillNodeCurrency, 5, 3, 3, 40},
	};
	for (const FCase& Case : Cases)
	{
		State->StatsAddKeysCollected(Case.Type, Case.Amount);
		EXPECT_EQ(State->Stats.ImpossibleFragmentsCollected, Case.Fragments) << static_cast<int32>(Case.Type);
		EXPECT_EQ(State->Stats.KeysCollected, Case.Keys) << static_cast<int32>(Case.Type);
		EXPECT_EQ(State->Stats.MoneyCollected, Case.Money) << static_cast<int32>(Case.Type);
	}
	// The local player's money goes both into the save game's own total and into the lifetime
	// count named Currency.
	EXPECT_EQ(Save()->Stats.MoneyCollected, 40);
	EXPECT_EQ(ThingCount(TEXT("Currency")), 40);

	State->StatsAddHealthCollected(2.6f);
	State->StatsAddHealthCollected(2.6f);
	// The fraction is cut at each addition: 0 + 2.6 is kept as 2, then 2 + 2.6 = 4.6 as 4. Adding
	// first and cutting once would give 5.
	EXPECT_EQ(State->Stats.HealthCollected, 4) << "each sum is kept whole";
	EXPECT_EQ(State->Stats.HealthItemsCollected, 2);
}

TEST_F(FPlayerStateTest, AModifierIsListedOnceToldEveryTimeAndCursesAndParasitesCountForLife)
{
	State->StatsAddModifierCollected(TEXT("Lucky"));
	State->StatsAddModifierCollected(TEXT("Lucky"));
	State->StatsAddModifierCollected(TEXT("Gloom"));
	State->StatsAddModifierCollected(TEXT("Leech"));
	// The second Lucky is not listed again but is still announced, so the list has three names and
	// the recorder four lines. The curse and the parasite share the artefact list.
	EXPECT_EQ(State->Stats.ArtefactsCollected, TArray<FName>({TEXT("Lucky"), TEXT("Gloom"), TEXT("Leech")}));
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("artefact Lucky"), TEXT("artefact Lucky"), TEXT("artefact Gloom"), TEXT("artefact Leech")}));
	EXPECT_EQ(Save()->Stats.CurseCount, 1);
	EXPECT_EQ(Save()->Stats.ParasiteCount, 1);
	EXPECT_EQ(ThingCount(TEXT("Gloom")), 1);
	EXPECT_EQ(ThingCount(TEXT("Leech")), 1);
	EXPECT_EQ(ThingCount(TEXT("Lucky")), -1) << "an artefact has no lifetime count of its own";
}

TEST_F(FPlayerStateTest, PlayTimeGrowsBySecondsOfTheLocalPlayersUnpausedPlayAndStopsAtItsLargest)
{
	// Bound in this test alone, so that dirty marks do not mix with the player-state events the
	// other tests compare.
	Save()->OnSaveGameDirty.AddDynamic(Recorder, &UPlayerStateEventRecorder::OnSaveGameDirty);
	struct FCase
	{
		const TCHAR* Name;
		int32 Before;
		int32 After;
	};
	// A float cannot hold 2^24 + 1, so a sum made in float would lose that second. At MAX_int32
	// the time must stay put and not wrap round, and a negative time counts as 0 before the second
	// is added, which gives 1.
	const FCase Cases[] = {
		{TEXT("a second"), 10, 11},
		{TEXT("past 2^24 s"), 1 << 24, (1 << 24) + 1},
		{TEXT("at the end of the range"), MAX_int32 - 1, MAX_int32},
		{TEXT("already at the end"), MAX_int32, MAX_int32},
		{TEXT("a negative time of an old save"), MIN_int32, 1},
	};
	for (const FCase& Case : Cases)
	{
		Save()->Stats.PlayTimeSeconds = Case.Before;
		// True asks for further ticks, so it is expected even where the time can no longer grow.
		EXPECT_TRUE(State->TickPlayTime(1.f)) << Case.Name;
		EXPECT_EQ(Save()->Stats.PlayTimeSeconds, Case.After) << Case.Name;
	}
	TArray<FString> Dirty;
	// One line per row, including the row where the time was already at its largest.
	Dirty.Init(TEXT("dirty 1"), UE_ARRAY_COUNT(Cases));
	EXPECT_EQ(Recorder->Events, Dirty) << "each second marks the save dirty at the lowest priority";

	Save()->Stats.PlayTimeSeconds = 100;
	EXPECT_TRUE(PartnerState->TickPlayTime(1.f)) << "another player's state keeps ticking";
	EXPECT_EQ(Save()->Stats.PlayTimeSeconds, 100) << "and counts nothing";
	// An assertion, because the check below would mean nothing if the game had not really been
	// paused.
	ASSERT_TRUE(UGameplayStatics::SetGamePaused(World, true));
	EXPECT_TRUE(State->TickPlayTime(1.f));
	EXPECT_EQ(Save()->Stats.PlayTimeSeconds, 100) << "paused";
	UGameplayStatics::SetGamePaused(World, false);
}

TEST_F(FPlayerStateTest, LoadedRoomsAndPresentability)
{
	EXPECT_TRUE(State->IsRoomLoaded(-1)) << "no room is always loaded";
	EXPECT_FALSE(State->IsRoomLoaded(0));
	// The arguments are pairs of room and loaded flag. They are given as 2, then 0, so that the
	// sorted result differs from the order of the call.
	State->SetRoomsLoaded(2, true, 0, true);
	EXPECT_EQ(State->LoadedRooms, TArray<int32>({0, 2})) << "a batch is sorted";
	EXPECT_TRUE(State->bLoadedRoomsDirty);
	// -1 counts as loaded here too, so a pair with one real room depends on that room alone.
	EXPECT_TRUE(State->AreRoomsLoaded(0, -1));
	EXPECT_FALSE(State->AreRoomsLoaded(0, 1));
	// The duplicate goes straight into the array, since the removal below has to take out both
	// copies of 2 and leave room 0.
	State->LoadedRooms.Add(2);
	State->SetRoomLoaded(2, false);
	EXPECT_EQ(State->LoadedRooms, TArray<int32>({0})) << "every copy goes";
	EXPECT_EQ(State->PrintRoomInfo(), FString::Printf(TEXT("APlayerState::PrintRoomInfo : %s\t numRooms 1\t List: 0, "), *State->GetName()));

	// The rooms the map shows, rebuilt when the overseer readies one.
	RoomStreaming(1)->SetRoomStateForTesting(ERoomState::Visible, ERoomStreamingOperation::None);
	// The list is rebuilt, not extended: room 0 drops out because the map does not show it, and
	// {0} becomes {1}.
	State->OnRoomGameReady(nullptr, 1);
	EXPECT_EQ(State->LoadedRooms, TArray<int32>({1}));
	PartnerState->OnRoomGameReady(nullptr, 1);
	EXPECT_TRUE(PartnerState->LoadedRooms.IsEmpty()) << "another machine's player keeps its own list";

	// Of these three calls the change to true is announced; setting the value it already has is
	// silent.
	State->SetIsLevelPresentable(false);
	State->SetIsLevelPresentable(true);
	State->SetIsLevelPresentable(true);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("presentable 1")}));
	EXPECT_TRUE(State->HasEnoughClarity(0.f)) << "a requirement equal to the clarity is met";
	EXPECT_FALSE(State->HasEnoughClarity(0.5f));
}

TEST_F(FPlayerStateTest, ADeathCountsForTheBiomeAndItsKillerWhereThePlayerIsControlled)
{
	UBiomeManager::Get(World)->SetCurrentBiome(EBiome::TimelessTower_Open);
	// The implementation is called directly, which runs the body of the multicast without a
	// network. It records whatever SetLastCharacterDeath stored last, so the second call in a row
	// counts the same death again.
	FCorvainDamageEvent ByPartner;
	ByPartner.DamageInstigatorActor = Partner;
	State->SetLastCharacterDeath(FVector(1.f, 2.f, 3.f), ByPartner);
	State->MulticastRecordLastCharacterDeath_Implementation();
	State->SetLastCharacterDeath(FVector::ZeroVector, FCorvainDamageEvent());
	State->MulticastRecordLastCharacterDeath_Implementation();
	State->MulticastRecordLastCharacterDeath_Implementation();
	// Nobody here controls the partner, so this call adds nothing and the total stays at 1 + 2 =
	// 3.
	PartnerState->MulticastRecordLastCharacterDeath_Implementation();

	EXPECT_EQ(Save()->Stats.DeathCount, 3) << "the partner's death counts on its own machine";
	EXPECT_EQ(ThingCount(TEXT("Death")), 3);
	EXPECT_EQ(ThingCount(*(TEXT("Death_") + UBiomeManager::GetBiomeNameStringFromId(EBiome::TimelessTower))), 3) << "the open tower counts as the tower";
	ASSERT_EQ(Save()->Stats.DeathStats.Num(), 2);
	// Killers are grouped by class name, not by actor, so two enemies of one class would share an
	// entry.
	EXPECT_EQ(Save()->Stats.DeathStats[0].Instigator, Partner->GetClass()->GetFName());
	EXPECT_EQ(Save()->Stats.DeathStats[0].Counter, 1);
	EXPECT_EQ(Save()->Stats.DeathStats[1].Instigator, NAME_None) << "no instigator and no source";
	EXPECT_EQ(Save()->Stats.DeathStats[1].Counter, 2);
	// The second death replaced the first one's location of (1, 2, 3).
	EXPECT_EQ(State->GetLastDeathLocation(), FVector::ZeroVector);
}
