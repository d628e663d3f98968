/*
 * Checks how arrays of spawn arguments travel over the network, first as bytes in memory and then
 * between a joined server and client. The wire tests use the reflected Args property with the net
 * serializer and tell two failures apart. A malformed value makes the read return false. A value
 * beyond the limits is read to its end, so the stream stays in step, and is flagged as rejected.
 * The pair test then shows what a rejection means for a replicated property and a multicast call.
 */
#include "Game/Weapons/SpawnArg.h"
#include "GameFramework/GameModeBase.h"
#include "Private/Net/NetPacketArchive.h"
#include "Net/NetPairTest.h"
#include "Private/Net/NetPropertySerializer.h"
#include "SpawnArgTestTypes.h"
#include "UObject/ArrayProperty.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	// Spawn arguments carry no object references.
	class FNoObjects : public INetObjectResolver
	{
	public:
		// Write and read both handle one packed number, so a reference would still leave the
		// stream in step.
		virtual void WriteObjectRef(FNetPacketWriter& Writer, UObject* Object) override { Writer.WritePacked(0); }
		virtual UObject* ReadObjectRef(FNetPacketReader& Reader, bool& bOutUnmapped) override
		{
			Reader.ReadPacked();
			return nullptr;
		}
	};

	FSpawnArg MakeWireArg(const TCHAR* Name, ESpawnArgType Type, double Value = 0.0, double MaxValue = 0.0, const FString& String = FString())
	{
		FSpawnArg Arg;
		Arg.Name = FName(Name);
		Arg.Type = Type;
		Arg.Value = Value;
		Arg.MaxValue = MaxValue;
		Arg.StringValue = String;
		return Arg;
	}

	// Three levels, every kind, text outside ASCII.
	TArray<FSpawnArg> MakeNestedArgs()
	{
		FSpawnArg Slots = MakeWireArg(TEXT("UpgradeSlots[0]"), ESpawnArgType::Nested);
		Slots.Children.Add(MakeWireArg(TEXT("Slots"), ESpawnArgType::Number, 2));
		FSpawnArg Choice = MakeWireArg(TEXT("Damage"), ESpawnArgType::RandomChoice);
		Choice.Children = {MakeWireArg(TEXT("Damage"), ESpawnArgType::RandomRange, 1.5, 3.25), Slots};
		FSpawnArg List = MakeWireArg(TEXT("Names"), ESpawnArgType::List);
		List.Children = {MakeWireArg(TEXT("Names"), ESpawnArgType::String, 0, 0, TEXT("Größe")), MakeWireArg(TEXT("Names"), ESpawnArgType::String)};
		// The four entries at the top level are what the pair test waits for. The Invalid one has
		// to travel like the others, with its numbers intact.
		return {Choice, List, MakeWireArg(TEXT("bFlag"), ESpawnArgType::Bool, 1), MakeWireArg(TEXT("X"), ESpawnArgType::Invalid, -0.0, 1e300)};
	}

	// A chain Levels deep, the root included.
	FSpawnArg MakeChain(int32 Levels)
	{
		FSpawnArg Root = MakeWireArg(TEXT("L1"), ESpawnArgType::Nested);
		FSpawnArg* Tip = &Root;
		for (int32 Level = 2; Level <= Levels; ++Level)
		{
			Tip = &Tip->Children.Add_GetRef(MakeWireArg(*FString::Printf(TEXT("L%d"), Level), ESpawnArgType::Nested));
		}
		return Root;
	}

	class FSpawnArgWireTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			// The serializer works from the reflected property, so the arrays passed with it must
			// be of exactly this type, TArray<FSpawnArg>. The lookup goes by name and gives null
			// if the field is renamed.
			Property = CastField<FArrayProperty>(USpawnArgTestTarget::StaticClass()->FindPropertyByName(TEXT("Args")));
			ASSERT_NE(Property, nullptr);
		}

		TArray<uint8> Write(const TArray<FSpawnArg>& Args)
		{
			FNetPacketWriter Writer;
			UE::Net::WriteNetValue(Property, &Args, Writer, Resolver);
			// The marker stands directly after the value. A read that takes too few or too many
			// bytes will not find it.
			Writer.WriteByte(0xAB);
			return Writer.Bytes;
		}

		// Reads back; the marker after the value must follow, so the read stayed in step.
		bool Read(const TArray<uint8>& Bytes, TArray<FSpawnArg>& OutArgs, bool& bOutRejected)
		{
			FNetPacketReader Reader(Bytes.GetData(), Bytes.Num());
			FNetReadContext Context(Resolver);
			const bool bOk = UE::Net::ReadNetValue(Property, &OutArgs, Reader, Context);
			bOutRejected = Context.bRejected;
			// After a malformed value the reader's position means nothing, so the marker is
			// checked only on success.
			if (bOk)
			{
				EXPECT_EQ(Reader.ReadByte(), 0xAB);
				EXPECT_FALSE(Reader.IsError());
			}
			return bOk;
		}

		const FArrayProperty* Property = nullptr;
		FNoObjects Resolver;
	};
}

