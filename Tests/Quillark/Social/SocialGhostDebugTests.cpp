// The ghost manager's developer views drawn headless as a developer would use them, testing mode,
// the snapshot analysis and the reply list's own rules.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Game/Social/SocialCorpseScore.h"
#include "Game/Social/SocialGhost.h"
#include "Game/Social/SocialGhostTweakables.h"
#include "Game/Social/SocialPlayerState.h"
#include "GhostManagerTestTypes.h"
#include "GhostWorldTest.h"
#include "HAL/FileManager.h"
#include "ImGui/ImGuiTestDriver.h"
#include "ImGuiHost.h"
#include "Misc/Base64.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
	// Named once because the draw function opens the window under this name and Page() starts
	// every item path with it. If the two differed, no item would be found.
	const TCHAR* const GhostPageWindow = TEXT("Social Debug");

	// A LastShown of 0 stands for a ghost never shown: the page prints "Never" for it, and testing
	// mode sets the stamp back to it. Tests that watch that reset pass a nonzero stamp.
	FSocialCorpse MakeCorpse(const TCHAR* Id, int64 RoomId, double LastShown = 0.0)
	{
		FSocialCorpse Corpse;
		Corpse.Id = Id;
		Corpse.AccountId = TEXT("someone");
		Corpse.RoomId = RoomId;
		Corpse.GhostAvailable = true;
		Corpse.GhostLastShownTimestamp = LastShown;
		return Corpse;
	}

	// The ghost page as the social debug window draws it, inside that window.
	class FSocialGhostDebugTest : public FGhostWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGhostWorldTest::SetUp();
			// The lambda runs once per drawn frame and reads Ghosts each time, so frames may be
			// drawn only after the base SetUp and before the base TearDown.
			Driver = MakeUnique<FImGuiTestDriver>(FImGuiHost::Get(), [this] {
				ImGui::Begin(TCHAR_TO_UTF8(GhostPageWindow));
				Ghosts->DoImgui();
				ImGui::End();
			});
			// The window exists from its first frame on: only then can its items be found.
			Driver->Frame();
		}

		virtual void TearDown() override
		{
			// The driver goes first because its draw function uses Ghosts. Testing mode is then
			// switched off while the manager still exists: it changes values in
			// SocialGhostTweakables, which belong to no fixture and would carry over into later
			// tests.
			Driver.Reset();
			Ghosts->SetTestingModeEnabled(false);
			FGhostWorldTest::TearDown();
		}

		FSocialPlayerState& State() const { return Social->GetPlayerState(); }
		FImGuiTestDriver::FPath Page() const { return FImGuiTestDriver::FPath(GhostPageWindow); }

		// The texts showed in this order in the logged frame; names the first that did not.
		void ExpectShownInOrder(std::initializer_list<const TCHAR*> Texts) const
		{
			// Each search starts behind the previous hit: a text of 6 characters found at 10 moves
			// the start to 16. That way the "Avenge" expected after "Replies to me Cache" cannot
			// be satisfied by the earlier "Reset Avenge".
			int32 From = 0;
			for (const TCHAR* Text : Texts)
			{
				const int32 At = Driver->Shown().Find(Text, ESearchCase::CaseSensitive, ESearchDir::FromStart, From);
				// A failed ASSERT leaves only this helper, at the first text that is missing; the
				// calling test carries on.
				ASSERT_GE(At, 0) << TCHAR_TO_UTF8(Text) << " missing or out of order in:\n" << TCHAR_TO_UTF8(*Driver->Shown());
				From = At + FCString::Strlen(Text);
			}
		}

		TUniquePtr<FImGuiTestDriver> Driver;
	};
}

