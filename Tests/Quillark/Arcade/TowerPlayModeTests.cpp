// The tower play mode in a generated tower biome: the opening pause, the deterioration's rate,
// bounds and delays, phases, room tags, the run's flags and best records, and the end.
#include "ArcadeWorldTest.h"

#include "CorvainSaveGame.h"
#include "Game/Arcade/TimelessTowerPlayMode.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/SocialConfig.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
using EEvent = EDeteriorationEventType;
// Twelve rooms with one left out of the counts give eleven to explore, just enough for the rapid
// ascent case that needs eleven.
constexpr int32 NumRooms = 12;
constexpr int32 RewardRoom = 3;

// Sets up a running tower biome with a map of plain rooms, one of them tagged as a reward room.
// Begin starts a whole run through the manager, while Loose makes a play mode on its own for tests
// of the multiplier. Events records what either of them raises.
class FTowerPlayModeTest : public FArcadeWorldTest
{
protected:
	// A boot map: the world counts as a generated level.
	virtual const TCHAR* MapName() const override { return TEXT("FastBoot_TowerTest"); }

	virtual void SetUp() override
	{
		FArcadeWorldTest::SetUp();
		UBiomeManager* Biomes = UBiomeManager::Get(World);
		ULevelGenMap* Map = NewObject<ULevelGenMap>(World);
		ULevelGenMapIngame* MapView = NewObject<ULevelGenMapIngame>(World);
		MapView->MapData = Map;
		for (int32 Room = 0; Room < NumRooms; ++Room)
		{
			FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
			Instance.Room = NewObject<ULevelGenRoomInfo>(Map);
			Instance.Transform = FTransform(FVector(5000.f * Room, 0.f, 0.f));
		}
		Map->Rooms[RewardRoom].GenerationTags.Add(TEXT("RewardOptional"));
		// The map and the biome are in place before the state becomes Running, so a mode started
		// later finds a biome that already runs and becomes active at once.
		Biomes->SetCurrentBiomeMap(MapView, nullptr);
		Biomes->SetCurrentBiome(EBiome::TimelessTower);
		Biomes->SetCurrentBiomeState(EBiomeState::Running);
		Tower->PlayModeClass = UTimelessTowerPlayMode::StaticClass();
		Tower->BonusArchetypes = {UArcadeTestKillsArchetype::StaticClass()};
		Events = NewObject<UTowerRecorder>(GameInstance);
		// The fixture is not a UObject, so its pointer does not keep the recorder from garbage
		// collection. TearDown must take it off the root again.
		Events->AddToRoot();
	}

	virtual void TearDown() override
	{
		Events->RemoveFromRoot();
		FArcadeWorldTest::TearDown();
	}

	UTimelessTowerPlayMode* Begin(int32 Phase = 0)
	{
		// Set before the manager begins, because the mode reads its phase from this counter when
		// it starts.
		UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), Phase);
		Tower->BeginManager();
		Mode = Cast<UTimelessTowerPlayMode>(Tower->GetPlayMode());
		if (Mode != nullptr)
		{
			// Listening begins after the start, so the opening pause and the first phase's
			// beginning are not recorded. The expected event lists therefore open with "pause end"
			// or "phase 1 ends". When the cast fails, Begin returns null, which the tests assert
			// against.
			Events->Listen(Mode);
		}
		return Mode;
	}

	// A fresh play mode of its own, outside the manager, deteriorating at once.
	UTimelessTowerPlayMode* Loose(float Multiplier, float Min = 0.f)
	{
		// The high maximum leaves room for start values such as 10. The start value is set before
		// the recorder listens, so that change is not among the recorded events.
		UTimelessTowerPlayMode* Loose = NewObject<UTimelessTowerPlayMode>(GameInstance);
		Loose->MaxMultiplier = 100.f;
		Loose->MinMultiplier = Min;
		Loose->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, Multiplier, 1);
		Events->Listen(Loose);
		return Loose;
	}

	// Runs the multiplier's update alone, in steps of Delta. The small tolerance prevents an extra
	// step when the sum of the steps falls just short of Seconds; zero seconds runs no step.
	void Tick(UTimelessTowerPlayMode* Target, float Seconds, float Delta = 0.25f)
	{
		for (float Done = 0.f; Done < Seconds - 1e-4f; Done += Delta)
		{
			Target->UpdateMultiplier(Delta);
		}
	}

	UProgressManager* Progress() const { return UProgressManager::Get(World); }
	UBiomeManager* Biomes() const { return UBiomeManager::Get(World); }
	bool Flag(const TCHAR* Name) const { return UCorvainSaveGame::Get(World)->GetFlag(Name); }
	APlayerCharacter* Player() const { return Cast<APlayerCharacter>(Host->GetPawn()); }

	UTimelessTowerPlayMode* Mode = nullptr;
	UTowerRecorder* Events = nullptr;
};
}