TEST_F(FSpawnArgWireTest, ANestedArrayRoundTripsEqual)
{
	const TArray<FSpawnArg> Args = MakeNestedArgs();
	TArray<FSpawnArg> Back;
	// Starts as true so that the false expected below has to come from the read.
	bool bRejected = true;
	ASSERT_TRUE(Read(Write(Args), Back, bRejected));
	EXPECT_FALSE(bRejected);
	EXPECT_EQ(Back, Args);
	EXPECT_EQ(Back[1].Children[0].StringValue, TEXT("Größe"));

	FSpawnArg Wide = MakeWireArg(TEXT("Wide"), ESpawnArgType::List);
	// Wide counts as an argument too: 1,023 children and Wide itself make the 1,024 allowed.
	Wide.Children.SetNum(FSpawnArg::MaxNetArgs - 1);
	TArray<FSpawnArg> Limits = {Wide};
	// Back still holds the arguments read before, so this also shows that a read replaces them.
	ASSERT_TRUE(Read(Write(Limits), Back, bRejected));
	EXPECT_FALSE(bRejected) << "1,024 arguments in all are accepted";
	EXPECT_EQ(Back, Limits);
	Limits = {MakeChain(FSpawnArg::MaxNetDepth)};
	ASSERT_TRUE(Read(Write(Limits), Back, bRejected));
	EXPECT_FALSE(bRejected) << "8 levels are accepted";
	EXPECT_EQ(Back, Limits);
}

TEST_F(FSpawnArgWireTest, ValuesBeyondTheLimitsAreReadToTheirEndAndRefusedWhole)
{
	// The bad type sits in a child, behind a valid first argument. The refusal has to reach from
	// there up to the whole value.
	FSpawnArg BadType = MakeWireArg(TEXT("T"), ESpawnArgType::Nested);
	BadType.Children.Add(MakeWireArg(TEXT("U"), static_cast<ESpawnArgType>(9)));
	FSpawnArg Negative = MakeWireArg(TEXT("N"), static_cast<ESpawnArgType>(-1));
	FSpawnArg LongText = MakeWireArg(TEXT("S"), ESpawnArgType::String, 0, 0, FString::ChrN(UE::Net::MaxNetStringLength + 1, TEXT('x')));
	FSpawnArg LongName = MakeWireArg(*FString::ChrN(UE::Net::MaxNetStringLength + 1, TEXT('n')), ESpawnArgType::Number);
	FSpawnArg Wide = MakeWireArg(TEXT("Wide"), ESpawnArgType::List);
	// One child more than in the accepted case: 1,024 children and Wide itself make 1,025.
	Wide.Children.SetNum(FSpawnArg::MaxNetArgs);
	struct FRow
	{
		const TCHAR* What;
		TArray<FSpawnArg> Args;
	};
	const FRow Rows[] = {
		{TEXT("type 9"), {MakeWireArg(TEXT("Fine"), ESpawnArgType::Number, 1), BadType}},
		{TEXT("type -1"), {Negative}},
		{TEXT("a string over the limit"), {LongText}},
		{TEXT("a name over the limit"), {LongName}},
		{TEXT("9 levels"), {MakeChain(FSpawnArg::MaxNetDepth + 1)}},
		{TEXT("1,025 arguments"), {Wide}},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		TArray<FSpawnArg> Back;
		bool bRejected = false;
		ASSERT_TRUE(Read(Write(Row.Args), Back, bRejected)) << "well-formed: the peer is not dropped";
		EXPECT_TRUE(bRejected);
		ASSERT_EQ(Back.Num(), Row.Args.Num());
		// The array keeps its length, but the refused argument is back at its defaults, even where
		// the fault was in a child.
		EXPECT_EQ(Back.Last(), FSpawnArg()) << "nothing half-read";
	}
}

