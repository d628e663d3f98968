/*
 * Sends malformed or forbidden messages and raw packets over a joined pair, and checks whether the
 * receiver ignores them or closes the connection. Small builders write message bodies with the
 * engine's own packet writer, so a case can be correct in everything but the one value under test.
 * The table-driven tests rebuild both worlds for each case, because a closed connection would
 * spoil the next one.
 */
#include "Net/NetPairTest.h"
#include "NetTestActor.h"

#include "EngineUtils.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/RepStateBlock.h"
#include "Net/UnrealNetwork.h"
#include "UObject/Class.h"

namespace
{
	enum class EOutcome : uint8
	{
		Dropped,
		Closed,
	};

	// One row of the table. Body is a function and not a ready array because the network id of the
	// server's actor is known only after the row's own setup has spawned and replicated it.
	struct FMessageCase
	{
		const TCHAR* Name;
		uint8 Kind;
		TFunction<TArray<uint8>(uint32 KnownNetId)> Body;
		EOutcome Expected;
	};

	// Looks the index up by property name, so the cases do not depend on the order in which the
	// class declares its properties.
	uint16 RepIndexOf(const TCHAR* PropertyName)
	{
		const UClass* Class = ANetTestActor::StaticClass();
		return static_cast<uint16>(UE::Net::GetRepIndex(Class, Class->FindPropertyByName(FName(PropertyName))));
	}

	// Builds an update with a single property for a single object. Value is passed on as raw bytes
	// without a check against the property's type, which is how a case gets a wrong length or an
	// undefined enum value into an otherwise well-formed message.
	TArray<uint8> Update(uint32 NetId, uint16 RepIndex, const TArray<uint8>& Value)
	{
		FNetPacketWriter Writer;
		Writer.WriteUInt32(NetId);
		Writer.WriteByte(static_cast<uint8>(ROLE_SimulatedProxy));
		FRepObjectState State;
		State.Properties.Add(FRepPropertyBytes{RepIndex, Value});
		UE::Net::WriteStateBlock(Writer, TArray<FRepObjectState>{State});
		return MoveTemp(Writer.Bytes);
	}

	TArray<uint8> Open(uint32 NetId, const FString& ClassPath, float X)
	{
		FNetPacketWriter Writer;
		Writer.WriteUInt32(NetId);
		Writer.WriteString(ClassPath);
		Writer.WriteByte(static_cast<uint8>(ROLE_SimulatedProxy));
		Writer.WriteByte(0);
		float Zero = 0.f;
		// Six floats follow the flag byte, and only the first can be chosen. A NaN in X therefore
		// spoils the location and nothing else.
		Writer << X << Zero << Zero << Zero << Zero << Zero;
		UE::Net::WriteStateBlock(Writer, TArray<FRepObjectState>{FRepObjectState()});
		return MoveTemp(Writer.Bytes);
	}

	// Gives just a packed number. Used as an array property's value it is a count with no elements
	// after it, so a count of 40 promises data that is not there.
	TArray<uint8> Packed(uint32 Value)
	{
		FNetPacketWriter Writer;
		Writer.WritePacked(Value);
		return MoveTemp(Writer.Bytes);
	}

	int32 CountActors(UWorld* World)
	{
		int32 Count = 0;
		for (TActorIterator<ANetTestActor> It(World); It; ++It)
		{
			++Count;
		}
		return Count;
	}
}

class FNetReceiptTest : public FNetPairTest
{
protected:
	uint32 KnownNetId(const AActor* ServerActor) const { return Link->GetServerDriver()->GetGuidCache().FindRef(ServerActor).NetId; }
};

