/*
 * Checks FIpReceiveQueue from both ends: Push accepts or refuses a datagram by its source and
 * content, and Drain returns live and stranger datagrams in separate lists. One test pushes single
 * datagrams, one pushes from a second thread while the test thread drains, and one fills the live
 * side to its bound. Each calls SetLiveAddresses before the first Push, because that list decides
 * which source counts as live.
 */
#include "Private/Net/IpReceiveQueue.h"
#include "Private/Net/StatelessConnectHandler.h"

#include <gtest/gtest.h>

#include <thread>

/*
 * The queue between a listen server's receive thread and its frame: under a flood of strangers
 * the live connection's datagrams must all come through, and the strangers cost a bounded queue.
 */
namespace
{
	const FNetAddress Live{0x7f000001, 7000};
	const TArray<FNetAddress> LiveOnly = {Live};

	TArray<uint8> Junk(int32 Size) { TArray<uint8> Bytes; Bytes.Init(0x5a, Size); return Bytes; }

	struct FStrangerCase
	{
		const TCHAR* What;
		TArray<uint8> Datagram;
		bool bKept;
	};
}

TEST(IpReceiveQueueTests, AStrangerIsKeptOnlyForAHandshakeAndALiveSourceAlways)
{
	const TArray<uint8> Handshake = FStatelessConnectHandler::MakeInitialPacket(1);
	const FStrangerCase Cases[] = {
		{TEXT("a handshake opening"), Handshake, true},
		{TEXT("junk of a handshake's size"), Junk(Handshake.Num()), false},
		{TEXT("a data packet"), Junk(200), false},
		{TEXT("one byte"), Junk(1), false},
	};
	for (const FStrangerCase& Case : Cases)
	{
		// A new queue for each case starts the dropped count afresh, so the check below sees only
		// this case's refusal.
		FIpReceiveQueue Queue;
		Queue.SetLiveAddresses(LiveOnly);
		EXPECT_EQ(Queue.Push(FNetAddress{0x7f000001, 9000}, Case.Datagram.GetData(), Case.Datagram.Num()), Case.bKept) << Case.What;
		// The same bytes now come from the live address, so only the source can explain a
		// different answer.
		EXPECT_TRUE(Queue.Push(Live, Case.Datagram.GetData(), Case.Datagram.Num())) << "the live source's " << Case.What;
		TArray<FIpReceiveQueue::FDatagram> LiveOut;
		TArray<FIpReceiveQueue::FDatagram> Strangers;
		Queue.Drain(LiveOut, Strangers);
		ASSERT_EQ(LiveOut.Num(), 1) << Case.What;
		EXPECT_EQ(LiveOut[0].Data, Case.Datagram);
		EXPECT_EQ(LiveOut[0].From, Live);
		EXPECT_EQ(Strangers.Num(), Case.bKept ? 1 : 0) << Case.What;
		EXPECT_EQ(Queue.GetDroppedCount(), Case.bKept ? 0 : 1) << Case.What;
	}
}

// A flood pushed from another thread while the frame drains: every live datagram arrives, in
// order, and never more strangers a drain than the bound.
TEST(IpReceiveQueueTests, AFloodOfHandshakesLosesNoLiveDatagram)
{
	FIpReceiveQueue Queue;
	Queue.SetLiveAddresses(LiveOnly);
	const TArray<uint8> Handshake = FStatelessConnectHandler::MakeInitialPacket(1);
	constexpr int32 LiveCount = 2000;
	std::thread Receiver([&] {
		for (int32 Index = 0; Index < LiveCount; ++Index)
		{
			for (int32 Stranger = 0; Stranger < 20; ++Stranger)
			{
				// The result is ignored because strangers may be refused once their side is full.
				// Twenty go in ahead of each live datagram, 40,000 in all.
				Queue.Push(FNetAddress{0x7f000002, static_cast<uint16>(1000 + Stranger)}, Handshake.GetData(), Handshake.Num());
			}
			// The index travels high byte first: 1999 becomes 7 and 207, and the reader gets back
			// 7 * 256 + 207 = 1999.
			const uint8 Sequence[2] = {static_cast<uint8>(Index >> 8), static_cast<uint8>(Index)};
			// Bounded by the live queue's size only: the frame below drains often enough.
			while (!Queue.Push(Live, Sequence, 2))
			{
				std::this_thread::yield();
			}
		}
	});
	int32 Next = 0;
	int32 MostStrangers = 0;
	// The cap on drains ends the loop even if the last live datagrams never arrive; the count
	// check after the join then fails.
	for (int32 Drains = 0; Next < LiveCount && Drains < 10'000'000; ++Drains)
	{
		TArray<FIpReceiveQueue::FDatagram> LiveOut;
		TArray<FIpReceiveQueue::FDatagram> Strangers;
		Queue.Drain(LiveOut, Strangers);
		MostStrangers = FMath::Max(MostStrangers, Strangers.Num());
		for (const FIpReceiveQueue::FDatagram& Datagram : LiveOut)
		{
			ASSERT_EQ(Datagram.Data.Num(), 2);
			ASSERT_EQ((Datagram.Data[0] << 8) | Datagram.Data[1], Next) << "live datagrams come whole and in order";
			++Next;
		}
	}
	// The thread uses the queue and the handshake bytes by reference, so it must finish before
	// they go out of scope.
	Receiver.join();
	EXPECT_EQ(Next, LiveCount);
	EXPECT_LE(MostStrangers, FIpReceiveQueue::MaxStrangerDatagrams);
}

TEST(IpReceiveQueueTests, ALiveSourceBeyondItsBoundLosesTheRestAndAnAddressNoLongerLiveIsAStranger)
{
	FIpReceiveQueue Queue;
	Queue.SetLiveAddresses(LiveOnly);
	const uint8 Byte = 1;
	for (int32 Index = 0; Index < FIpReceiveQueue::MaxLiveDatagrams; ++Index)
	{
		ASSERT_TRUE(Queue.Push(Live, &Byte, 1));
	}
	EXPECT_FALSE(Queue.Push(Live, &Byte, 1));
	TArray<FIpReceiveQueue::FDatagram> LiveOut;
	TArray<FIpReceiveQueue::FDatagram> Strangers;
	// Draining also makes room again, so the refusal below comes from the changed address list and
	// not from a full queue.
	Queue.Drain(LiveOut, Strangers);
	EXPECT_EQ(LiveOut.Num(), FIpReceiveQueue::MaxLiveDatagrams);

	Queue.SetLiveAddresses(TArray<FNetAddress>());
	EXPECT_FALSE(Queue.Push(Live, &Byte, 1)) << "a closed connection's address sends junk like any stranger";
}
