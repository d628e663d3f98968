// The screen shown while an accepted invite is joined: it leaves once no join activity remains,
// and after an error screen above it closed, restarting the run for a network error.
#include "ArcadeWorldTest.h"
#include "JoiningInviteTestTypes.h"

#include "Game/Social/SocialMultiplayerState.h"
#include "ZRNScreenManager.h"

#include <gtest/gtest.h>

namespace
{
	// Each test starts with two screens on the stack: Below at the bottom and Joining on top,
	// while the social manager reports that it is connecting. The tests then change the join
	// activity or the stack and look at which of the two screens is still there.
	class FJoiningInviteScreenTest : public FArcadeWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FArcadeWorldTest::SetUp();
			Screens = UZRNScreenManager::TryGetInstance(World);
			ASSERT_NE(Screens, nullptr);
			Social->NetworkErrorTutorial = UTestJoiningErrorScreen::StaticClass();
			// Set before the joining screen is pushed, so that a join is already under way when
			// that screen first looks at the state.
			Social->SetJoinActivity(true, false, ESocialMultiplayerState::Offline);
			// Pushed first so that it lies under the joining screen. When it disappears as well,
			// the whole stack was closed, which is how the restart is recognised.
			Below = Screens->PushScreenByClass(UTestJoiningOtherScreen::StaticClass());
			Joining = Cast<UJoiningInviteScreen>(Screens->PushScreenByClass(UTestJoiningInviteScreen::StaticClass()));
			ASSERT_NE(Joining, nullptr);
		}

		virtual void TearDown() override
		{
			Screens->PopAllScreens(true);
			FArcadeWorldTest::TearDown();
		}

		bool IsShown(const UZRNScreenWidget* Screen) const { return Screens->HasScreen(Screen); }

		UZRNScreenManager* Screens = nullptr;
		UZRNScreenWidget* Below = nullptr;
		UJoiningInviteScreen* Joining = nullptr;
	};
}

TEST_F(FJoiningInviteScreenTest, ItLeavesOnlyOnTopAndOnceNoJoinActivityRemains)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bConnecting;
		bool bPendingInvite;
		ESocialMultiplayerState State;
		bool bPops;
	};
	// The first four rows each have a single reason to stay: a flag or a joining state. The last
	// two have neither flag set and a state that is not a joining one, so the screen pops.
	const FCase Cases[] = {
		{TEXT("connecting"), true, false, ESocialMultiplayerState::Offline, false},
		{TEXT("an invite pending"), false, true, ESocialMultiplayerState::Offline, false},
		{TEXT("joining the party"), false, false, ESocialMultiplayerState::JoiningParty, false},
		{TEXT("joining the game"), false, false, ESocialMultiplayerState::JoiningGameSession, false},
		{TEXT("online"), false, false, ESocialMultiplayerState::Online, true},
		{TEXT("offline"), false, false, ESocialMultiplayerState::Offline, true},
	};
	EXPECT_EQ(Joining->GetScreenName(), FName(TEXT("JoiningInvite")));
	for (const FCase& Case : Cases)
	{
		// A case that popped leaves no screen for the next one. "online" pops, for example, so
		// "offline" runs on a newly pushed screen.
		if (!IsShown(Joining))
		{
			Joining = Cast<UJoiningInviteScreen>(Screens->PushScreenByClass(UTestJoiningInviteScreen::StaticClass()));
		}
		Social->SetJoinActivity(Case.bConnecting, Case.bPendingInvite, Case.State);
		Joining->DelayTick(0.25f);
		EXPECT_EQ(!IsShown(Joining), Case.bPops) << Case.Name;
	}
	// The activity is still that of the last case, offline with nothing pending, which let the
	// screen pop while on top. The screen pushed over it is therefore the one thing that keeps it
	// here.
	Joining = Cast<UJoiningInviteScreen>(Screens->PushScreenByClass(UTestJoiningInviteScreen::StaticClass()));
	UZRNScreenWidget* Top = Screens->PushScreenByClass(UTestJoiningOtherScreen::StaticClass());
	Joining->DelayTick(0.25f);
	EXPECT_TRUE(IsShown(Joining)) << "covered, it waits";
	EXPECT_TRUE(IsShown(Top));
}

TEST_F(FJoiningInviteScreenTest, AfterAnErrorScreenClosesItLeavesAndANetworkErrorRestartsTheRun)
{
	struct FCase
	{
		UClass* Cover;
		bool bRestarts;
	};
	// The order matters. The error screen's case closes the whole stack, and Below is not pushed
	// again, so the case that expects Below to remain has to run first.
	const FCase Cases[] = {{UTestJoiningOtherScreen::StaticClass(), false}, {UTestJoiningErrorScreen::StaticClass(), true}};
	for (const FCase& Case : Cases)
	{
		if (!IsShown(Joining))
		{
			Joining = Cast<UJoiningInviteScreen>(Screens->PushScreenByClass(UTestJoiningInviteScreen::StaticClass()));
		}
		UZRNScreenWidget* Cover = Screens->PushScreenByClass(Case.Cover);
		Step(1);
		Screens->PopScreen(Cover);
		// No DelayTick is run here: closing the cover is enough to make the screen leave, although
		// the social manager still reports the connecting state from SetUp.
		EXPECT_FALSE(IsShown(Joining)) << TCHAR_TO_UTF8(*Case.Cover->GetName());
		EXPECT_EQ(!IsShown(Below), Case.bRestarts) << "a manual restart closes every screen: " << TCHAR_TO_UTF8(*Case.Cover->GetName());
	}
}

TEST_F(FJoiningInviteScreenTest, OnItsFirstEntryItLeavesOnlyAfterADisconnect)
{
	EXPECT_TRUE(IsShown(Joining));
	// The screen from SetUp was pushed without this flag and stayed. With the flag set, the second
	// one is gone by the time the push returns, so the pointer serves just to ask the stack about
	// it.
	Social->SetRecentlyDisconnected(true);
	UZRNScreenWidget* Again = Screens->PushScreenByClass(UTestJoiningInviteScreen::StaticClass());
	EXPECT_FALSE(IsShown(Again));
}
