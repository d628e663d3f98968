// What the server sends of an actor, pinned byte for byte: the opens, updates and closes of a
// scripted run of changes to every kind of replicated value (plain runs, strings, arrays,
// structs, references, components made and destroyed at run time, objects inside a component).
// The hash was taken from a build whose bytes the other tests had proved right; a change to it
// is a change on the wire, which a faster comparison on the server must never make.
#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "Engine/NetDriver.h"
#include "Net/NetGUIDCache.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	struct FSentMessage
	{
		uint8 Kind = 0;
		TArray<uint8> Body;
	};

	bool IsActorState(uint8 Kind)
	{
		return Kind >= ENetMessageKind::ActorOpen && Kind <= ENetMessageKind::SubobjectClose;
	}

	uint32 NetIdOf(const FSentMessage& Message)
	{
		FNetPacketReader Reader(Message.Body.GetData(), Message.Body.Num());
		const uint32 NetId = Reader.ReadUInt32();
		return Reader.IsError() ? 0 : NetId;
	}

	// FNV-1a over each message's kind, length and bytes.
	uint64 HashOf(const TArray<FSentMessage>& Messages)
	{
		uint64 Hash = 14695981039346656037ull;
		auto Add = [&Hash](uint8 Byte)
		{
			Hash = (Hash ^ Byte) * 1099511628211ull;
		};
		for (const FSentMessage& Message : Messages)
		{
			Add(Message.Kind);
			for (int32 Shift = 0; Shift < 32; Shift += 8)
			{
				Add(static_cast<uint8>(Message.Body.Num() >> Shift));
			}
			for (const uint8 Byte : Message.Body)
			{
				Add(Byte);
			}
		}
		return Hash;
	}
}

TEST_F(FNetPairTest, TheBytesSentOfAnActorsChangesStayTheSame)
{
	TArray<FSentMessage> Sent;
	Link->DropFilter = [&Sent](FInProcessNetLink::EDirection Direction, const TArray<uint8>& Packet)
	{
		TArray<FNetMessage> Messages;
		if (Direction == FInProcessNetLink::EDirection::ToClient && FInProcessNetLink::DescribePacket(Packet, Messages))
		{
			for (FNetMessage& Message : Messages)
			{
				if (IsActorState(Message.Kind))
				{
					Sent.Add(FSentMessage{Message.Kind, MoveTemp(Message.Body)});
				}
			}
		}
		return false;
	};

	ANetTestActor* Partner = SpawnOnServer<ANetTestActor>();
	ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
	Server->Numbers = {1, 2};
	Server->Title = TEXT("abc");
	Server->Record.Label = TEXT("abc");
	ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	ASSERT_NE(ReplicateToClient<ANetTestActor>(Partner), nullptr);

	UNetTestComponent* Extra = nullptr;
	for (int32 Round = 1; Round <= 12; ++Round)
	{
		Server->Health = 100 - Round;
		Server->Pulse += Round % 3 == 0 ? 1 : 0;
		Server->Spot.Y = static_cast<float>(Round % 4);
		Server->Numbers.Add(Round);
		Server->Title[Round % 3] = static_cast<TCHAR>(TEXT('a') + Round);
		Server->Record.Count = Round / 2;
		Server->Records.SetNum(Round % 3);
		Server->Mode = static_cast<ENetTestMode>(Round % 3);
		Server->Partner = Round % 4 < 2 ? Partner : nullptr;
		Server->Stats->Level = Round / 3;
		if (Round == 3)
		{
			Extra = NewObject<UNetTestComponent>(Server, FName(TEXT("Extra")));
			Extra->RegisterComponent();
			Server->Parts = {Server->Stats, Extra};
			Server->Stats->Payloads.Add(NewObject<UNetTestPayload>(Server->Stats, FName(TEXT("Inside"))));
		}
		if (Round >= 4 && Extra != nullptr)
		{
			Extra->Level = Round;
			Server->Stats->Payloads[0]->Value = Round;
		}
		if (Round == 8)
		{
			Server->Parts = {Server->Stats};
			Extra->DestroyComponent();
			Extra = nullptr;
		}
		if (Round == 10)
		{
			Partner->Destroy();
			Partner = nullptr;
		}
		Step(2);
	}
	EXPECT_EQ(Client->Health, 88);
	EXPECT_EQ(Client->Numbers.Num(), 14);

	FNetGUIDCache& Guids = ServerWorld->GetNetDriver()->GetGuidCache();
	const uint32 ServerId = Guids.FindRef(Server).NetId;
	ASSERT_NE(ServerId, 0u);
	TArray<FSentMessage> OfActor;
	for (const FSentMessage& Message : Sent)
	{
		if (NetIdOf(Message) == ServerId)
		{
			OfActor.Add(Message);
		}
	}
	EXPECT_GE(OfActor.Num(), 14);
	EXPECT_EQ(HashOf(OfActor), 1010820337312668695ull) << OfActor.Num() << " messages";
}
