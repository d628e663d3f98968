// The downloaded-corpse cache's limits and the local replay list's retention ranking.
#include "CoreMinimal.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialCorpseDataCache.h"
#include "Game/Social/SocialGhostManager.h"
#include "Game/Social/SocialGhostReplay.h"
#include "Game/Social/SocialGhostTweakables.h"

#include <gtest/gtest.h>

namespace
{
	// Leaves GhostLastShownTimestamp at its default, so a corpse made here counts as never shown
	// unless the test sets that field itself.
	FSocialCorpse Corpse(const TCHAR* Id, double Retrieved, bool bRetrieved)
	{
		FSocialCorpse Made;
		Made.Id = Id;
		Made.RetrievedTimestamp = Retrieved;
		Made.GhostRetrieved = bRetrieved;
		Made.GhostAvailable = true;
		return Made;
	}

	// Returns an empty array both for a room that is missing and for one with no corpses, so a
	// test that must tell them apart asks Rooms directly. Find is used rather than FindOrAdd so
	// that looking does not create the room.
	TArray<FString> Ids(const FSocialCorpseDataCache& Cache, int64 Room)
	{
		TArray<FString> Out;
		if (const FSocialRoomCorpseData* Found = Cache.Rooms.Find(Room))
		{
			for (const FSocialCorpse& Listed : Found->Corpses)
			{
				Out.Add(Listed.Id);
			}
		}
		return Out;
	}

	int32 Count(const FSocialCorpseDataCache& Cache)
	{
		int32 Total = 0;
		for (const TPair<int64, FSocialRoomCorpseData>& Room : Cache.Rooms)
		{
			Total += Room.Value.Corpses.Num();
		}
		return Total;
	}
}

TEST(FSocialCorpseDataCache, CullingDropsExpiredCorpsesThenTheOldestRetrievedOverTheLimit)
{
	// 101 retrieved corpses over two rooms, none expired: the one retrieved longest ago goes.
	FSocialCorpseDataCache Full;
	for (int32 Index = 0; Index < 101; ++Index)
	{
		// Odd indices land in room 1, so c57 is there. Its time is 999.0, just under the 1000.0 of
		// c0, which makes it the oldest although it is neither first in its room nor in the first
		// room. The limit must therefore be counted and ranked across rooms, not within each one.
		Full.Rooms.FindOrAdd(Index % 2).Corpses.Add(Corpse(*FString::Printf(TEXT("c%d"), Index), 1000.0 + (Index == 57 ? -1.0 : Index), true));
	}
	Full.CullCorpses(10.0, 100);
	EXPECT_EQ(Count(Full), 100);
	EXPECT_FALSE(Ids(Full, 1).Contains(TEXT("c57")));

	// Two expired corpses side by side in one room both go; a room left empty stays.
	FSocialCorpseDataCache Aged;
	// The age limit is inclusive and ignores whether bytes were retrieved: with a cutoff of 10.0,
	// old2 at exactly 10.0 goes and new at 11.0 stays. The expired pair is adjacent because a loop
	// that steps on after a removal would skip the second.
	Aged.Rooms.FindOrAdd(7).Corpses = {Corpse(TEXT("old1"), 5.0, true), Corpse(TEXT("old2"), 10.0, false), Corpse(TEXT("new"), 11.0, true)};
	Aged.Rooms.FindOrAdd(8).Corpses = {Corpse(TEXT("gone"), 1.0, true)};
	Aged.CullCorpses(10.0, 100);
	EXPECT_EQ(Ids(Aged, 7), TArray<FString>({TEXT("new")}));
	EXPECT_TRUE(Aged.Rooms.Contains(8) && Aged.Rooms[8].Corpses.IsEmpty());

	// Corpses without bytes are neither counted nor removed by the count limit; the age limit
	// takes them.
	FSocialCorpseDataCache Mixed;
	Mixed.Rooms.FindOrAdd(1).Corpses = {Corpse(TEXT("u1"), 20.0, false), Corpse(TEXT("r1"), 30.0, true), Corpse(TEXT("u2"), 5.0, false), Corpse(TEXT("r2"), 40.0, true)};
	// A cutoff of -1.0 expires nothing here, which leaves the count limit alone at work. Two
	// retrieved corpses stand against a limit of 1, so r1 (30.0) goes before r2 (40.0), while u2
	// stays despite being older than both.
	Mixed.CullCorpses(-1.0, 1);
	EXPECT_EQ(Ids(Mixed, 1), TArray<FString>({TEXT("u1"), TEXT("u2"), TEXT("r2")}));
	// Now u1 at exactly 20.0 and u2 at 5.0 are expired. The one retrieved corpse left, r2, fits
	// the limit of 1.
	Mixed.CullCorpses(20.0, 1);
	EXPECT_EQ(Ids(Mixed, 1), TArray<FString>({TEXT("r2")}));
}