TEST_F(FTowerPlayModeTest, ARunOpensWithTheStartPauseAndItsHold)
{
	ASSERT_NE(Begin(), nullptr);
	EXPECT_TRUE(Mode->IsPlayModeActive()) << "the tower biome already runs";
	EXPECT_EQ(Mode->GetPhase(), 0);
	EXPECT_EQ(Mode->PlrCharacter, Player());
	EXPECT_EQ(Mode->GetDeteriorationState(), EDeteriorationState::Paused);
	// Raised so that there is something to lose once the pause ends.
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 3.f, 1);

	struct FCase
	{
		float Seconds;
		float Alpha;
	};
	// Quarter-second updates: the first stays within the 0.5 s hold, the second ends it and counts
	// down with the rest, 5 s in all.
	const FCase Cases[] = {{0.25f, 1.f}, {0.5f, 0.95f}, {0.75f, 0.9f}, {3.f, 0.45f}, {5.25f, 0.f}, {5.5f, -1.f}};
	float Done = 0.f;
	for (const FCase& Case : Cases)
	{
		// The times in the table count from the start of the run, so each case ticks just the
		// difference to the one before.
		Tick(Mode, Case.Seconds - Done);
		Done = Case.Seconds;
		EXPECT_NEAR(Mode->GetDeteriorationPauseAlpha(), Case.Alpha, 1e-4f) << Case.Seconds;
	}
	// The pause is used up at 5.25 s. The update up to 5.5 s ends it and takes 0.25 / 5 = 0.05
	// from 3.
	EXPECT_FLOAT_EQ(Mode->GetCurrentScoreMultiplier(), 2.95f) << "only the last quarter second decays";
	EXPECT_EQ(Events->Events, (TArray<FString>{TEXT("pause end"), TEXT("decay")}));
	EXPECT_EQ(Mode->GetDeteriorationState(), EDeteriorationState::Enabled);
}

TEST_F(FTowerPlayModeTest, TheMultiplierLosesOneAnIntervalByPhase)
{
	struct FCase
	{
		TArray<float> Intervals;
		int32 Phase;
		float Interval;
	};
	// No list means an interval of 5 s. A phase past the end of the list uses the last entry, so
	// phase 3 of three entries gives 4 s, and a negative phase uses the first.
	const FCase Cases[] = {{{}, 0, 5.f}, {{}, 3, 5.f}, {{8.f, 6.f, 4.f}, 0, 8.f}, {{8.f, 6.f, 4.f}, 1, 6.f}, {{8.f, 6.f, 4.f}, 2, 4.f},
		{{8.f, 6.f, 4.f}, 3, 4.f}, {{8.f, 6.f, 4.f}, -1, 8.f}};
	Biomes()->SetCurrentBiome(EBiome::TimelessTower);
	for (const FCase& Case : Cases)
	{
		UTimelessTowerPlayMode* Target = Loose(10.f);
		Target->DeteriorationIntervals = Case.Intervals;
		UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), Case.Phase);
		// This call takes the phase over from the counter, so the counter has to be set before it.
		Target->BiomeStarted();
		ASSERT_EQ(Target->GetPhase(), Case.Phase);
		Tick(Target, 2.f);
		// Two seconds take 2 / Interval from the multiplier: with an interval of 6 s that is a
		// third.
		EXPECT_NEAR(10.f - Target->GetCurrentScoreMultiplier(), 2.f / Case.Interval, 1e-4f) << Case.Phase << " of " << Case.Intervals.Num();
	}
}

