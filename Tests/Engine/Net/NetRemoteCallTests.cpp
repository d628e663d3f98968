/*
 * Tests remote calls between the paired worlds: where each kind of call runs, who may make it, and
 * how it fares when packets are lost or reordered. Most tests spawn an actor on the server, wait
 * for its client copy, call a function on one side, step a few frames and compare the arrays in
 * which the test actor records its calls. Ownership by the client's controller decides whether a
 * server call is accepted. Forged calls go straight into the client's connection, to reach server
 * checks that an ordinary call would not get to.
 */
#include "Logging/CapturedLog.h"
#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPropertySerializer.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/StrProperty.h"

namespace
{
	using EDirection = FInProcessNetLink::EDirection;

	// Unpacks the packet into its messages and looks for one unreliable call among them; a packet
	// can carry other messages beside it.
	bool CarriesUnreliableCall(const TArray<uint8>& Packet)
	{
		TArray<FNetMessage> Messages;
		FInProcessNetLink::DescribePacket(Packet, Messages);
		return Messages.ContainsByPredicate([](const FNetMessage& Message) { return Message.Kind == ENetMessageKind::Rpc && !Message.bReliable; });
	}
}

class FNetRemoteCallTest : public FNetPairTest
{
protected:
	// A call of ServerAdd(Amount, "forged") on Target as the client would send it.
	TArray<uint8> MakeServerAdd(const AActor* Target, int32 Amount)
	{
		// The parameters are written in the order the function takes them, the number and then the
		// text.
		return ForgeCall(Target, TEXT("ServerAdd"), [&](FNetPacketWriter& Writer) {
			Writer << Amount;
			Writer.WriteString(TEXT("forged"));
		});
	}
};

TEST_F(FNetRemoteCallTest, ServerCallsOfTheOwningClientRunOnTheServer)
{
	// Owned by the client's controller as the server has it, which is what lets the client call
	// server functions on this actor.
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Client->ServerAdd(5, TEXT("five"));
	// A call on a component counts as coming from the owner of its actor.
	Client->Stats->ServerBump(2);
	Step(3);
	EXPECT_EQ(Server->ServerAdds, (TArray<int32>{5}));
	EXPECT_EQ(Server->ServerNotes, (TArray<FString>{TEXT("five")}));
	EXPECT_EQ(Server->Stats->ServerBumps, 2);
	// The client only sends the call; the body does not run on its own copy.
	EXPECT_TRUE(Client->ServerAdds.IsEmpty());
}

TEST_F(FNetRemoteCallTest, AServerCallsBodyKnowsWhetherTheCallCameFromAClient)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Client->ServerAdd(1, TEXT("the client's"));
	Step(3);
	// The host's own call runs at once, so the check that follows needs no step.
	Server->ServerAdd(2, TEXT("the host's own"));
	ASSERT_EQ(Server->ServerAdds, (TArray<int32>{1, 2}));
	// One entry per call, in order: the received call has the client's connection as its sender,
	// the host's own has none.
	EXPECT_EQ(Server->ServerAddSenders, (TArray<UNetConnection*>{ServerSide(), nullptr}));
	EXPECT_EQ(Server->OtherCallSenders, (TArray<UNetConnection*>{nullptr, nullptr})) << "only the received call itself has a sender";
	EXPECT_EQ(UNetDriver::FindRemoteCallSender(Server, FName(TEXT("ServerAdd"))), nullptr) << "none once the call returned";
}

TEST_F(FNetRemoteCallTest, ACallWithAValueItsEnumDoesNotHaveIsRefusedAndLoggedOnceASecond)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	FCapturedLog Log(TEXT("LogNet"));
	// 1.5 s of a call a frame.
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		// The client owns this actor, so the value 200 is the only reason to refuse the call.
		SendToServer(ENetMessageKind::Rpc, ForgeCall(Server, TEXT("ServerSetMode"), [](FNetPacketWriter& Writer) { Writer.WriteByte(200); }));
		Step();
	}
	// A valid call afterwards still gets through, and its value is the only one recorded.
	Client->ServerSetMode(ENetTestMode::Done);
	Step(3);
	EXPECT_EQ(Server->ServerModes, (TArray<ENetTestMode>{ENetTestMode::Done}));
	// 90 frames at 1/60 s are 1.5 s: one line for the first refusal and one after a second has
	// passed. A third would need 2 s.
	EXPECT_EQ(Log.CountLinesWith("a parameter holds a value its type does not have"), 2);
	EXPECT_TRUE(IsJoined());
}

