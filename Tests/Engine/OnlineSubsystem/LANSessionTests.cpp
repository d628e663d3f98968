/*
 * Runs FLANSession over real loopback sockets, once as the host and once as the searcher, with
 * FPeer as the raw socket at the other end. A session moves only when it is ticked, and each Tick
 * here passes 0.01 seconds, so limits and timeouts are measured in frames: a hundred make a
 * second. Datagrams may need a few reads to show up, so the tests poll in bounded loops and check
 * the counts afterwards.
 */
#include "CoreMinimal.h"
#include "LAN/LANSession.h"
#include "OnlineTestHelpers.h"

#include <gtest/gtest.h>

using LanBeacon::EPacketError;

namespace
{
constexpr uint32 SessionGameId = 1234;

LanBeacon::FSessionAnswer SomeAnswer()
{
	LanBeacon::FSessionAnswer Answer;
	Answer.OwnerId = TEXT("owner");
	Answer.OwnerName = TEXT("Host");
	Answer.SessionId = TEXT("session");
	Answer.GamePort = 7777;
	Answer.Settings.NumPublicConnections = 2;
	Answer.NumOpenPublicConnections = 1;
	return Answer;
}

// A bare socket on loopback that sends whatever a row needs and counts what comes back.
struct FPeer
{
	FPeer() { Beacon.InitSearch(); }
	void Send(const TArray<uint8>& Packet, int32 Port) { Beacon.SendTo(Packet.GetData(), Packet.Num(), LanBeacon::LoopbackIp, Port); }
	// Reads until nothing is waiting and does not wait for more, so callers that expect datagrams
	// call it repeatedly and add up the counts.
	int32 Drain()
	{
		uint8 Buffer[1500];
		int32 Bytes = 0;
		uint32 Ip = 0;
		int32 Port = 0;
		int32 Count = 0;
		while (Count < 1000 && Beacon.Receive(Buffer, sizeof(Buffer), Bytes, Ip, Port))
		{
			++Count;
		}
		return Count;
	}
	FLanBeacon Beacon;
};

void Tick(FLANSession& Session, TArray<FString>* Found = nullptr, int32* Timeouts = nullptr)
{
	Session.Tick(0.01f,
		[Found](const FLANSession::FFoundSession& Session) {
			if (Found)
			{
				Found->Add(Session.Answer.SessionId);
			}
		},
		[Timeouts] {
			if (Timeouts)
			{
				++*Timeouts;
			}
		});
}

// Ticks until the loopback has delivered what was sent (bounded: datagrams on loopback are
// there by the next read, the loop only guards against a slow machine).
void TickUntil(FLANSession& Session, TFunctionRef<bool()> Done, TArray<FString>* Found = nullptr)
{
	// Done is asked before each tick, so a condition that already holds costs no frame. Running
	// out of the 200 frames is not reported; the caller has to check the result itself.
	for (int32 Frame = 0; Frame < 200 && !Done(); ++Frame)
	{
		Tick(Session, Found);
	}
}
}

