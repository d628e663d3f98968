/*
 * Checks that a struct with its own NetSerialize crosses the network in that form alone, first by
 * writing and reading the property value directly, then between a joined server and client. Both
 * tests go through the Replicated property of ANetStructTestActor. They also keep a refused value
 * apart from a malformed one: a refusal sets bRejected while the read still succeeds, and over a
 * connection the old value stays and the client remains joined.
 */
#include "Private/Net/NetPacketArchive.h"
#include "Net/NetPairTest.h"
#include "Private/Net/NetPropertySerializer.h"
#include "NetStructTestTypes.h"
#include "UObject/StructProperty.h"

namespace
{
	class FNoObjectRefs : public INetObjectResolver
	{
	public:
		// Puts out one packed number, the same amount ReadObjectRef takes back, so the stream
		// stays in step.
		virtual void WriteObjectRef(FNetPacketWriter& Writer, UObject* Object) override { Writer.WritePacked(0); }
		virtual UObject* ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped) override
		{
			Reader.ReadPacked();
			return nullptr;
		}
	};

	const FProperty* ReplicatedLevelProperty()
	{
		return ANetStructTestActor::StaticClass()->FindPropertyByName(TEXT("Replicated"));
	}
}

TEST(NetStructSerializer, AStructWithItsOwnFormWritesOnlyThatForm)
{
	const FProperty* Property = ReplicatedLevelProperty();
	ASSERT_NE(Property, nullptr);
	FNoObjectRefs Resolver;
	FNetTestLevel Value;
	Value.Level = 42;
	Value.Ignored = 7;
	FNetPacketWriter Writer;
	UE::Net::WriteNetValue(Property, &Value, Writer, Resolver);
	ASSERT_EQ(Writer.Bytes.Num(), 1);
	EXPECT_EQ(Writer.Bytes[0], 42);

	FNetTestLevel Back;
	FNetPacketReader Reader(Writer.Bytes.GetData(), Writer.Bytes.Num());
	FNetReadContext Context(Resolver);
	ASSERT_TRUE(UE::Net::ReadNetValue(Property, &Back, Reader, Context));
	EXPECT_FALSE(Context.bRejected);
	EXPECT_EQ(Back.Level, 42);
	// Ignored was 7 when written; 0 is Back's own default, so the member was not in the byte.
	EXPECT_EQ(Back.Ignored, 0);

	// One above the highest accepted level. The byte is read whole, so only bRejected reports the
	// refusal.
	const uint8 TooHigh = 101;
	FNetPacketReader Refused(&TooHigh, 1);
	FNetReadContext RefusedContext(Resolver);
	EXPECT_TRUE(UE::Net::ReadNetValue(Property, &Back, Refused, RefusedContext)) << "well-formed";
	EXPECT_TRUE(RefusedContext.bRejected);

	// With no byte to take, NetSerialize sees the archive error and returns false, which fails the
	// whole read.
	FNetPacketReader Empty(nullptr, 0);
	FNetReadContext EmptyContext(Resolver);
	EXPECT_FALSE(UE::Net::ReadNetValue(Property, &Back, Empty, EmptyContext)) << "truncated";
}

class FNetStructSerializerPairTest : public FNetPairTest
{
};

TEST_F(FNetStructSerializerPairTest, PropertiesAndCallParametersUseTheStructsFormAndRefusedValuesAreDropped)
{
	ANetStructTestActor* Server = SpawnOnServer<ANetStructTestActor>();
	Server->Replicated.Level = 9;
	Server->Replicated.Ignored = 3;
	ANetStructTestActor* Client = ReplicateToClient<ANetStructTestActor>(Server);
	ASSERT_NE(Client, nullptr);
	EXPECT_EQ(Client->Replicated.Level, 9);
	EXPECT_EQ(Client->Replicated.Ignored, 0);

	FNetTestLevel Call;
	Call.Level = 55;
	Server->MulticastLevel(Call);
	ASSERT_TRUE(StepUntil([&] { return Client->Received.Num() == 1; }));
	EXPECT_EQ(Client->Received[0].Level, 55);

	// Both values fit in a byte, so they are sent unclamped and it is the client that refuses
	// them.
	Server->Replicated.Level = 200;
	Call.Level = 150;
	Server->MulticastLevel(Call);
	// A refusal leaves nothing to wait for, so a fixed number of steps gives both values time to
	// arrive.
	Step(10);
	EXPECT_EQ(Client->Replicated.Level, 9) << "the update is refused";
	EXPECT_EQ(Client->Received.Num(), 1) << "the call is refused";
	EXPECT_TRUE(IsJoined());

	// Accepted values must still get through afterwards. Received goes from 1 to 2 because the
	// refused call added nothing.
	Server->Replicated.Level = 10;
	Call.Level = 11;
	Server->MulticastLevel(Call);
	ASSERT_TRUE(StepUntil([&] { return Client->Received.Num() == 2 && Client->Replicated.Level == 10; }));
	EXPECT_EQ(Client->Received[1].Level, 11);
}