TEST(FSocialCorpseDataCache, MergingRefreshesAKnownIdAndTrimsTheRoomBelowItsLimitFirst)
{
	FSocialCorpseDataCache Cache;
	Cache.Rooms.FindOrAdd(3).Corpses = {Corpse(TEXT("a"), 1.0, false), Corpse(TEXT("b"), 2.0, true), Corpse(TEXT("c"), 3.0, false)};
	// The incoming time of 0.0 is not what gets stored: AddCorpses stamps the corpse with the time
	// passed to it, 50.0 here.
	FSocialCorpse Known = Corpse(TEXT("A"), 0.0, true);
	Known.GhostReplay = {1, 2, 3};
	Cache.AddCorpses(3, {Known}, 50.0, 4);
	ASSERT_EQ(Ids(Cache, 3), TArray<FString>({TEXT("a"), TEXT("b"), TEXT("c")})) << "the same id in another case is refreshed in place";
	EXPECT_TRUE(Cache.Rooms[3].Corpses[0].GhostRetrieved);
	EXPECT_EQ(Cache.Rooms[3].Corpses[0].GhostReplay, TArray<uint8>({1, 2, 3}));
	EXPECT_EQ(Cache.Rooms[3].Corpses[0].RetrievedTimestamp, 50.0);

	// A limit of 4 keeps at most 3 after a merge: with 3 there, the oldest without bytes ("c",
	// now that "a" holds bytes) makes room first.
	Cache.AddCorpses(3, {Corpse(TEXT("d"), 0.0, false)}, 60.0, 4);
	EXPECT_EQ(Ids(Cache, 3), TArray<FString>({TEXT("a"), TEXT("b"), TEXT("d")}));
	EXPECT_EQ(Cache.Rooms[3].Corpses[2].RetrievedTimestamp, 60.0);
	// The room is at 3 again, and d is the only corpse without bytes. It is trimmed although its
	// time of 60.0 is the newest in the room, because retrieved corpses are not candidates.
	Cache.AddCorpses(3, {Corpse(TEXT("e"), 0.0, false)}, 70.0, 4);
	EXPECT_EQ(Ids(Cache, 3), TArray<FString>({TEXT("a"), TEXT("b"), TEXT("e")}));
	// Only retrieved corpses left to trim: the trim gives up and the room grows.
	FSocialCorpseDataCache Held;
	// A limit of 2 would keep one corpse after the merge, but both of these hold bytes, so nothing
	// can be trimmed and z makes three. RoomId is not set by the test, so the check on it below
	// relies on AddCorpses filling it in.
	Held.Rooms.FindOrAdd(4).Corpses = {Corpse(TEXT("x"), 1.0, true), Corpse(TEXT("y"), 1.0, true)};
	Held.AddCorpses(4, {Corpse(TEXT("z"), 0.0, false)}, 5.0, 2);
	EXPECT_EQ(Ids(Held, 4), TArray<FString>({TEXT("x"), TEXT("y"), TEXT("z")}));
	EXPECT_EQ(Held.Rooms[4].RoomId, 4) << "a room made by a merge knows its id";
}