TEST_F(FTowerPlayModeTest, DecayEndsAtTheMinimumButNotJustAboveIt)
{
	struct FCase
	{
		float Multiplier;
		TArray<FString> Expected;
		float After;
		bool bDecaying;
	};
	// Min 1, an interval of 1 s: each quarter-second update loses 0.25.
	const FCase Cases[] = {
		{2.f, {TEXT("decay")}, 1.25f, true},
		{1.5f, {TEXT("decay"), TEXT("decay end")}, 1.f, false},
		{1.00005f, {}, 1.00005f, false},
		// Down to 0.0001 above the minimum: the decay stops there and no end is told.
		{1.25005f, {TEXT("decay")}, 1.00005f, true},
	};
	for (const FCase& Case : Cases)
	{
		// One recorder listens to the modes of all the cases, so what the last case recorded has
		// to go first.
		Events->Events.Reset();
		UTimelessTowerPlayMode* Target = Loose(Case.Multiplier, 1.f);
		Target->DeteriorationIntervals = {1.f};
		Tick(Target, 0.75f);
		EXPECT_EQ(Events->Events, Case.Expected) << Case.Multiplier;
		EXPECT_NEAR(Target->GetCurrentScoreMultiplier(), Case.After, 1e-5f) << Case.Multiplier;
		EXPECT_EQ(Target->IsDeteriorating(), Case.bDecaying) << Case.Multiplier;
	}
}

TEST_F(FTowerPlayModeTest, PausesAndDelaysHoldTheDecayBack)
{
	struct FCase
	{
		float Pause;
		float RunBefore;
		float Delay;
		float Remaining;
		EDeteriorationState State;
	};
	// A delay is added to the time a running pause has left, up to 5 s: 1.75 + 1 = 2.75, while
	// 1.75 + 10 is held at 5. A remaining time of -1 means that there is no pause.
	const FCase Cases[] = {
		// 3.25 s counted down after the hold: 1.75 s left.
		{5.f, 3.5f, 1.f, 2.75f, EDeteriorationState::Paused},
		{5.f, 3.5f, 10.f, 5.f, EDeteriorationState::Paused},
		// No pause running: a delay of 1 s or more leaves none, a shorter one a pause of no length.
		{0.f, 0.f, 2.f, -1.f, EDeteriorationState::Enabled},
		{0.f, 0.f, 0.5f, 0.f, EDeteriorationState::Enabled},
		{0.f, 0.f, 0.f, -1.f, EDeteriorationState::Enabled},
	};
	for (const FCase& Case : Cases)
	{
		UTimelessTowerPlayMode* Target = Loose(10.f);
		Target->PauseDeterioration(Case.Pause);
		Tick(Target, Case.RunBefore);
		Target->DelayDeterioration(Case.Delay);
		EXPECT_NEAR(Target->GetPauseTimeRemaining(), Case.Remaining, 1e-4f) << Case.Pause << " " << Case.Delay;
		EXPECT_EQ(Target->GetDeteriorationState(), Case.State) << Case.Pause << " " << Case.Delay;
	}

	// The zero-length pause ends on the next update, then the decay starts.
	Events->Events.Reset();
	UTimelessTowerPlayMode* Target = Loose(10.f);
	Target->DelayDeterioration(0.5f);
	Tick(Target, 0.5f);
	EXPECT_EQ(Events->Events, (TArray<FString>{TEXT("delay"), TEXT("pause end"), TEXT("decay")}));

	// A pause or a delay while decaying ends the decay first; a tag forbids it.
	Events->Events.Reset();
	Target->EventDeterioration(EEvent::Start);
	Target->SetDeteriorationEnabledByTag(TEXT("Cinematic"), false);
	// The tag outranks a pause: while it forbids the decay, the state reads Disabled and the alpha
	// -1 as if no pause ran. Once the tag is lifted the state is Paused.
	EXPECT_EQ(Target->GetDeteriorationState(), EDeteriorationState::Disabled);
	EXPECT_FLOAT_EQ(Target->GetDeteriorationPauseAlpha(), -1.f);
	Target->SetDeteriorationEnabledByTag(TEXT("Cinematic"), true);
	EXPECT_EQ(Events->Events, (TArray<FString>{TEXT("decay end"), TEXT("pause")}));
	EXPECT_EQ(Target->GetDeteriorationState(), EDeteriorationState::Paused);
}