TEST_F(FSocialGhostDebugTest, ThePageShowsItsItemsInOrder)
{
	// Spawned without a replay: the list of active ghosts needs only an id and a mode.
	ASocialGhost* Ghost = World->SpawnActor<ASocialGhost>(ASocialGhost::StaticClass(), FTransform::Identity);
	Ghost->CorpseId = TEXT("ghost-7");
	Ghost->ChangeMode(ESocialGhostMode::Complete);
	State().RemoteCorpseCache.FindOrAddRoomCorpses(99).Corpses.Add(MakeCorpse(TEXT("remote-1"), 99, 0.0));
	// True asks for an avenge reply, where false gives a loot reply. It supplies the "Avenge"
	// expected under the replies to me.
	State().AddLocalCorpseReply(TEXT("fake-user"), true);
	Driver->Frame();
	// Passing true logs the frame's text, which Shown() then returns. The plain frame before it
	// lets the page take in the new state first.
	Driver->Frame(true);
	ExpectShownInOrder({TEXT("Cooldown until next submission:"), TEXT("Cooldown until next update:"), TEXT("Show Overlay"), TEXT("Enable Testing Mode"),
		TEXT("Enable Recording Mode"), TEXT("Create local reply from fake remote user"), TEXT("Reply to own ghost (hits network)."), TEXT("Always spawn ghost behaviour:"),
		TEXT("Normal"), TEXT("Username filter for ghost spawns"), TEXT("Active Ghosts"), TEXT("ghost-7"), TEXT("Complete"), TEXT("Reset Avenge"), TEXT("Potentital Rooms"),
		TEXT("Rejected Rooms"), TEXT("Local Corpse Cache"), TEXT("Remote Corpse Cache"), TEXT("remote-1"), TEXT("Never"), TEXT("Reset Last Shown"),
		TEXT("Replies to me Cache"), TEXT("Avenge"), TEXT("NO")});
	// "Reset Avenge" only for a ghost whose encounter is over.
	Ghost->ChangeMode(ESocialGhostMode::WaitingForLoot);
	EXPECT_FALSE(Driver->FrameShows(TEXT("Reset Avenge")));
	Ghost->ChangeMode(ESocialGhostMode::Complete);
	// The button sits under an id built from the corpse, here "ResetAvengeButton_ghost-7", so
	// equal labels on several ghosts stay distinct.
	ASSERT_TRUE(Driver->Click(Page().Str(TCHAR_TO_UTF8(*FString::Printf(TEXT("ResetAvengeButton_%s"), *Ghost->CorpseId))).Str("Reset Avenge")));
	EXPECT_EQ(Ghost->GetMode(), ESocialGhostMode::WaitingForAvengeChoice);
}

TEST_F(FSocialGhostDebugTest, TheUsernameFilterEmptiesTheCacheOncePerChangedText)
{
	// One corpse per call, so a count of 1 means the cache was kept and 0 that it was emptied.
	auto Fill = [this] { State().RemoteCorpseCache.FindOrAddRoomCorpses(1).Corpses.Add(MakeCorpse(TEXT("c"), 1)); };
	Fill();
	Driver->Frame();
	EXPECT_EQ(State().RemoteCorpseCache.GetCorpseCount(), 1) << "an unchanged filter keeps the cache";
	// The change from empty to "Bob" drops the corpses fetched under the old filter and sets the
	// query cooldown to 5.
	ASSERT_TRUE(Driver->Type(Page().Str("##UsernameFilter"), TEXT("Bob")));
	EXPECT_EQ(Ghosts->UsernameFilter, TEXT("Bob"));
	EXPECT_EQ(State().RemoteCorpseCache.GetCorpseCount(), 0);
	EXPECT_FLOAT_EQ(Ghosts->GetGhostQueryCooldown(), 5.f);
	// Refilled while the filter still reads "Bob". A page that emptied the cache whenever a filter
	// is set, and not on a change, would lose this corpse in the next two frames.
	Fill();
	Driver->Frame();
	Driver->Frame();
	EXPECT_EQ(State().RemoteCorpseCache.GetCorpseCount(), 1) << "not again every frame";
	// Written straight into the edit buffer, so the next frame compares "BOB" with the stored
	// "Bob" and nothing else differs.
	FCStringAnsi::Strncpy(Ghosts->UsernameFilterBuffer, "BOB", sizeof(Ghosts->UsernameFilterBuffer));
	Driver->Frame();
	EXPECT_EQ(State().RemoteCorpseCache.GetCorpseCount(), 1) << "letter case alone is no change";
	// Going from "Bob" back to empty is a change too, so the cache is emptied once more.
	ASSERT_TRUE(Driver->Click(Page().Str("Clear")));
	EXPECT_EQ(State().RemoteCorpseCache.GetCorpseCount(), 0);
	EXPECT_TRUE(Ghosts->UsernameFilter.IsEmpty());
}