TEST(FSocialCorpseDataCache, APurgeKeepsOnlyRetrievedOrShownCorpsesAndLooksAtEachMovedOne)
{
	FSocialCorpseDataCache Cache;
	FSocialCorpse Shown = Corpse(TEXT("shown"), 1.0, false);
	Shown.GhostLastShownTimestamp = 99.0;
	// The order matters. Removing u1 moves u2 into index 0, which must be looked at again before
	// stepping on; removing u2 then moves Shown there. The result is shown, r. A loop that
	// advanced after the first removal would leave u2 behind.
	Cache.Rooms.FindOrAdd(1).Corpses = {Corpse(TEXT("u1"), 1.0, false), Corpse(TEXT("r"), 1.0, true), Shown, Corpse(TEXT("u2"), 1.0, false)};
	Cache.PurgeUnretrievedCorpses();
	EXPECT_EQ(Ids(Cache, 1), TArray<FString>({TEXT("shown"), TEXT("r")})) << "the last moves into each hole";
	// The query itself returns true here because of r, so this check hangs on its second half:
	// index 0 holds the shown corpse, whose time of 99.0 must have survived the purge.
	EXPECT_FALSE(Cache.HasUnshownGhostInRoom(1) && Cache.Rooms[1].Corpses[0].GhostLastShownTimestamp == 0.0);
	EXPECT_TRUE(Cache.HasUnshownGhostInRoom(1)) << "the retrieved one was never shown";
	// The query inserts an entry for an unknown room, so it must not be called while iterating
	// over Rooms or while holding a reference into it.
	EXPECT_FALSE(Cache.HasUnshownGhostInRoom(42));
	EXPECT_TRUE(Cache.Rooms.Contains(42)) << "asking makes the room's list";
}

namespace
{
	// Gives each test its own pair of managers. AlienForest is deliberately absent from the
	// weights, so it exercises the default for an unlisted biome.
	class FSocialRetentionTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			Social = NewObject<UCorvainSocialManager>();
			// The fixture holds plain pointers that the garbage collector does not see, so both
			// objects are rooted until TearDown.
			Social->AddToRoot();
			Ghosts = NewObject<USocialGhostManager>(Social);
			Ghosts->AddToRoot();
			Ghosts->Initialize(Social);
			Ghosts->BiomeCorpseRetentionImportance.Add(EBiome::Swamp, 2.0);
			Ghosts->BiomeCorpseRetentionImportance.Add(EBiome::Citadel, 0.5);
		}

		virtual void TearDown() override
		{
			Social->GetPlayerState() = FSocialPlayerState();
			Ghosts->RemoveFromRoot();
			Social->RemoveFromRoot();
		}

		// Deaths at times 0..Count-1, Swamp for even and AlienForest for odd ones.
		static TArray<FSocialGhostReplay> Deaths(int32 Count, EBiome Odd = EBiome::AlienForest)
		{
			TArray<FSocialGhostReplay> Replays;
			// Newest first: element i holds death Count - 1 - i, in room 100 plus the death time.
			// The input order is thus the reverse of age, and a ranking that merely kept it would
			// fail.
			for (int32 Index = Count - 1; Index >= 0; --Index)
			{
				FSocialGhostReplay& Replay = Replays.AddDefaulted_GetRef();
				Replay.Version = FSocialGhostReplay::CurrentVersion;
				Replay.TimeOfDeath = Index;
				Replay.RoomId = 100 + Index;
				Replay.Biome = Index % 2 == 0 ? EBiome::Swamp : Odd;
			}
			return Replays;
		}

		// Death times are unique within one Deaths list, so they identify the replays in the
		// expected orders.
		TArray<int32> Ranking(const TArray<FSocialGhostReplay>& Replays) const
		{
			TArray<int32> Out;
			for (const FSocialGhostReplay* Replay : Ghosts->GenerateReplayRetentionList(Replays))
			{
				Out.Add(static_cast<int32>(Replay->TimeOfDeath));
			}
			return Out;
		}

		UCorvainSocialManager* Social = nullptr;
		USocialGhostManager* Ghosts = nullptr;
	};
}

