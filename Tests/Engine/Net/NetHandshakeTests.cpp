#include "Net/NetPairTest.h"

#include "Private/Net/NetPacketLink.h"
#include "Private/Net/StatelessConnectHandler.h"
#include "UObject/UObjectArray.h"

#include <cstdio>
#include <malloc.h>
#include <random>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLARK_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUILLARK_TEST_ASAN 1
#endif
#if defined(QUILLARK_TEST_ASAN)
#include <sanitizer/allocator_interface.h>
#endif

/*
 * What strangers on the network can do to a listen server: flood it, replay a real client's
 * datagrams from another address, forge datagrams outside a live connection's window, or take
 * the handshake and then never join. Everything runs on the in-process link, which hands the
 * server each datagram with its sender's address as a socket would.
 */
namespace
{
	constexpr uint32 FirstStrangerAddress = 1000;
	constexpr int32 StrangerCount = 64;

	// The heap in use, which is what grows when something is kept per stranger. Not the resident
	// size: the heap is offered for huge pages, so it grows in 2 MiB steps that say nothing of what
	// the flood kept; and under AddressSanitizer the quarantine keeps freed blocks (up to 256 MB).
	int64 MemoryInUse()
	{
#if defined(QUILLARK_TEST_ASAN)
		return static_cast<int64>(__sanitizer_get_current_allocated_bytes());
#else
		const struct mallinfo2 Info = mallinfo2();
		return static_cast<int64>(Info.uordblks + Info.hblkhd);
#endif
	}

	// The datagrams an attacker would try: our packet header with any sequence (which used to
	// take the slot), handshake packets of each kind with made-up cookies, and noise.
	TArray<uint8> MakeFloodDatagram(std::mt19937& Random, int32 Index)
	{
		TArray<uint8> Bytes;
		switch (Index % 4)
		{
		case 0:
			Bytes.SetNumZeroed(FNetPacketLink::HeaderSize);
			Bytes[0] = FNetPacketLink::PacketMagic;
			for (int32 Byte = 1; Byte < Bytes.Num(); ++Byte)
			{
				Bytes[Byte] = static_cast<uint8>(Random());
			}
			break;
		case 1:
			Bytes = FStatelessConnectHandler::MakeInitialPacket(UNetDriver::HandshakeVersion);
			break;
		case 2:
			Bytes.SetNumZeroed(FStatelessConnectHandler::PacketSize);
			Bytes[0] = FStatelessConnectHandler::HandshakeMagic;
			Bytes[1] = static_cast<uint8>(FStatelessConnectHandler::EPacketType::Response);
			for (int32 Byte = 10; Byte < Bytes.Num(); ++Byte)
			{
				Bytes[Byte] = static_cast<uint8>(Random());
			}
			break;
		default:
			Bytes.SetNum(1 + static_cast<int32>(Random() % 200));
			for (uint8& Byte : Bytes)
			{
				Byte = static_cast<uint8>(Random());
			}
			break;
		}
		return Bytes;
	}

	class FNetHandshakeTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.bJoinInSetUp = false;
		}

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			Server()->MaxClientConnections = 1;
		}

		UNetDriver* Server() const { return Link->GetServerDriver(); }

		int32 NumServerConnections() const
		{
			return Server()->ClientConnections.Num();
		}

		void Flood(std::mt19937& Random, int32 Count, int32& Sent)
		{
			for (int32 Index = 0; Index < Count; ++Index, ++Sent)
			{
				const TArray<uint8> Datagram = MakeFloodDatagram(Random, Sent);
				Link->InjectToServer(FirstStrangerAddress + Sent % StrangerCount, Datagram.GetData(), Datagram.Num());
			}
		}

		void Join()
		{
			ASSERT_TRUE(StepUntil([&] { return IsJoined(); }));
		}
	};
}

TEST_F(FNetHandshakeTest, AFloodFromManyAddressesTakesNoSlotAndNoMemoryWhileARealClientJoins)
{
	std::mt19937 Random(7);
	int32 Sent = 0;
	// Warm-up, so the allocator's first growth is not counted against the flood.
	Flood(Random, 256, Sent);
	Step(2);
	const int32 ObjectsBefore = FUObjectArray::Get().Num();
	const int64 MemoryBefore = MemoryInUse();
	Sent = 0;

	// Most of the flood arrives before the client's first datagram, the rest while it joins.
	Flood(Random, 3000, Sent);
	Step(1);
	int32 Frames = 1;
	while (!IsJoined() && Frames < 600)
	{
		Flood(Random, FMath::Min(100, 5000 - Sent), Sent);
		Step(1);
		++Frames;
		EXPECT_LE(NumServerConnections(), 1);
	}
	Flood(Random, 5000 - Sent, Sent);
	Step(2);
	const float JoinSeconds = Frames * DeltaSeconds;
	const int64 MemoryAfter = MemoryInUse();
	std::printf("Flood of %d datagrams from %d addresses: memory %lld -> %lld bytes; client joined after %.2f s\n", Sent, StrangerCount,
		static_cast<long long>(MemoryBefore), static_cast<long long>(MemoryAfter), JoinSeconds);

	ASSERT_TRUE(IsJoined());
	EXPECT_EQ(Sent, 5000);
	EXPECT_LE(JoinSeconds, 3.f);
	EXPECT_EQ(NumServerConnections(), 1);
	EXPECT_TRUE(Link->GetQueue(FInProcessNetLink::EDirection::ToServer).IsEmpty());
	// The one connection the real client got (with its controller, state and channels), nothing per stranger.
	EXPECT_LT(FUObjectArray::Get().Num() - ObjectsBefore, 40);
	EXPECT_LE(MemoryAfter, MemoryBefore + MemoryBefore / 10);
}