TEST_F(FTowerPlayModeTest, ARewardRoomStopsTheDecayAndIsNotCounted)
{
	ASSERT_NE(Begin(), nullptr);
	ACorvainPlayerState* State = PlayerState();
	// Two objects follow the room and both must be told: the progress manager passes the change on
	// to the play mode, while the player state keeps its own record of the rooms cleared.
	Progress()->SetPlayerRoom(State, 2);
	State->RoomEntered(2);
	EXPECT_TRUE(Mode->IsDeteriorationEnabled());
	Progress()->SetPlayerRoom(State, RewardRoom);
	State->RoomEntered(RewardRoom);
	EXPECT_FALSE(Mode->IsDeteriorationEnabled()) << "a RewardOptional room";
	EXPECT_EQ(Mode->GetCurrentRoom(), RewardRoom);

	struct FCase
	{
		int32 Room;
		bool bExplorable;
	};
	// The last two rows lie just outside the map on either side: twelve rooms have the indices 0
	// to 11, so 12 and -1 are not explorable.
	const FCase Cases[] = {{0, true}, {2, true}, {RewardRoom, false}, {NumRooms, false}, {-1, false}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Mode->IsRoomExplorable(Case.Room), Case.bExplorable) << Case.Room;
	}
	EXPECT_EQ(UTimelessTowerPlayMode::Get(World), Mode);

	// An attribute key counts as a tag; "CantBeExplored" keeps any room out.
	ULevelGenRoomAttributes* Attributes = NewObject<ULevelGenRoomAttributes>(World);
	Attributes->RoomAttributes.Add(TEXT("TotalCounterExclusion"), TEXT(""));
	FLevelGenMapRoomInstance Room;
	Room.Room = NewObject<ULevelGenRoomInfo>(World);
	Room.Room->Attributes = Attributes;
	EXPECT_TRUE(UTimelessTowerPlayMode::RoomHasAnyTag(Room, Mode->ScoringDisabledRoomTags));
	EXPECT_FALSE(Mode->CanRoomBeExplored(Room));
	// With the attributes gone the same room can be explored again, so the refusal came from the
	// attribute and nothing else about the room.
	Attributes->RoomAttributes.Reset();
	EXPECT_TRUE(Mode->CanRoomBeExplored(Room));
	Attributes->RoomAttributes.Add(TEXT("CantBeExplored"), TEXT("1"));
	EXPECT_FALSE(Mode->CanRoomBeExplored(Room));

	// The reward room leaves the run's room counts; the player state clears no room it rejects.
	Mode->CalculateScore(false);
	// Explored and unexplored rooms together make 11, not 12, so the reward room is in neither
	// count.
	EXPECT_EQ(Mode->GetScoreData().RoomsExplored + Mode->GetScoreData().RoomsUnexplored, NumRooms - 1);
	EXPECT_FALSE(State->Stats.RoomsCleared.Contains(RewardRoom));
	// A room is cleared on leaving it. Entering room 4 leaves the reward room, which is the moment
	// it would have been recorded, just as entering the reward room recorded room 2.
	State->RoomEntered(4);
	EXPECT_FALSE(State->Stats.RoomsCleared.Contains(RewardRoom)) << "left, but not scored";
	EXPECT_TRUE(State->Stats.RoomsCleared.Contains(2));
}