TEST_F(FSocialRetentionTest, TheRankingReservesTheEarliestDeathsOfAFullListThenTheBiomesTakeTurnsByWeight)
{
	struct FCase
	{
		const char* Name;
		TArray<FSocialGhostReplay> Replays;
		TArray<int32> Expected;
	};
	// With 9 replays Swamp has 0, 2, 4, 6 and 8; it runs out after 8, so Forest's 5 and 7 follow
	// back to back. With 12, deaths 1 and 0 are set aside first, and the turns then start afresh
	// with Swamp's 2 and 4 before Forest's 3.
	const FCase Cases[] = {
		// Swamp weighs 2, Forest 1: two of Swamp's earliest, one of Forest's, and so on.
		{"9 replays: no reservation", Deaths(9), {0, 2, 1, 4, 6, 3, 8, 5, 7}},
		{"12 replays: the two earliest first, the second-earliest leading", Deaths(12), {1, 0, 2, 4, 3, 6, 8, 5, 10, 7, 9, 11}},
		{"a weight below 1 counts as 1", Deaths(5, EBiome::Citadel), {0, 2, 1, 4, 3}},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Ranking(Case.Replays), Case.Expected) << Case.Name;
	}
	const TArray<FSocialGhostReplay> Nine = Deaths(9);
	// Nine[8] died first and ranks first: it scores N; Nine[1] (death 7) ranks last, Nine[0]
	// (death 8) seventh.
	EXPECT_EQ(Ghosts->ScoreCorpseReplayForRetaining(8, Nine), 9.0);
	// A score is the list size minus the zero-based rank: the last of nine gets 9 - 8 = 1 and the
	// seventh gets 9 - 6 = 3. A listed replay therefore scores at least 1, which leaves 0 to mean
	// absent.
	EXPECT_EQ(Ghosts->ScoreCorpseReplayForRetaining(1, Nine), 1.0);
	EXPECT_EQ(Ghosts->ScoreCorpseReplayForRetaining(0, Nine), 3.0);
	EXPECT_EQ(Ghosts->ScoreCorpseReplayForRetaining(9, Nine), 0.0) << "not in the list";
}

TEST_F(FSocialRetentionTest, CullingTheLocalListRemovesTheTopScoredAndStampsItsRoom)
{
	// This must stay a reference: the cull works on the manager's own state, and a copy would
	// neither feed it nor show its result.
	FSocialPlayerState& State = Social->GetPlayerState();
	State.LocalCorpseList = Deaths(12);
	Ghosts->CullLocalCorpseList();
	ASSERT_EQ(State.LocalCorpseList.Num(), 10);
	// Kept as it is told: the highest score goes, the head of the reserved earliest deaths:
	// death 1, then (ranked anew among the eleven left) death 2.
	TArray<int32> Left;
	// Death 0 outlives both removals. Once death 1 is gone, 0 and 2 are the two earliest, and the
	// second-earliest again leads the ranking.
	for (const FSocialGhostReplay& Replay : State.LocalCorpseList)
	{
		Left.Add(static_cast<int32>(Replay.TimeOfDeath));
	}
	EXPECT_FALSE(Left.Contains(1));
	EXPECT_FALSE(Left.Contains(2));
	EXPECT_TRUE(State.RoomStates.Contains(101) && State.RoomStates[101].LastSubmittedCorpseTimestamp > 0.0);
	EXPECT_TRUE(State.RoomStates.Contains(102));
	// Only the rooms of the removed deaths, 101 and 102, get a state; those of the ten kept
	// replays get none.
	EXPECT_EQ(State.RoomStates.Num(), 2);
}

TEST_F(FSocialRetentionTest, QueuingKeepsOneReplayARoomAndTheSubmissionWaitsForItsCooldown)
{
	FSocialPlayerState& State = Social->GetPlayerState();
	// Newest first, so Two[0] is death 1 and Two[1] is death 0, moved into the same room 101. The
	// older is queued first so that the second call has something to replace.
	TArray<FSocialGhostReplay> Two = Deaths(2);
	Two[1].RoomId = Two[0].RoomId;
	Ghosts->QueueReplayForUpload(Two[1]);
	Ghosts->QueueReplayForUpload(Two[0]);
	ASSERT_EQ(State.LocalCorpseList.Num(), 1) << "the newer of one room replaces the older";
	EXPECT_EQ(State.LocalCorpseList[0].TimeOfDeath, Two[0].TimeOfDeath);
	EXPECT_TRUE(State.LocalCorpseListDirty);

	// The dirty flag set by queuing is cleared when the submission starts, not when it completes,
	// since the submission is still in flight at the checks below. The room's state is also
	// present by then.
	Ghosts->TickGhostSubmission(1.f);
	EXPECT_TRUE(Ghosts->IsSubmissionInFlight());
	EXPECT_FALSE(State.LocalCorpseListDirty);
	EXPECT_TRUE(State.RoomStates.Contains(Two[0].RoomId));
	EXPECT_EQ(State.LocalCorpseList.Num(), 1) << "kept as it is told: submitting never empties the list";
}