TEST_F(FNetReceiptTest, BadMessagesToTheClientAreDroppedOrCloseTheConnection)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// Messages that can be read to the end but name something the client cannot use, such as id
	// 777 or enum value 9, are dropped. Those that break the format or the protocol, such as a rep
	// index of 4000 or a truncated close, end the connection.
	const FMessageCase Cases[] = {
		{TEXT("unknown class path"), ENetMessageKind::ActorOpen, [](uint32) { return Open(900, TEXT("/Script/Nowhere.Nothing"), 0.f); }, EOutcome::Dropped},
		{TEXT("class that is no actor"), ENetMessageKind::ActorOpen, [](uint32) { return Open(901, UNetTestComponent::StaticClass()->GetPathName(), 0.f); }, EOutcome::Dropped},
		{TEXT("location not a number"), ENetMessageKind::ActorOpen, [NaN](uint32) { return Open(902, ANetTestActor::StaticClass()->GetPathName(), NaN); }, EOutcome::Closed},
		{TEXT("unknown network id"), ENetMessageKind::ActorUpdate, [](uint32) { return Update(777, RepIndexOf(TEXT("Health")), TArray<uint8>{1, 0, 0, 0}); }, EOutcome::Dropped},
		{TEXT("enum value not defined"), ENetMessageKind::ActorUpdate, [](uint32 Id) { return Update(Id, RepIndexOf(TEXT("Mode")), TArray<uint8>{9}); }, EOutcome::Dropped},
		{TEXT("rep index out of range"), ENetMessageKind::ActorUpdate, [](uint32 Id) { return Update(Id, 4000, TArray<uint8>{1, 0, 0, 0}); }, EOutcome::Closed},
		{TEXT("value longer than its property"), ENetMessageKind::ActorUpdate, [](uint32 Id) { return Update(Id, RepIndexOf(TEXT("Health")), TArray<uint8>{1, 0, 0, 0, 0}); }, EOutcome::Closed},
		{TEXT("array count over the limit"), ENetMessageKind::ActorUpdate, [](uint32 Id) { return Update(Id, RepIndexOf(TEXT("Numbers")), Packed(70000)); }, EOutcome::Closed},
		{TEXT("array count beyond the data"), ENetMessageKind::ActorUpdate, [](uint32 Id) { return Update(Id, RepIndexOf(TEXT("Numbers")), Packed(40)); }, EOutcome::Closed},
		{TEXT("call index out of range"), ENetMessageKind::Rpc, [](uint32 Id) {
			 FNetPacketWriter Writer;
			 Writer.WriteUInt32(Id);
			 Writer.WriteUInt16(0);
			 Writer.WriteUInt16(999);
			 return MoveTemp(Writer.Bytes);
		 }, EOutcome::Closed},
		{TEXT("message only a server accepts"), ENetMessageKind::Join, [](uint32) { return TArray<uint8>{0, 0, 0, 0}; }, EOutcome::Closed},
		{TEXT("truncated close of an actor"), ENetMessageKind::ActorClose, [](uint32) { return TArray<uint8>{1, 2}; }, EOutcome::Closed},
	};
	for (const FMessageCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The framework has already run setup once, so that pair is taken down before a fresh one
		// is made. The pair of the last row is left for the framework's own teardown.
		TearDown();
		SetUp();
		ANetTestActor* Server = SpawnOnServer<ANetTestActor>();
		ANetTestActor* Client = ReplicateToClient<ANetTestActor>(Server);
		ASSERT_NE(Client, nullptr);

		SendToClient(Case.Kind, Case.Body(KnownNetId(Server)));
		Step(3);
		EXPECT_EQ(ClientSide()->IsClosed(), Case.Expected == EOutcome::Closed);
		// Nothing extra was spawned, and a closed connection took the server's actor with it.
		EXPECT_EQ(CountActors(ClientWorld), Case.Expected == EOutcome::Closed ? 0 : 1);
		// Neither a dropped nor a closing message may leave a partly applied value behind: 100 and
		// Idle are what the copy had before.
		EXPECT_EQ(Client->Health, 100);
		EXPECT_EQ(Client->Mode, ENetTestMode::Idle);
	}
}

// A packet in the receive window that breaks the reliable stream closes the connection; a
// datagram that does not read as a packet of ours or lies outside the window is what anyone can
// forge, so it is ignored and the connection stays.
TEST_F(FNetReceiptTest, ABrokenReliableStreamClosesTheConnectionAndForgeableDatagramsAreIgnored)
{
	struct FPacketCase
	{
		const TCHAR* Name;
		TArray<uint8> Packet;
		// True in the first row only; the other five must leave the connection open.
		bool bCloses;
	};
	const FPacketCase Cases[] = {
		{TEXT("a reliable message far ahead of the stream"), TArray<uint8>{0xC7, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x8F, 0, 0, 0, 0x40, 0}, true},
		{TEXT("a message of an unknown kind"), TArray<uint8>{0xC7, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x63, 0}, false},
		{TEXT("shorter than a header"), TArray<uint8>{0xC7, 1, 2}, false},
		{TEXT("wrong magic"), TArray<uint8>{0x00, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
		{TEXT("sequence far ahead of anything sent"), TArray<uint8>{0xC7, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}, false},
		{TEXT("acknowledges a packet the client never sent"), TArray<uint8>{0xC7, 0xF0, 0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, false},
	};
	for (const FPacketCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TearDown();
		SetUp();
		// Handed straight to the connection, past the link, so the result can be checked without
		// stepping a frame.
		ClientSide()->ReceivedRawPacket(Case.Packet.GetData(), Case.Packet.Num());
		EXPECT_EQ(ClientSide()->IsClosed(), Case.bCloses);
		if (!Case.bCloses)
		{
			// Ten more frames of ordinary traffic show that an ignored datagram did not upset the
			// connection's state in a way that would surface later.
			Step(10);
			EXPECT_TRUE(IsJoined());
		}
	}
}

TEST_F(FNetReceiptTest, ClientsMayNotOpenActorsOnTheServer)
{
	// The class path and location are valid ones that a client would accept from a server, so the
	// direction is the only thing wrong here.
	SendToServer(ENetMessageKind::ActorOpen, Open(5, ANetTestActor::StaticClass()->GetPathName(), 0.f));
	Step(3);
	EXPECT_EQ(CountActors(ServerWorld), 0);
	// Besides spawning nothing, the server has dropped the sender from its connections.
	EXPECT_TRUE(Link->GetServerDriver()->ClientConnections.IsEmpty());
}