TEST_F(FNetRemoteCallTest, ServerCallsOnActorsTheClientDoesNotOwnAreDropped)
{
	// Spawned without an owner, so no client may call server functions on it.
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	// The client does not send it...
	Client->ServerAdd(1, TEXT("one"));
	Step(3);
	EXPECT_TRUE(Server->ServerAdds.IsEmpty());
	EXPECT_TRUE(Client->ServerAdds.IsEmpty());

	// ...and the server refuses those forged by a client, keeping the connection and logging one
	// line a second however many arrive.
	FCapturedLog Log(TEXT("LogNet"));
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		for (int32 Call = 0; Call < 5; ++Call)
		{
			// 5 calls in each of 90 frames make 450 refusals, which still end up as two log lines.
			SendToServer(ENetMessageKind::Rpc, MakeServerAdd(Server, 2));
		}
		Step();
	}
	Step(3);
	EXPECT_TRUE(Server->ServerAdds.IsEmpty());
	EXPECT_FALSE(ServerSide()->IsClosed());
	ASSERT_EQ(Log.Lines.size(), 2u);
	EXPECT_NE(Log.Lines[0].find("Refused call ServerAdd"), std::string::npos);
	// The first refusal is logged at once, so nothing has been held back by then.
	EXPECT_NE(Log.Lines[0].find("(0 more held back since the last warning)"), std::string::npos);
	EXPECT_NE(Log.Lines[1].find("more held back since the last warning"), std::string::npos);

	// The same forged call on an actor the client owns goes through.
	ANetTestActor* Owned = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ASSERT_NE(ReplicateToClient<ANetTestActor>(Owned), nullptr);
	// The message is built the same way as the refused ones, so those failed over ownership and
	// not over their bytes.
	SendToServer(ENetMessageKind::Rpc, MakeServerAdd(Owned, 3));
	Step(3);
	EXPECT_EQ(Owned->ServerAdds, (TArray<int32>{3}));
}

TEST_F(FNetRemoteCallTest, FailedValidationDisconnectsTheCaller)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	// Held weakly because the disconnect below destroys the controller, and a weak pointer can
	// tell that without touching the object.
	TWeakObjectPtr<APlayerController> ServerPC = ServerSidePC();

	Client->ServerChecked(3);
	Step(3);
	EXPECT_EQ(Server->ServerChecks, (TArray<int32>{3}));

	Client->ServerChecked(-1);
	Step(3);
	// Still only the 3: validation comes before the body, so -1 was never recorded.
	EXPECT_EQ(Server->ServerChecks, (TArray<int32>{3}));
	EXPECT_TRUE(Link->GetServerDriver()->ClientConnections.IsEmpty());
	EXPECT_FALSE(ServerPC.IsValid());
	// The server has closed its side already; the client needs further frames to learn of it.
	Step(3);
	EXPECT_TRUE(ClientSide()->IsClosed());
}

TEST_F(FNetRemoteCallTest, ClientCallsRunOnTheOwningClientOnly)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Server->ClientTell(4);
	Step(3);
	EXPECT_EQ(Client->ClientTells, (TArray<int32>{4}));
	EXPECT_TRUE(Server->ClientTells.IsEmpty());
}

TEST_F(FNetRemoteCallTest, MulticastsRunOnServerAndClient)
{
	// No owner is set, since multicasts do not depend on one.
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	Server->MulticastOrdered(1);
	Server->MulticastLoose(2);
	Step(3);
	EXPECT_EQ(Server->Ordered, (TArray<int32>{1}));
	EXPECT_EQ(Client->Ordered, (TArray<int32>{1}));
	EXPECT_EQ(Server->Loose, (TArray<int32>{2}));
	EXPECT_EQ(Client->Loose, (TArray<int32>{2}));
}

TEST_F(FNetRemoteCallTest, CallOnAFreshActorReachesTheClientAfterTheActor)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	// Called before any frame has run, so the client has no copy yet. The call must travel behind
	// the message that opens the actor, or it would find nobody.
	Server->MulticastLoose(6);
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Client->Loose, (TArray<int32>{6}));
}

// A client that joined a moment ago has been sent only some actors yet: one a call names goes to
// it ahead of the call, or the call would name nobody there.
TEST_F(FNetRemoteCallTest, AnActorACallNamesReachesTheClientBeforeTheCall)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	// No step follows the spawn, so this actor is still unknown to the client when the call names
	// it.
	ANetTestActor* Unsent = SpawnOnServer<ANetTestActor>();
	Server->MulticastMet(Unsent);
	// An actor that names itself must turn into the client's own copy, and a null argument must
	// stay null.
	Server->MulticastMet(Server);
	Server->MulticastMet(nullptr);
	ASSERT_TRUE(StepUntil([&] { return Client->Met.Num() == 3; }));
	ASSERT_NE(ClientCopy<ANetTestActor>(Unsent), nullptr);
	EXPECT_EQ(Client->Met, (TArray<ANetTestActor*>{ClientCopy<ANetTestActor>(Unsent), Client, nullptr}));
}