TEST_F(FTowerPlayModeTest, RapidAscentNeedsExactlyTenRoomsAtAnUpdate)
{
	struct FCase
	{
		TArray<int32> RoomsAtUpdates;
		float Time;
		bool bSet;
	};
	// The flag needs a count of ten at the time of an update: going from 9 to 11 between two
	// updates misses it. The time limit includes 300 s, while 301 is too late.
	const FCase Cases[] = {{{9, 10}, 100.f, true}, {{9, 11}, 100.f, false}, {{10}, 301.f, false}, {{10}, 300.f, true}};
	for (const FCase& Case : Cases)
	{
		// The flag lives in the save game and outlasts a run, so without this a later case would
		// see the flag of an earlier one.
		UCorvainSaveGame::Get(World)->ClearFlag(TEXT("RapidAscent"));
		Tower->EndManager();
		Progress()->Reset();
		ASSERT_NE(Begin(), nullptr);
		Mode->TimeElapsed = Case.Time;
		int32 Entered = 0;
		// Room 3 adds nothing to the count, so nine explored rooms take the entries 0 to 9, ten
		// take one more, and eleven take all twelve rooms of the map.
		for (const int32 Rooms : Case.RoomsAtUpdates)
		{
			// Entering rooms 0, 1, ... explores one each (the reward room left out).
			while (Progress()->GetBiomeExploredRooms() < Rooms && Entered < NumRooms)
			{
				Progress()->SetPlayerRoom(PlayerState(), Entered++);
			}
			ASSERT_EQ(Progress()->GetBiomeExploredRooms(), Rooms);
			// An update of zero length, so that the elapsed time stays on the case's value; at the
			// limit of 300 s any added time would change the result.
			Mode->UpdatePlayMode(0.f);
		}
		EXPECT_EQ(Flag(TEXT("RapidAscent")), Case.bSet) << Case.RoomsAtUpdates.Last() << " at " << Case.Time;
		EXPECT_EQ(Mode->GetDisplayRoomCounter(), Case.RoomsAtUpdates.Last());
	}
}

TEST_F(FTowerPlayModeTest, EveryChangeIsSampledIntoTheHighestAndTheAverage)
{
	ASSERT_NE(Begin(), nullptr);
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 2.f, 1);
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 4.f, 1);
	// The 9 is not used in this mode. What is sampled is the multiplier as it stands, 4.
	Mode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::DoNothing, 9.f, 1);
	EXPECT_FLOAT_EQ(Mode->GetHighestMultipler(), 4.f);
	EXPECT_EQ(Mode->GetMultiplierSampleCount(), 3);
	EXPECT_FLOAT_EQ(Mode->GetAverageMultiplier(), 10.f / 3.f) << "2 + 4 + 4: a DoNothing change samples too";

	// A sum under 1.0 restarts the average from the last one.
	UTimelessTowerPlayMode* Target = Loose(0.5f);
	EXPECT_EQ(Target->GetMultiplierSampleCount(), 2);
	EXPECT_FLOAT_EQ(Target->GetAverageMultiplier(), 0.f);
	// The sum holds just the new 3 while the count goes on to three samples, so the average is 3 /
	// 3 = 1.
	Target->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 3.f, 1);
	EXPECT_EQ(Target->GetMultiplierSampleCount(), 3);
	EXPECT_FLOAT_EQ(Target->GetAverageMultiplier(), 1.f);
}