TEST_F(FNetHandshakeTest, AReplayedJoinFromAnotherAddressNeverMakesAConnection)
{
	TArray<TArray<uint8>> Captured;
	Link->DropFilter = [&Captured](FInProcessNetLink::EDirection Direction, const TArray<uint8>& Packet)
	{
		if (Direction == FInProcessNetLink::EDirection::ToServer)
		{
			Captured.Add(Packet);
		}
		return false;
	};
	Join();
	Step(10);
	Link->DropFilter = nullptr;
	ASSERT_FALSE(Captured.IsEmpty());

	// Replayed while the real client is connected, then again once it left and the slot is free.
	constexpr uint32 ReplayAddress = 77;
	for (int32 Round = 0; Round < 2; ++Round)
	{
		SCOPED_TRACE(Round == 0 ? "slot taken" : "slot free");
		if (Round == 1)
		{
			ServerSide()->Close();
			Step(2);
			ASSERT_EQ(NumServerConnections(), 0);
		}
		for (const TArray<uint8>& Datagram : Captured)
		{
			Link->InjectToServer(ReplayAddress, Datagram.GetData(), Datagram.Num());
			Step(1);
		}
		Step(5);
		EXPECT_EQ(Link->GetServerSideConnection(ReplayAddress), nullptr);
		EXPECT_EQ(NumServerConnections(), Round == 0 ? 1 : 0);
	}
}

TEST_F(FNetHandshakeTest, ForgedDatagramsNeverCloseALiveConnection)
{
	TArray<uint8> Latest;
	Link->DropFilter = [&Latest](FInProcessNetLink::EDirection Direction, const TArray<uint8>& Packet)
	{
		if (Direction == FInProcessNetLink::EDirection::ToServer && Packet[0] == FNetPacketLink::PacketMagic)
		{
			Latest = Packet;
		}
		return false;
	};
	Join();
	Step(5);
	Link->DropFilter = nullptr;
	ASSERT_FALSE(Latest.IsEmpty());

	// From the live client's own address: a sequence far ahead, an acknowledgement of packets
	// the server never sent, an old packet again, datagrams without a header of ours, and one in
	// the window whose messages do not read.
	const TFunction<void(TArray<uint8>&)> Forgeries[] = {
		[](TArray<uint8>& P) { P[4] = static_cast<uint8>(P[4] + 0x40); },
		[](TArray<uint8>& P) { P[8] = static_cast<uint8>(P[8] + 0x40); },
		[](TArray<uint8>&) {},
		[](TArray<uint8>& P) { P.SetNum(1); },
		[](TArray<uint8>& P) { P[0] = static_cast<uint8>(P[0] ^ 0xFF); },
		[](TArray<uint8>& P) { P[1] = P[2] = P[3] = P[4] = 0; },
		[](TArray<uint8>& P) { P[2] = static_cast<uint8>(P[2] + 1); P.Add(0x63); },
	};
	for (const TFunction<void(TArray<uint8>&)>& Forge : Forgeries)
	{
		TArray<uint8> Forged = Latest;
		Forge(Forged);
		Link->InjectToServer(FInProcessNetLink::FirstClientAddress, Forged.GetData(), Forged.Num());
		Step(2);
		ASSERT_NE(ServerSide(), nullptr);
		EXPECT_FALSE(ServerSide()->IsClosed());
	}
	// The connection still carries traffic both ways.
	const int32 Before = ServerSide()->InPackets + static_cast<int32>(ServerSide()->InTotalPackets);
	Step(30);
	EXPECT_GT(ServerSide()->InPackets + static_cast<int32>(ServerSide()->InTotalPackets), Before);
	EXPECT_TRUE(IsJoined());
}

TEST_F(FNetHandshakeTest, AHandshakeThatNeverJoinsLosesItsSlotWithinSeconds)
{
	// The client passes the handshake and is welcomed, then sits on the slot without joining.
	Link->GetClientDriver()->OnWelcome = [](const FString&) {};
	ASSERT_TRUE(StepUntil([&] { return ServerSide() != nullptr && ServerSide()->bHelloReceived; }));
	EXPECT_LE(Server()->InitialConnectTimeout, 10.f);
	AdvanceTime(Server()->InitialConnectTimeout + 1.f);
	EXPECT_EQ(NumServerConnections(), 0);

	// The slot is free again: another client gets it.
	constexpr uint32 NextAddress = 2;
	UNetDriver* Next = Link->AddClient(nullptr, NextAddress);
	ASSERT_NE(Next, nullptr);
	for (int32 Frame = 0; Frame < 60 && !Next->HasClientHandshakeCompleted(); ++Frame)
	{
		Next->TickNet(DeltaSeconds);
		Step();
	}
	EXPECT_NE(Link->GetServerSideConnection(NextAddress), nullptr);
	EXPECT_TRUE(Next->HasClientHandshakeCompleted());
	Next->Shutdown();
}