TEST(LANSessionTests, AHostAnswersValidQueriesOnlyAtMostTwentyASecondPerSenderAndFourAFrame)
{
	FLANSession Host(SessionGameId);
	const int32 Port = PickFreeLoopbackPort();
	ASSERT_TRUE(Host.Host(Port, 1));
	TArray<TArray<uint8>> Answers;
	ASSERT_TRUE(LanBeacon::WriteAnswer(SessionGameId, 0, SomeAnswer(), Answers.AddDefaulted_GetRef()));
	Host.SetHostAnswers(MoveTemp(Answers));

	FPeer Peer;
	TArray<uint8> Query;
	// Two bad queries, one for another game and one with its first magic byte overwritten. Each
	// must be counted under its own reason and neither answered.
	LanBeacon::WriteQuery(SessionGameId + 1, 5, Query);
	Peer.Send(Query, Port);
	LanBeacon::WriteQuery(SessionGameId, 5, Query);
	Query[0] = 'Z';
	Peer.Send(Query, Port);
	TickUntil(Host, [&] { return Host.GetTotalDrops() == 2; });
	EXPECT_EQ(Host.GetDropCount(EPacketError::WrongGameId), 1);
	EXPECT_EQ(Host.GetDropCount(EPacketError::BadMagic), 1);
	EXPECT_EQ(Peer.Drain(), 0);

	LanBeacon::WriteQuery(SessionGameId, 5, Query);
	// Of the 25 queries 20 are within the limit and 5 are dropped, which with the 2 drops above
	// makes the 7 waited for.
	for (int32 Index = 0; Index < 25; ++Index)
	{
		Peer.Send(Query, Port);
	}
	TickUntil(Host, [&] { return Host.GetTotalDrops() == 7; });
	EXPECT_EQ(Host.GetDropCount(EPacketError::RateLimited), 5);
	int32 Received = 0;
	// The host is not ticked in this loop, so only answers from frames already run can arrive. The
	// other 16 need the ticks of the next loop.
	for (int32 Attempt = 0; Attempt < 200 && Received < 4; ++Attempt)
	{
		Received += Peer.Drain();
	}
	EXPECT_EQ(Received, 4) << "the frame that took the queries sends four answers";
	for (int32 Attempt = 0; Attempt < 200 && Received < 20; ++Attempt)
	{
		Tick(Host);
		Received += Peer.Drain();
	}
	EXPECT_EQ(Received, 20);

	// A second later the sender may ask again.
	for (int32 Frame = 0; Frame < 100; ++Frame)
	{
		Tick(Host);
	}
	Peer.Send(Query, Port);
	Received = 0;
	for (int32 Attempt = 0; Attempt < 200 && Received == 0; ++Attempt)
	{
		Tick(Host);
		Received += Peer.Drain();
	}
	EXPECT_EQ(Received, 1);
}

TEST(LANSessionTests, ASearchTakesAnswersToItsOwnQueryUntilItsTimeIsUp)
{
	FLANSession Search(SessionGameId);
	const int32 Port = PickFreeLoopbackPort();
	FPeer FakeHost;
	ASSERT_TRUE(Search.Search(Port, 1, 0.5));
	const int32 SearchPort = Search.GetSearchPort();
	ASSERT_NE(SearchPort, 0);

	TArray<uint8> Answer;
	ASSERT_TRUE(LanBeacon::WriteAnswer(SessionGameId, 0, SomeAnswer(), Answer));
	FakeHost.Send(Answer, SearchPort);
	TArray<FString> Found;
	TickUntil(Search, [&] { return Search.GetDropCount(EPacketError::UnknownNonce) == 1; }, &Found);
	EXPECT_TRUE(Found.IsEmpty());

	// The search's own nonce, learnt as a host would: from its query.
	FLANSession Host(SessionGameId);
	ASSERT_TRUE(Host.Host(PickFreeLoopbackPort(), 1));
	TArray<TArray<uint8>> HostAnswers;
	// The same bytes, nonce 0, that the search has just refused. They are accepted this time only
	// because the host answers with the nonce of the query it received.
	HostAnswers.Add(Answer);
	Host.SetHostAnswers(MoveTemp(HostAnswers));
	ASSERT_TRUE(Search.Search(Host.GetHostPort(), 1, 0.5));
	int32 Timeouts = 0;
	for (int32 Frame = 0; Frame < 200 && Timeouts == 0; ++Frame)
	{
		Tick(Host);
		Tick(Search, &Found, &Timeouts);
	}
	EXPECT_EQ(Found, TArray<FString>({TEXT("session")}));
	EXPECT_EQ(Timeouts, 1);
	EXPECT_FALSE(Search.IsSearching());
	// The search has ended, so further ticks must not report its timeout a second time.
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		Tick(Search, &Found, &Timeouts);
	}
	EXPECT_EQ(Timeouts, 1);
}