TEST_F(FSocialGhostDebugTest, TestingModeLiftsTheLimitsAndGivesBackTheDefaults)
{
	using namespace SocialGhostTweakables;
	// The stamp has to be nonzero, or the reset to 0 further down would prove nothing.
	State().RemoteCorpseCache.FindOrAddRoomCorpses(1).Corpses.Add(MakeCorpse(TEXT("seen"), 1, 1000.0));
	ASSERT_TRUE(Driver->Click(Page().Str("Enable Testing Mode")));
	EXPECT_TRUE(Ghosts->bTestingModeEnabled);
	// The two spawn limits are members of the manager; the values after them are tweakables, read
	// through Get().
	EXPECT_EQ(Ghosts->MinTimeBetweenGhostSpawns, 0);
	EXPECT_EQ(Ghosts->MinDistanceBetweenGhostSpawns, 0);
	EXPECT_FLOAT_EQ(MinTimeBetweenSubmissions.Get(), 30.f);
	EXPECT_EQ(MinReplaysPerSubmission.Get(), 1);
	EXPECT_EQ(MinTimeBetweenGhostQueries.Get(), 15);
	EXPECT_TRUE(AlwaysSpawnGhosts.Get());
	EXPECT_EQ(State().RemoteCorpseCache.Rooms[1].Corpses[0].GhostLastShownTimestamp, 0.0) << "seen ghosts are eligible again";

	// Stamped again because switching on has just cleared it; with 0 left here, a second clearing
	// on switching off would go unnoticed.
	State().RemoteCorpseCache.Rooms[1].Corpses[0].GhostLastShownTimestamp = 2000.0;
	// The same button under its other label: the text follows the mode, and the item path follows
	// the text.
	ASSERT_TRUE(Driver->Click(Page().Str("Disable Testing Mode")));
	EXPECT_FALSE(Ghosts->bTestingModeEnabled);
	// The manager's own limits are compared with plain numbers, the tweakables with the defaults
	// they carry.
	EXPECT_EQ(Ghosts->MinTimeBetweenGhostSpawns, 60);
	EXPECT_EQ(Ghosts->MinDistanceBetweenGhostSpawns, 80000);
	EXPECT_FLOAT_EQ(MinTimeBetweenSubmissions.Get(), MinTimeBetweenSubmissions.GetDefault());
	EXPECT_EQ(MinTimeBetweenGhostQueries.Get(), MinTimeBetweenGhostQueries.GetDefault());
	EXPECT_EQ(AlwaysSpawnGhosts.Get(), AlwaysSpawnGhosts.GetDefault());
	EXPECT_EQ(State().RemoteCorpseCache.Rooms[1].Corpses[0].GhostLastShownTimestamp, 2000.0) << "switching off marks nothing";
}

TEST_F(FSocialGhostDebugTest, TheReplyButtonsSendToTheOwnAccountAndKeepALocalEntry)
{
	// These debug replies go to the player's own account, so it needs an id before the click.
	Social->SetAccountId(TEXT("own-account"));
	// One click has two effects: a reply queued for the network and an entry in the local list.
	ASSERT_TRUE(Driver->Click(Page().Str("Avenge Replies")));
	ASSERT_EQ(Ghosts->PendingReplies.Num(), 1);
	EXPECT_EQ(Ghosts->PendingReplies[0].TargetAccountId, TEXT("own-account"));
	EXPECT_EQ(Ghosts->PendingReplies[0].Reply.ReplyType, ECorpseReplyType::Avenge);
	EXPECT_EQ(Ghosts->PendingReplies[0].Reply.Slot, 255);
	ASSERT_EQ(State().CorpseReplyList.Num(), 1);
	// The two ids are taken from the clock separately, so the second may turn between them; a
	// difference of 1 is allowed.
	EXPECT_NEAR(State().CorpseReplyList[0].CorpseID, Ghosts->PendingReplies[0].Reply.CorpseID, 1) << "both the current second";
	EXPECT_EQ(State().CorpseReplyList[0].LastModifiedAccountId, TEXT("own-account"));

	ASSERT_TRUE(Driver->Click(Page().Str("Loot")));
	ASSERT_EQ(State().CorpseReplyList.Num(), 2);
	EXPECT_EQ(State().CorpseReplyList[1].ReplyType, ECorpseReplyType::Loot);
	EXPECT_EQ(Ghosts->PendingReplies.Num(), 1) << "a local reply touches no network";

	// The button is labelled with the current setting, so clicking "Normal" moves the override on
	// to 1 and the label becomes "Ghosts Only".
	ASSERT_TRUE(Driver->Click(Page().Str("Normal")));
	EXPECT_EQ(Ghosts->ZombieSpawnOverride, 1);
	EXPECT_TRUE(Driver->FrameShows(TEXT("Ghosts Only")));
}

TEST_F(FSocialGhostDebugTest, TheOverlayShowsOnlyWhenAskedWithTheCacheSize)
{
	State().RemoteCorpseCache.FindOrAddRoomCorpses(1).Corpses.Add(MakeCorpse(TEXT("abc"), 1));
	// The replay's content does not matter, only its length, which dominates the size shown: 128 +
	// 6 + 2048 = 2182 bytes, a little over 2 kb.
	State().RemoteCorpseCache.Rooms[1].Corpses[0].GhostReplay.SetNumZeroed(2048);
	// The overlay is drawn apart from the page, so it gets its own driver. It is called by name
	// through reflection, with no parameter block.
	FImGuiTestDriver Overlay(FImGuiHost::Get(), [this] { Ghosts->ProcessEvent(Ghosts->FindFunction(TEXT("DoImguiOverlay")), nullptr); });
	EXPECT_FALSE(Overlay.FrameShows(TEXT("Requests in progress"))) << "hidden until asked";
	Ghosts->bShowOverlay = true;
	Overlay.Frame();
	Overlay.Frame(true);
	// 128 + 2 * 3 + 2048 bytes.
	EXPECT_TRUE(Overlay.ShowedLine(TEXT("Remote Cache Size: 2 kb"))) << TCHAR_TO_UTF8(*Overlay.Shown());
	EXPECT_TRUE(Overlay.ShowedLine(TEXT("Remote Cache Entries: 1")));
	EXPECT_TRUE(Overlay.ShowedLine(TEXT("Current Room: Not In Generated Map")));
	EXPECT_TRUE(Overlay.ShowedLine(TEXT("Submission pending: FALSE")));
}