// A call made while the actor is still being made must not open it on the client with its
// unfinished state: later updates send only what changed since, so that state would stay.
TEST_F(FNetRemoteCallTest, ACallFromAnActorStillBeingMadeLeavesItToOpenWhole)
{
	FActorSpawnParameters Params;
	// Deferring construction leaves the actor unfinished until FinishSpawning, and both the call
	// and the new Health value fall into that gap.
	Params.bDeferConstruction = true;
	ANetTestActor* Server = ServerWorld->SpawnActor<ANetTestActor>(FVector::ZeroVector, FRotator::ZeroRotator, Params);
	ASSERT_NE(Server, nullptr);
	Server->MulticastLoose(7);
	Server->Health = 55;
	Server->FinishSpawning(FTransform::Identity);
	// Stepped by hand because ReplicateToClient runs two more frames, in which a later update
	// could cover up a wrong first state.
	StepUntil([&] { return FindClientCopy(Server) != nullptr; });
	ANetTestActor* Client = ClientCopy<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Client->Health, 55) << "the copy arrives with the finished state";
	EXPECT_TRUE(Client->Loose.IsEmpty()) << "the call reached nobody";
}

TEST_F(FNetRemoteCallTest, ReliableCallsKeepTheirOrderWhilePropertyUpdatesOvertakeThem)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	// Packets to the client pile up in the link's queue while it is held, which lets the test
	// reorder them.
	Link->SetHeld(EDirection::ToClient, true);
	for (int32 Value = 1; Value <= 5; ++Value)
	{
		Server->MulticastOrdered(Value);
		Server->Health = 100 + Value;
		Step();
	}
	// The newest packet, with the newest property values, arrives first.
	TArray<FInProcessNetLink::FPacket>& Queue = Link->GetQueue(EDirection::ToClient);
	ASSERT_GE(Queue.Num(), 5);
	// Reverses the queue in place by swapping from both ends towards the middle.
	for (int32 Front = 0, Back = Queue.Num() - 1; Front < Back; ++Front, --Back)
	{
		Swap(Queue[Front], Queue[Back]);
	}
	Link->SetHeld(EDirection::ToClient, false);
	Step(40);
	EXPECT_EQ(Client->Ordered, (TArray<int32>{1, 2, 3, 4, 5}));
	EXPECT_EQ(Client->Health, 105);
	// The first ordered call had to wait for its packet, which was at the back of the queue, and
	// by then the newest Health was in place. Property updates do not wait for the reliable
	// stream.
	EXPECT_EQ(Client->HealthAtOrdered[0], 105);
}

TEST_F(FNetRemoteCallTest, ReliableCallsSurviveLossInBothDirections)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>(ServerSidePC());
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	int32 Sent = 0;
	// Drops every second packet, counted over both directions together: the first passes, the
	// second is lost, the third passes.
	Link->DropFilter = [&Sent](EDirection, const TArray<uint8>&) { return (++Sent % 2) == 0; };
	TArray<int32> Expected;
	for (int32 Value = 1; Value <= 10; ++Value)
	{
		Server->MulticastOrdered(Value);
		Client->ServerAdd(Value, TEXT("n"));
		Expected.Add(Value);
		Step();
	}
	// With the loss over, the remaining frames give both sides time to resend what is still
	// missing.
	Link->DropFilter = nullptr;
	Step(60);
	// Equal arrays rule out duplicates as well as gaps, so a resent call has run just once.
	EXPECT_EQ(Client->Ordered, Expected);
	EXPECT_EQ(Server->ServerAdds, Expected);
}

TEST_F(FNetRemoteCallTest, UnreliableCallsInALostPacketAreGone)
{
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);

	// Only packets to the client that carry an unreliable call are lost. A reliable message
	// sharing such a packet is lost with it and has to be sent again.
	Link->DropFilter = [](EDirection Direction, const TArray<uint8>& Packet) { return Direction == EDirection::ToClient && CarriesUnreliableCall(Packet); };
	Server->MulticastLoose(7);
	Server->MulticastOrdered(8);
	Step(3);
	Link->DropFilter = nullptr;
	Step(40);
	EXPECT_TRUE(Client->Loose.IsEmpty());
	EXPECT_EQ(Client->Ordered, (TArray<int32>{8}));
	// A single drop means the loose call went out in one packet and was not repeated while the
	// filter was active.
	EXPECT_EQ(Link->GetDroppedCount(EDirection::ToClient), 1);
}