TEST_F(FTowerPlayModeTest, PhasesBeginAndEndWithTheBiome)
{
	ASSERT_NE(Begin(1), nullptr);
	EXPECT_EQ(Mode->GetPhase(), 1);
	// Filled by hand so that the shutdown has something to clear.
	PlayerState()->Stats.RoomsExplored = {1, 2};
	PlayerState()->Stats.NoDamageRooms.Add(1, 1);
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	EXPECT_TRUE(PlayerState()->Stats.RoomsExplored.IsEmpty());
	EXPECT_TRUE(PlayerState()->Stats.NoDamageRooms.IsEmpty());
	// The offset is 50 for each phase: 50 in phase 1 and 100 in phase 2.
	EXPECT_EQ(Mode->GetRoomKeyOffset(), 50);
	// Changed between the stop and the next start, because the phase is read when the biome starts
	// running.
	UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), 2);
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	// Stops and starts again with the counter unchanged. The phase ends a second time, but its
	// number is the same, so no beginning is told.
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_EQ(Events->Events, (TArray<FString>{TEXT("phase 1 ends"), TEXT("phase 2 begins"), TEXT("phase 2 ends")})) << "the same phase again begins nothing";
	EXPECT_EQ(Mode->GetRoomKeyOffset(), 100);
	EXPECT_EQ(Social->FriendRequests.Num() > 0, true) << "each start asks for the friends board";

	// Before the first phase a stop only counts.
	Events->Events.Reset();
	UTimelessTowerPlayMode* Target = NewObject<UTimelessTowerPlayMode>(GameInstance);
	Events->Listen(Target);
	PlayerState()->Stats.RoomsExplored = {5};
	// This mode has had no phase yet, so the stop raises no event and the rooms in the player's
	// stats stay, unlike at the shutdown above.
	Target->BiomeStopped();
	EXPECT_EQ(Target->GetBiomeStopCount(), 1);
	EXPECT_TRUE(Events->Events.IsEmpty());
	EXPECT_EQ(PlayerState()->Stats.RoomsExplored.Num(), 1);
}

TEST_F(FTowerPlayModeTest, TheBestRunIsKeptWithTheLeaderboardItWasPlayedFor)
{
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	// Clears the stored record, so that the mode starts without a best run, which a best phase of
	// -1 shows.
	SaveGame->TimeslessTowerData = FTimelessTowerData();
	ASSERT_NE(Begin(2), nullptr);
	EXPECT_EQ(Mode->GetBestPhase(), -1);
	// Bound after the run has begun, so that saves made while starting are not counted.
	SaveGame->OnSaveGameDirty.AddDynamic(Recorder, &UArcadeRecorder::SaveDirty);
	// Two explored rooms give the run a room count of 2. That is a count and not the index of the
	// room the player stands in, which is 1.
	Progress()->SetPlayerRoom(PlayerState(), 0);
	Progress()->SetPlayerRoom(PlayerState(), 1);
	Mode->TotalScore = 500;
	FSocialChallengeScoreData Data;
	Mode->UpdateScoreData(Data);
	EXPECT_EQ(Data.TTPhase, 2);
	EXPECT_EQ(Data.TTRoom, 2);
	EXPECT_EQ(Mode->GetBestPhase(), 2);
	EXPECT_EQ(Mode->GetBestRoom(), 2);
	EXPECT_EQ(Mode->GetBestScore(), 500) << "the running score raises the best";
	EXPECT_EQ(SaveGame->TimeslessTowerData.UsedLeaderboardIndex, static_cast<int64>(USocialConfig::GetTimelessTowerLeaderboardIndex()));
	// Phase, room and score all rise in this one call, yet they lead to a single save.
	EXPECT_EQ(Recorder->SavePriorities, TArray<ESavePriority>{ESavePriority::High});
	Mode->UpdateScoreData(Data);
	EXPECT_EQ(Recorder->SavePriorities.Num(), 1) << "nothing raised: nothing saved";
	EXPECT_EQ(Mode->GetScoreData().TTBossKillsPerPhase, (TArray<int32>{0, 0, 0, 0}));
}