TEST_F(FSpawnArgWireTest, TruncatedOrOverlongCountsAreMalformed)
{
	const TArray<uint8> Bytes = Write(MakeNestedArgs());
	// The last byte is the marker, so a cut below Num() - 1 loses at least one byte of the value
	// itself. Steps of 7 let the cuts fall in different fields.
	for (int32 Cut = 1; Cut < Bytes.Num() - 1; Cut += 7)
	{
		const TArray<uint8> Head(Bytes.GetData(), Cut);
		TArray<FSpawnArg> Back;
		FNetPacketReader Reader(Head.GetData(), Head.Num());
		FNetReadContext Context(Resolver);
		EXPECT_FALSE(UE::Net::ReadNetValue(Property, &Back, Reader, Context)) << Cut;
	}
	// One argument that claims four billion children.
	FNetPacketWriter Writer;
	Writer.WritePacked(1);
	const uint32 Zero = 0;
	const int32 Type = 4;
	const double Value = 0.0;
	const uint32 Huge = 0xFFFFFFFFu;
	// The fields follow by hand in wire order: an empty name, the type, the two numbers, an empty
	// string and the number of children. Nothing comes after that count, so the read has to fail
	// on it and not try to make room for so many.
	Writer.Serialize(const_cast<uint32*>(&Zero), 4);
	Writer.Serialize(const_cast<int32*>(&Type), 4);
	Writer.Serialize(const_cast<double*>(&Value), 8);
	Writer.Serialize(const_cast<double*>(&Value), 8);
	Writer.Serialize(const_cast<uint32*>(&Zero), 4);
	Writer.Serialize(const_cast<uint32*>(&Huge), 4);
	TArray<FSpawnArg> Back;
	FNetPacketReader Reader(Writer.Bytes.GetData(), Writer.Bytes.Num());
	FNetReadContext Context(Resolver);
	EXPECT_FALSE(UE::Net::ReadNetValue(Property, &Back, Reader, Context));
}

namespace
{
	class FSpawnArgPairTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.MapName = TEXT("SpawnArgPair");
			InOptions.GameModeClass = AGameModeBase::StaticClass();
		}
	};
}

TEST_F(FSpawnArgPairTest, SpawnArgumentsArriveWholeAsAPropertyAndAsCallParametersAndBadOnesAreRefused)
{
	ASpawnArgNetActor* Server = SpawnOnServer<ASpawnArgNetActor>();
	Server->Args = MakeNestedArgs();
	ASpawnArgNetActor* Client = ReplicateToClient<ASpawnArgNetActor>(Server);
	ASSERT_NE(Client, nullptr);
	ASSERT_TRUE(StepUntil([&] { return Client->Args.Num() == 4; }));
	EXPECT_EQ(Client->Args, Server->Args);

	Server->MulticastArgs(MakeNestedArgs(), 1);
	ASSERT_TRUE(StepUntil([&] { return Client->ReceivedTags.Num() == 1; }));
	EXPECT_EQ(Client->Received, MakeNestedArgs());

	// A refused value: the call does not run and the property keeps what it had; the peer stays.
	Server->MulticastArgs({MakeChain(FSpawnArg::MaxNetDepth + 1)}, 2);
	Server->Args = {MakeWireArg(TEXT("Bad"), static_cast<ESpawnArgType>(9))};
	// A refused value produces no event to wait for, so a fixed number of steps gives both
	// messages time to arrive.
	Step(20);
	EXPECT_EQ(Client->ReceivedTags, (TArray<int32>{1}));
	EXPECT_EQ(Client->Args, MakeNestedArgs());
	EXPECT_TRUE(IsJoined());

	// Valid values sent after the refused ones show that the property and the call both still get
	// through.
	Server->Args = {MakeWireArg(TEXT("Good"), ESpawnArgType::Number, 3)};
	Server->MulticastArgs({MakeWireArg(TEXT("Good"), ESpawnArgType::Number, 4)}, 3);
	ASSERT_TRUE(StepUntil([&] { return Client->ReceivedTags.Num() == 2; }));
	EXPECT_EQ(Client->ReceivedTags.Last(), 3);
	ASSERT_TRUE(StepUntil([&] { return Client->Args.Num() == 1; }));
	EXPECT_EQ(Client->Args[0].Value, 3.0);
}
