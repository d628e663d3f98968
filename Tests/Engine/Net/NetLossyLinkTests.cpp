// The link under a bad connection: a tenth of the datagrams lost each way, the same ones every
// run, and 100 ms of delay. The reliable stream must arrive whole and in order, replicated state
// must end where the server's is, and a host that stops right after a change whose packets were
// lost must still get it to the client before it leaves.
#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "Math/RandomStream.h"

namespace
{
	using EDirection = FInProcessNetLink::EDirection;

	class FLossyNetPairTest : public FNetPairTest
	{
	protected:
		void SetUp() override
		{
			FNetPairTest::SetUp();
			for (const EDirection Direction : {EDirection::ToClient, EDirection::ToServer})
			{
				Link->SetDelayFrames(Direction, 6);
			}
			Link->DropFilter = [this](EDirection Direction, const TArray<uint8>&)
			{
				return (Direction == EDirection::ToClient && bLoseAllToClient) || Losses.FRand() < 0.1f;
			};
		}

		// The server's driver on its own, its world stopped (a host that quits): replication,
		// resends and acknowledgements go on while the client plays, until the client has all.
		int32 LetClientCatchUp(int32 MaxFrames)
		{
			UNetDriver* Server = Link->GetServerDriver();
			Server->ForceNetUpdateOfAll();
			int32 Frames = 0;
			do
			{
				Server->TickNet(DeltaSeconds);
				ClientWorld->Tick(LEVELTICK_All, DeltaSeconds);
			}
			while (Server->HasUndeliveredData() && ++Frames < MaxFrames);
			return Frames;
		}

		FRandomStream Losses{72};
		bool bLoseAllToClient = false;
	};
}

TEST_F(FLossyNetPairTest, ReliableCallsArriveWholeAndInOrderAndStateConverges)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = nullptr;
	ASSERT_TRUE(StepUntil([&] { return (Client = ClientCopy<ANetTestActor>(Server)) != nullptr; }, 600));

	int32 Sent = 0;
	for (int32 Frame = 1; Frame <= 600; ++Frame)
	{
		Server->Health = Frame;
		Server->Armor = Frame * 7 % 97;
		if (Frame % 3 == 0)
		{
			Server->MulticastOrdered(Sent++);
		}
		Step();
	}
	ASSERT_TRUE(StepUntil([&] { return Client->Ordered.Num() == Sent && Client->Health == Server->Health && Client->Armor == Server->Armor; }, 600))
		<< Client->Ordered.Num() << " of " << Sent << " calls, health " << Client->Health;
	TArray<int32> Expected;
	for (int32 Value = 0; Value < Sent; ++Value)
	{
		Expected.Add(Value);
	}
	EXPECT_EQ(Client->Ordered, Expected) << "each reliable call once, in the order sent";
	EXPECT_GT(Link->GetDroppedCount(EDirection::ToClient), 30);
	EXPECT_GT(Link->GetDroppedCount(EDirection::ToServer), 30);
	EXPECT_TRUE(ClientSide() != nullptr && !ClientSide()->IsClosed());
}

// The last frame's packets are lost and the actor's next regular update is seconds away: only a
// driver that sends everything at once and waits until the client acknowledged both the reliable
// call and the packets with the property updates gets them there. Without a call in the lost
// frame, the properties alone must hold the host back.
TEST_F(FLossyNetPairTest, AHostStoppingRightAfterALostChangeDeliversItBeforeItLeaves)
{
	for (const bool bWithCall : {false, true})
	{
		SCOPED_TRACE(bWithCall ? "with a reliable call" : "properties only");
		ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
		ANetTestActor* Client = nullptr;
		ASSERT_TRUE(StepUntil([&] { return (Client = ClientCopy<ANetTestActor>(Server)) != nullptr; }, 600));
		Server->SetNetUpdateFrequency(0.2f);
		Step(60);

		Server->Health = 7;
		if (bWithCall)
		{
			Server->MulticastOrdered(1);
		}
		Server->ForceNetUpdate();
		bLoseAllToClient = true;
		ServerWorld->Tick(LEVELTICK_All, DeltaSeconds);
		bLoseAllToClient = false;
		Server->Armor = 8;
		ASSERT_TRUE(Link->GetServerDriver()->HasUndeliveredData());

		EXPECT_LT(LetClientCatchUp(600), 600) << "the client acknowledged everything";
		EXPECT_EQ(Client->Health, 7) << "the change whose packet was lost";
		EXPECT_EQ(Client->Armor, 8) << "the change never sent while the world ran";
		EXPECT_EQ(Client->Ordered, bWithCall ? TArray<int32>({1}) : TArray<int32>());
		Server->Destroy();
		Step(60);
	}
}
