// The social debug page drawn headless: the connection status, every page, the session search
// and a failed join, and the join by address that takes only a numeric address and port.
#include "Game/Social/SocialSessionManager.h"
#include "ImGui/ImGuiTestDriver.h"
#include "SocialPlatformTest.h"

namespace
{
	const char* const PageWindow = "Social";

	class FSocialDebugPageTest : public FSocialPlatformTest
	{
	protected:
		virtual void SetUp() override
		{
			FSocialPlatformTest::SetUp();
			// The callback draws through the social manager, so the base fixture has to be set up
			// first. The page gets a window of its own, whose name is also the start of the paths
			// used for clicks.
			Driver = MakeUnique<FImGuiTestDriver>(Host, [this] {
				ImGui::Begin(PageWindow);
				Social()->DoImgui();
				ImGui::End();
			});
		}
		virtual void TearDown() override
		{
			// The driver goes first because its callback reaches into the fixture that the next
			// call takes down.
			Driver.Reset();
			FSocialPlatformTest::TearDown();
		}

		FImGuiHost Host;
		TUniquePtr<FImGuiTestDriver> Driver;
	};
}

TEST_F(FSocialDebugPageTest, TheStatusSaysWhetherTheManagerIsConnectedAndWithMultiplayer)
{
	EXPECT_TRUE(Driver->FrameShows(TEXT("Disconnected")));
	Social()->SetConnected(true);
	EXPECT_TRUE(Driver->FrameShows(TEXT("Connected (No MP)")));
	// Being connected is not enough for the plain "Connected" text; until the features are on, the
	// page adds "(No MP)".
	Social()->SetFeaturesOn(true);
	Driver->Frame(true);
	EXPECT_TRUE(Driver->ShowedLine(TEXT("Connection Status:  Connected"))) << *Driver->Shown();
	EXPECT_TRUE(Driver->ShowedLine(TEXT("Player Authority:  Client"))) << "no network client: the toggle shows";
}

TEST_F(FSocialDebugPageTest, EveryPageDrawsWithItsStacksLeftAsTheyWere)
{
	using EPage = UCorvainSocialManager::ImguiPageType;
	for (const EPage Page : {EPage::None, EPage::SessionSearch, EPage::Challenges, EPage::Ghosts, EPage::Pedestals, EPage::Capsules, EPage::Sessions, EPage::Parties})
	{
		// A single frame for each page is enough to show a Begin or Push left without its End or
		// Pop, and the page number in the message tells which page it was.
		Social()->ChangeImguiPage(Page);
		Driver->Frame(true);
		EXPECT_EQ(Host.GetStackErrorCount(), 0) << int32(Page) << *Host.GetLastStackError();
		EXPECT_TRUE(Driver->ShowedLine(TEXT("Social & Multiplayer"))) << int32(Page);
	}
}

TEST_F(FSocialDebugPageTest, BrowsingSearchesUntilTheLastSearchEndsAndAFailedJoinShowsUntilThePageChanges)
{
	Driver->Frame();
	ASSERT_TRUE(Driver->Click(FImGuiTestDriver::FPath(PageWindow).Str("Browse LAN Games")));
	ASSERT_TRUE(Driver->Click(FImGuiTestDriver::FPath(PageWindow).Str("Browse LAN Games")));
	// Both searches are still open here, since Run comes later. The text has to stay while either
	// is unfinished and be gone once both have ended.
	EXPECT_TRUE(Driver->FrameShows(TEXT("Searching for games ...")));
	Run();
	EXPECT_EQ(Platform->CountCalls(TEXT("FindSessions")), 2) << "a second press starts a second search";
	Driver->Frame(true);
	EXPECT_FALSE(Driver->ShowedLine(TEXT("Searching for games ...")));
	EXPECT_TRUE(Driver->Shown().Contains(TEXT("Session Id"))) << *Driver->Shown();

	Social()->ImguiGameJoinFailed();
	EXPECT_TRUE(Driver->FrameShows(TEXT("Join game failed")));
	Social()->ChangeImguiPage(UCorvainSocialManager::SessionSearch);
	EXPECT_FALSE(Driver->FrameShows(TEXT("Join game failed")));
}

TEST_F(FSocialDebugPageTest, JoinByAddressTakesOnlyANumericAddressWithAPort)
{
	// Each text fails for a reason of its own: nothing at all, no port, a host name, a map path,
	// options after a good address, port 0, and a number above 255 in the address. An idle fade
	// afterwards means that no travel was begun.
	for (const TCHAR* Refused : {TEXT(""), TEXT("127.0.0.1"), TEXT("localhost:7777"), TEXT("/Game/Maps/Arena"), TEXT("127.0.0.1:7777?game=/Script/Evil"), TEXT("127.0.0.1:0"), TEXT("300.0.0.1:7777")})
	{
		Social()->SessionManager->JoinIP(Refused);
		EXPECT_EQ(Social()->GetNetTravelFadeState(), ENetTravelFadeState::Idle) << Refused;
	}
}