TEST_F(FTowerPlayModeTest, TheEndSubmitsOnceAndUnbindsEveryHandler)
{
	ASSERT_NE(Begin(), nullptr);
	// Begin's pointer is kept under another name because the tests below look at the mode after
	// the manager has ended it.
	UTimelessTowerPlayMode* Ended = Mode;
	Tower->EndManager();
	EXPECT_EQ(Ended->GetPhase(), -1);
	EXPECT_TRUE(Ended->IsPlayModeEnded());
	EXPECT_TRUE(Ended->IsFinalScoreCalculated());
	EXPECT_EQ(Social->Submits.Num(), 1);
	EXPECT_EQ(Ended->PlrCharacter, nullptr);

	// Nothing the run bound reacts any more: no flag, no record of the room.
	UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World);
	const int32 Flags = SaveGame->GameState.GameplayFlags.Num();
	// A time of zero is well within the limit for rapid ascent, so a late time cannot be the
	// reason that no flag is set.
	Ended->TimeElapsed = 0.f;
	Progress()->SetPlayerRoom(PlayerState(), 5);
	// Raised by hand, as are the two below, so that a handler still bound would run and leave a
	// trace: a room, damage or a new flag.
	Progress()->OnRoomExplored.Broadcast(5);
	Player()->AdrenalineComponent->OnAdrenalineReset.Broadcast();
	Player()->GetHealthComponent()->OnDamageTaken.Broadcast(Player(), FCorvainDamageEvent());
	EXPECT_NE(Ended->GetCurrentRoom(), 5);
	EXPECT_FALSE(Ended->IsDamagedInRoom());
	EXPECT_EQ(SaveGame->GameState.GameplayFlags.Num(), Flags);
}

TEST_F(FTowerPlayModeTest, OnlyANewRoomRestartsTheRoomsRecordsButEveryChangeRaisesTheEvent)
{
	ASSERT_NE(Begin(), nullptr);
	// Gives room changes a pause of their own, so that each change can be counted by the "pause"
	// event it raises.
	Mode->DeteriorationPauseEvents.Add(EEvent::RoomChanged, 7.f);
	Events->Events.Reset();
	ACorvainPlayerState* State = PlayerState();
	struct FCase
	{
		int32 Room;
		float Time;
		int32 ExpectedRoom;
		float ExpectedEntry;
		bool bDamagedAfter;
		bool bDeteriorates;
	};
	// The progress manager counts a room as explored after telling the mode: the first change of
	// the biome starts the rooms seen afresh, later ones add the room left.
	const FCase Cases[] = {
		{0, 1.f, 0, 1.f, false, true},
		{1, 2.f, 1, 2.f, false, true},
		{RewardRoom, 3.f, RewardRoom, 3.f, false, false},
		{1, 4.f, RewardRoom, 3.f, true, true},
		{0, 5.f, RewardRoom, 3.f, true, true},
		{2, 6.f, 2, 6.f, false, true},
	};
	int32 Changes = 0;
	for (const FCase& Case : Cases)
	{
		// Damage is reported before each change, so a flag that is clear afterwards was cleared by
		// the change itself.
		Mode->HandlePlayerDamageTaken(nullptr, FCorvainDamageEvent());
		Mode->TimeElapsed = Case.Time;
		Progress()->SetPlayerRoom(State, Case.Room);
		++Changes;
		EXPECT_EQ(Mode->GetCurrentRoom(), Case.ExpectedRoom) << Case.Room << " at " << Case.Time;
		EXPECT_FLOAT_EQ(Mode->GetRoomEntryTime(), Case.ExpectedEntry) << Case.Time;
		EXPECT_EQ(Mode->IsDamagedInRoom(), Case.bDamagedAfter) << Case.Time;
		EXPECT_EQ(Mode->IsDeteriorationEnabled(), Case.bDeteriorates) << Case.Time;
		EXPECT_EQ(Events->Events.FilterByPredicate([](const FString& Event) { return Event == TEXT("pause"); }).Num(), Changes);
	}

	// A new biome: its first change forgets the rooms seen, so a room left before is new again.
	Progress()->Reset();
	Progress()->SetPlayerRoom(State, 1);
	EXPECT_EQ(Mode->GetCurrentRoom(), 1);
	EXPECT_TRUE(Mode->SeenRooms.IsEmpty());

	// Outside the map the room keeps the defaults: deterioration on, not tied to enemies.
	Mode->DeteriorationDisabledRoomTags.Add(TEXT("RewardOptional"));
	// Index 16 is past the twelve rooms. The room left is the tagged one, so the result also shows
	// that its tag is not applied to the room entered.
	Mode->HandlePlayerRoomChanged(nullptr, NumRooms + 4, RewardRoom);
	EXPECT_TRUE(Mode->IsDeteriorationEnabled());
}