TEST_F(FSocialGhostDebugTest, TheSnapshotAnalysisTalliesEachReadableLineByAccount)
{
	// Builds a line in the form the analysis reads: a container with one corpse, serialized,
	// Base64 encoded and placed in a JSON object beside the account.
	auto Line = [](const TCHAR* Account, int64 RoomId) {
		FSocialCorpseScore Container;
		Container.Version = FSocialCorpseScore::CurrentVersion;
		Container.Corpses.Add(MakeCorpse(TEXT("x"), RoomId));
		const FString Data = FBase64::Encode(Container.GetSerializedData(false));
		return FString::Printf(TEXT("{\"smallData\":\"%s\",\"accountId\":\"%s\"}"), *Data, Account);
	};
	// Three good lines, then four that each fail at a different step: no JSON, data that is not
	// Base64, no data at all, and Base64 that holds no corpse container.
	const TArray<FString> Lines = {Line(TEXT("Abc"), 1), Line(TEXT("ABC"), 2), Line(TEXT("def"), 1), TEXT("not json"), TEXT("{\"smallData\":\"%%%\"}"),
		TEXT("{\"accountId\":\"ghi\"}"), TEXT("{\"smallData\":\"AAAA\",\"accountId\":\"jkl\"}")};
	const FString Path = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("GhostSnapshotTest.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString::Join(Lines, TEXT("\n")), *Path));
	Ghosts->AnalyzeSnapshot(Path);
	// Deleted before the checks, so the file does not stay behind in the saved directory.
	IFileManager::Get().Delete(*Path);
	// "Abc" and "ABC" fall together and "def" stands alone: 2 players, but 3 corpse entries.
	EXPECT_EQ(Ghosts->RecentCorpseRoomsByPlayer.Num(), 2) << "one account whatever its case; bad lines skipped";
	EXPECT_EQ(Ghosts->RecentCorpseEntryCount, 3);
	// The count falls from 3 to 0, so an analysis starts afresh and does not add to the one
	// before, even when the file cannot be read.
	Ghosts->AnalyzeSnapshot(TEXT("/nonexistent/snapshot.txt"));
	EXPECT_EQ(Ghosts->RecentCorpseEntryCount, 0) << "an unreadable file tallies nothing";
	EXPECT_EQ(Ghosts->DebugSpawnAvengeEnemyInCurrentRoom(false, nullptr), TEXT("")) << "nothing to do off a generated map";
}

TEST(SocialCorpseReplyList, KeepsTheNewestWithinTheCapAndKnowsItsCorpses)
{
	FSocialPlayerState State;
	FSocialCorpseReplyData Reply;
	// Set on purpose: the check on the last entry then shows that adding a reply clears the flag
	// instead of copying it.
	Reply.HasBeenActedOn = true;
	// One more than the cap of 1000. The last addition pushes out id 1 and leaves 2 to 1001 in
	// order of arrival.
	for (int32 Id = 1; Id <= 1001; ++Id)
	{
		Reply.CorpseID = Id;
		State.AddCorpseReply(Reply);
	}
	ASSERT_EQ(State.CorpseReplyList.Num(), 1000);
	EXPECT_EQ(State.CorpseReplyList[0].CorpseID, 2) << "the oldest went";
	EXPECT_EQ(State.CorpseReplyList.Last().CorpseID, 1001);
	EXPECT_FALSE(State.CorpseReplyList.Last().HasBeenActedOn) << "a stored reply is not acted on yet";
	EXPECT_TRUE(State.HasCorpseReply(1001));
	EXPECT_FALSE(State.HasCorpseReply(1));
	// The list is full here, so a local reply must push out the oldest entry as well: the count
	// stays at 1000.
	State.AddLocalCorpseReply(TEXT("me"), false);
	EXPECT_EQ(State.CorpseReplyList.Num(), 1000);
	EXPECT_EQ(State.CorpseReplyList.Last().ReplyType, ECorpseReplyType::Loot);
	EXPECT_EQ(State.CorpseReplyList.Last().Slot, 255);
}
