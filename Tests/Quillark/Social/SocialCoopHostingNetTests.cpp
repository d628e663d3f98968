// The host's and the client's co-op operations on a net pair: kicking the partner, dropping out of
// the host's world without error screens, and the host and slot queries.
#include "CorvainGameMode.h"
#include "Engine/NetConnection.h"
#include "GameFramework/PlayerState.h"
#include "SocialNetTest.h"

namespace
{
	// Adds nothing to the base fixture and only gives these tests a suite name of their own.
	class FSocialCoopHostingTest : public FSocialNetTest
	{
	};
}

TEST_F(FSocialCoopHostingTest, TheHostKicksItsPartnerWhileAClientsKickDoesNothing)
{
	ClientSocial()->KickRemotePlayer();
	Frame(5);
	ASSERT_TRUE(IsJoined()) << "a client has no game mode to kick with";

	HostSocial()->KickRemotePlayer();
	// The kick may have removed the connection already or only closed it, and either is accepted.
	EXPECT_TRUE(ServerSide() == nullptr || ServerSide()->IsClosed());
	// The departure is counted during later frames, so the test waits for it.
	EXPECT_TRUE(FrameUntil([&] { return HostSocial()->GetClientsLeft() == 1; }));
	// Nobody is left to kick.
	HostSocial()->KickRemotePlayer();
	Frame(5);
	// The second kick finds no partner, so the count stays at 1.
	EXPECT_EQ(HostSocial()->GetClientsLeft(), 1);
}

TEST_F(FSocialCoopHostingTest, DroppingOutOfTheHostsWorldHoldsErrorsBackForThreeSecondsMore)
{
	UCorvainSocialManager* Client = ClientSocial();
	Client->DisconnectAsClientButStayInWorld();
	EXPECT_TRUE(Client->IsExternalConnectionHandling());
	EXPECT_TRUE(Client->ShouldDelayDisconnection());
	// Five seconds is longer than the three that apply after the drop, which shows that no timer
	// runs yet.
	FrameFor(5.0f);
	EXPECT_TRUE(Client->IsExternalConnectionHandling()) << "held until the drop ends";

	Client->DropFromHostWorldAfterDisconnectingAsClient();
	EXPECT_FALSE(Client->ShouldDelayDisconnection());
	// 2.8 s is just short of the three seconds, and the 0.4 s below brings it to 3.2 s, just past
	// them.
	FrameFor(2.8f);
	EXPECT_TRUE(Client->IsExternalConnectionHandling());
	FrameFor(0.4f);
	EXPECT_FALSE(Client->IsExternalConnectionHandling());
}

TEST_F(FSocialCoopHostingTest, TheHostQueriesAnswerForEachSideAndState)
{
	USocialTestManager* Host = HostSocial();
	USocialTestManager* Client = ClientSocial();
	EXPECT_TRUE(Host->IsSessionOrGameHost());
	EXPECT_TRUE(Client->IsSessionOrGameHost()) << "Offline answers true on any world";
	Host->SetMultiplayerState(ESocialMultiplayerState::Online);
	// Offline both sides count as host. From Online on the answer depends on the side.
	Client->SetMultiplayerState(ESocialMultiplayerState::Online);
	EXPECT_TRUE(Host->IsSessionOrGameHost());
	EXPECT_FALSE(Client->IsSessionOrGameHost());

	EXPECT_TRUE(Host->AnyClientsConnected());
	EXPECT_FALSE(Client->AnyClientsConnected());
	EXPECT_TRUE(Host->HasOpenNonSpectatorSlot()) << "no slots";
	EXPECT_FALSE(Host->HasReturnedFromMultiplayer());
}