TEST_F(FTowerPlayModeTest, TheEleventhNewRoomAtMaximumAdrenalineSetsTenRooms)
{
	struct FCase
	{
		const char* Name;
		int32 RoomsBeforeReset;
		int32 RoomsAfter;
		bool bAtMaximum;
		bool bSet;
	};
	// Called straight, with no room explored: every room counts as new.
	const FCase Cases[] = {
		{"ten rooms", 0, 10, true, false},
		{"eleven rooms", 0, 11, true, true},
		{"not at the maximum", 0, 15, false, false},
		{"a reset after the fifth restarts at -1", 5, 10, true, false},
		{"and eleven more after it set it", 5, 11, true, true},
	};
	for (const FCase& Case : Cases)
	{
		UCorvainSaveGame::Get(World)->ClearFlag(TEXT("TenRooms"));
		Tower->EndManager();
		Progress()->Reset();
		ASSERT_NE(Begin(), nullptr);
		UAdrenalineComponent* Adrenaline = Player()->AdrenalineComponent;
		auto Enter = [&](int32 Rooms)
		{
			for (int32 Room = 0; Room < Rooms; ++Room)
			{
				// Calls the handler itself, so the progress manager explores nothing. Rooms 0 to 4
				// can then count again after a reset, and indices beyond the map's last room can
				// be used.
				Mode->HandlePlayerRoomChanged(nullptr, Room, Room - 1);
			}
		};
		Adrenaline->SetAdrenalineLevel(Case.bAtMaximum ? Adrenaline->GetAdrenalineLevelCap() : 0);
		Enter(Case.RoomsBeforeReset);
		if (Case.RoomsBeforeReset > 0)
		{
			Adrenaline->ResetAdrenaline();
			EXPECT_EQ(Mode->GetMaxAdrenalineRoomCount(), -1) << Case.Name;
			// The reset also takes the level away from its maximum, so it is raised again before
			// the next rooms are entered.
			Adrenaline->SetAdrenalineLevel(Adrenaline->GetAdrenalineLevelCap());
		}
		Enter(Case.RoomsAfter);
		EXPECT_EQ(Flag(TEXT("TenRooms")), Case.bSet) << Case.Name;
	}
}

TEST_F(FTowerPlayModeTest, TheAdrenalineMultiplierIsTheLevelAtLeastOneAndZeroWithoutAPlayer)
{
	ASSERT_NE(Begin(), nullptr);
	UAdrenalineComponent* Adrenaline = Player()->AdrenalineComponent;
	// The case with level 4 needs a cap of at least 4; below that the test stops here with a clear
	// reason.
	ASSERT_GE(Adrenaline->GetAdrenalineLevelCap(), 4);
	const TPair<int32, float> Cases[] = {{0, 1.f}, {1, 1.f}, {4, 4.f}};
	for (const TPair<int32, float>& Case : Cases)
	{
		Adrenaline->SetAdrenalineLevel(Case.Key);
		EXPECT_EQ(Mode->GetAdrenalineLevel(), Case.Key);
		EXPECT_FLOAT_EQ(Mode->GetAdrenalineMultiplier(), Case.Value) << Case.Key;
	}
	// Without a player the level reads 0, but the multiplier is 0 as well and not the minimum of 1
	// that a player at level 0 gets.
	Mode->PlrCharacter = nullptr;
	EXPECT_EQ(Mode->GetAdrenalineLevel(), 0);
	EXPECT_FLOAT_EQ(Mode->GetAdrenalineMultiplier(), 0.f);
}
