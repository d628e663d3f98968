/*
 * Runs two packet links against each other with no socket and no real clock: flushed packets
 * gather in arrays that serve as the wire, and time is a number handed to each call. Tests drop,
 * reorder or alter those arrays between a flush and the delivery. They check that reliable
 * messages arrive once and in order, that lost or late unreliable ones are not handed over but are
 * reported to the sender, that unacceptable datagrams leave a link's state untouched, and that
 * limits on size and backlog hold.
 */
#include "CoreMinimal.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"

#include <gtest/gtest.h>

namespace
{
	// Two packet links with a wire between them that a test can reorder or thin out.
	struct FLinkPair
	{
		FNetPacketLink A;
		FNetPacketLink B;
		TArray<TArray<uint8>> AToB;
		TArray<TArray<uint8>> BToA;
		double Now = 0.0;

		// Appends to the wire, so several flushes before one delivery leave several packets there
		// for a test to rearrange.
		void Flush()
		{
			A.Flush(Now, [this](const TArray<uint8>& Packet) { AToB.Add(Packet); });
			B.Flush(Now, [this](const TArray<uint8>& Packet) { BToA.Add(Packet); });
		}

		// Packets arrive in array order, and both directions are emptied afterwards. A dropped
		// packet is fine here, since tests deliver late ones on purpose; only a malformed result
		// fails.
		void Deliver(TArray<FNetMessage>& AtB, TArray<FNetMessage>& AtA)
		{
			for (const TArray<uint8>& Packet : AToB)
			{
				EXPECT_NE(B.Receive(Packet.GetData(), Packet.Num(), Now, AtB), ENetPacketResult::Malformed);
			}
			for (const TArray<uint8>& Packet : BToA)
			{
				EXPECT_NE(A.Receive(Packet.GetData(), Packet.Num(), Now, AtA), ENetPacketResult::Malformed);
			}
			AToB.Reset();
			BToA.Reset();
		}

		// Each frame is 50 ms and flushes before it delivers. What a link receives in one frame
		// can therefore be acknowledged in the next at the earliest, so a full round trip takes
		// two frames.
		void Run(int32 Frames, TArray<FNetMessage>& AtB, TArray<FNetMessage>& AtA)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				Now += 0.05;
				Flush();
				Deliver(AtB, AtA);
			}
		}
	};

	TArray<uint8> Body(uint8 Value)
	{
		return TArray<uint8>{Value};
	}

	// The first byte of each message with the asked reliability, in arrival order. Empty bodies
	// are skipped because they have no first byte to read.
	TArray<uint8> Bodies(const TArray<FNetMessage>& Messages, bool bReliable)
	{
		TArray<uint8> Result;
		for (const FNetMessage& Message : Messages)
		{
			if (Message.bReliable == bReliable && !Message.Body.IsEmpty())
			{
				Result.Add(Message.Body[0]);
			}
		}
		return Result;
	}
}

TEST(NetPacketLink, ReliableMessagesArriveOnceAndInOrderDespiteReorderingAndLoss)
{
	FLinkPair Pair;
	TArray<FNetMessage> AtB;
	TArray<FNetMessage> AtA;
	for (uint8 Value = 1; Value <= 6; ++Value)
	{
		Pair.A.QueueReliable(ENetMessageKind::Rpc, Body(Value));
		Pair.Now += 0.05;
		Pair.Flush();
	}
	// Newest first, and the second packet lost on the way.
	TArray<TArray<uint8>> Wire = MoveTemp(Pair.AToB);
	// A moved-from array is reset before reuse, so the reordered packets go into one known to be
	// empty.
	Pair.AToB.Reset();
	Wire.RemoveAt(1);
	for (int32 Index = Wire.Num() - 1; Index >= 0; --Index)
	{
		Pair.AToB.Add(Wire[Index]);
	}
	Pair.Deliver(AtB, AtA);
	// One second of frames, in which the lost message has to be sent again and the
	// acknowledgements have to return to A.
	Pair.Run(20, AtB, AtA);
	EXPECT_EQ(Bodies(AtB, true), (TArray<uint8>{1, 2, 3, 4, 5, 6}));
	EXPECT_FALSE(Pair.A.HasPendingReliables());
}

TEST(NetPacketLink, LostPacketsReportTheirPropertiesAndCountAsLoss)
{
	FLinkPair Pair;
	TArray<FNetPropertyNote> Lost;
	// The callback hands back the note queued with a lost message, which tells the sender which
	// properties did not arrive.
	Pair.A.OnPropertiesLost = [&Lost](const FNetPropertyNote& Note) { Lost.Add(Note); };
	TArray<FNetMessage> AtB;
	TArray<FNetMessage> AtA;

	FNetPropertyNote Note;
	Note.NetId = 4;
	Note.Entries.Add(FNetPropertyNoteEntry{0, 2});
	Pair.A.QueueUnreliable(ENetMessageKind::ActorUpdate, Body(9), MoveTemp(Note));
	Pair.Now += 0.05;
	Pair.Flush();
	// Clearing the wire is the loss: the packet counts as sent by A but never reaches B.
	Pair.AToB.Reset();
	// The later packet is what reveals the gap to B, whose acknowledgement then tells A. It
	// carries no note, so exactly one note may come back.
	Pair.A.QueueUnreliable(ENetMessageKind::ActorUpdate, Body(10));
	Pair.Run(3, AtB, AtA);

	EXPECT_EQ(Bodies(AtB, false), (TArray<uint8>{10}));
	ASSERT_EQ(Lost.Num(), 1);
	EXPECT_EQ(Lost[0].NetId, 4u);
	EXPECT_EQ(Pair.B.Counters.InPacketsLost, 1);
	EXPECT_EQ(Pair.A.Counters.OutPacketsLost, 1);
}

TEST(NetPacketLink, LatePacketsAreIgnored)
{
	FLinkPair Pair;
	TArray<FNetMessage> AtB;
	TArray<FNetMessage> AtA;
	Pair.A.QueueUnreliable(ENetMessageKind::Rpc, Body(1));
	Pair.Flush();
	Pair.A.QueueUnreliable(ENetMessageKind::Rpc, Body(2));
	Pair.Now += 0.05;
	Pair.Flush();
	// The packet with body 2 now comes first. Body 1 follows with an older sequence and must not
	// be handed over after it.
	Swap(Pair.AToB[0], Pair.AToB[1]);
	Pair.Deliver(AtB, AtA);
	EXPECT_EQ(Bodies(AtB, false), (TArray<uint8>{2}));
}

// A datagram that does not read as a packet of ours is what anyone can send: dropped, and the
// link takes the real packet afterwards. A packet that reads but breaks the reliable stream is
// refused (the connection closes).
TEST(NetPacketLink, UnreadableDatagramsAreDroppedAndABrokenReliableStreamRefused)
{
	FLinkPair Pair;
	Pair.A.QueueReliable(ENetMessageKind::Rpc, Body(1));
	Pair.Flush();
	// A copy of a valid packet, from which every case starts; the cases change single bytes at
	// fixed offsets, so a change of the packet layout has to be followed here.
	const TArray<uint8> Good = Pair.AToB[0];

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Corrupt;
		ENetPacketResult Expected;
	};
	const FCase Cases[] = {
		{TEXT("empty"), [](TArray<uint8>& P) { P.Reset(); }, ENetPacketResult::Dropped},
		{TEXT("shorter than a header"), [](TArray<uint8>& P) { P.SetNum(5); }, ENetPacketResult::Dropped},
		{TEXT("longer than any packet"), [](TArray<uint8>& P) { P.SetNumZeroed(FNetPacketLink::MaxPacketSize + 1); }, ENetPacketResult::Dropped},
		{TEXT("wrong magic"), [](TArray<uint8>& P) { P[0] = 0x11; }, ENetPacketResult::Dropped},
		{TEXT("sequence zero"), [](TArray<uint8>& P) { P[1] = P[2] = P[3] = P[4] = 0; }, ENetPacketResult::Dropped},
		{TEXT("message kind unknown"), [](TArray<uint8>& P) { P[13] = 0x80 | 99; }, ENetPacketResult::Dropped},
		{TEXT("message longer than the packet"), [](TArray<uint8>& P) { P[18] = 0x7f; }, ENetPacketResult::Dropped},
		{TEXT("truncated message"), [](TArray<uint8>& P) { P.SetNum(P.Num() - 1); }, ENetPacketResult::Dropped},
		{TEXT("reliable sequence far ahead"), [](TArray<uint8>& P) { P[17] = 0x40; }, ENetPacketResult::Malformed},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A new link for each case, so that no case inherits sequence state from the one before.
		FNetPacketLink Fresh;
		TArray<uint8> Packet = Good;
		Case.Corrupt(Packet);
		TArray<FNetMessage> Out;
		EXPECT_EQ(Fresh.Receive(Packet.GetData(), Packet.Num(), 0.0, Out), Case.Expected);
		EXPECT_TRUE(Out.IsEmpty());
		if (Case.Expected == ENetPacketResult::Dropped)
		{
			// The untouched packet mostly shares its sequence with the corrupted one. Had the link
			// noted that sequence before dropping the packet, it would now refuse this one as
			// already received.
			EXPECT_EQ(Fresh.Receive(Good.GetData(), Good.Num(), 0.0, Out), ENetPacketResult::Accepted);
			EXPECT_EQ(Out.Num(), 1);
		}
	}
}

// Anyone can send a datagram with a sequence outside the window: it is ignored, and the link
// goes on with the real peer as if it never came.
TEST(NetPacketLink, PacketsOutsideTheReceiveWindowAreDroppedWithoutHarm)
{
	FLinkPair Pair;
	TArray<FNetMessage> AtB;
	TArray<FNetMessage> AtA;
	Pair.A.QueueReliable(ENetMessageKind::Rpc, Body(1));
	Pair.Run(2, AtB, AtA);
	Pair.A.QueueReliable(ENetMessageKind::Rpc, Body(2));
	Pair.Flush();
	// Kept aside as the next packet B expects, and taken off the wire so B has not seen it yet.
	const TArray<uint8> Next = Pair.AToB[0];
	Pair.AToB.Reset();
	Pair.BToA.Reset();

	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<uint8>&)> Forge;
	};
	// The sequence lies in bytes 1 to 4, lowest first: writing 1, 0, 0, 0 gives sequence 1, which
	// B already has, while 0x7f in byte 4 puts it more than two billion ahead.
	const FCase Cases[] = {
		{TEXT("sequence far ahead"), [](TArray<uint8>& P) { P[4] = 0x7f; }},
		{TEXT("sequence already received"), [](TArray<uint8>& P) { P[1] = 1; P[2] = P[3] = P[4] = 0; }},
		{TEXT("acknowledges packets never sent"), [](TArray<uint8>& P) { P[8] = 0x7f; }},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<uint8> Forged = Next;
		Case.Forge(Forged);
		TArray<FNetMessage> Out;
		// All forgeries go to the same B, unlike the fresh links above, so any harm they did would
		// add up and show in the real packet's result.
		EXPECT_EQ(Pair.B.Receive(Forged.GetData(), Forged.Num(), Pair.Now, Out), ENetPacketResult::Dropped);
		EXPECT_TRUE(Out.IsEmpty());
	}
	TArray<FNetMessage> Out;
	EXPECT_EQ(Pair.B.Receive(Next.GetData(), Next.Num(), Pair.Now, Out), ENetPacketResult::Accepted);
	EXPECT_EQ(Bodies(Out, true), (TArray<uint8>{2}));
	// Had the far-ahead sequence been taken, the gap before it would have been counted as lost
	// packets.
	EXPECT_EQ(Pair.B.Counters.InPacketsLost, 0);
}

TEST(NetPacketLink, OversizedMessagesAndBacklogOverflowAreRefused)
{
	FNetPacketLink Link;
	TArray<uint8> Huge;
	Huge.SetNum(FNetPacketLink::MaxMessageSize + 1);
	// A sequence of 0 means the message was not queued. Too large a message is refused on its own
	// and leaves the link usable.
	EXPECT_EQ(Link.QueueReliable(ENetMessageKind::Rpc, MoveTemp(Huge)), 0u);
	EXPECT_FALSE(Link.HasFailed());
	// Nothing is flushed or acknowledged here, so the backlog fills exactly to its limit. The next
	// message is refused and, unlike an oversized one, fails the whole link.
	for (int32 Index = 0; Index < FNetPacketLink::MaxReliableBacklog; ++Index)
	{
		Link.QueueReliable(ENetMessageKind::Rpc, Body(1));
	}
	EXPECT_EQ(Link.QueueReliable(ENetMessageKind::Rpc, Body(1)), 0u);
	EXPECT_TRUE(Link.HasFailed());
}

TEST(NetPacketLink, AcknowledgementsFlowWithoutEndlessEmptyPackets)
{
	FLinkPair Pair;
	TArray<FNetMessage> AtB;
	TArray<FNetMessage> AtA;
	Pair.A.QueueReliable(ENetMessageKind::Rpc, Body(1));
	Pair.Run(2, AtB, AtA);
	const int32 Sent = Pair.A.Counters.OutPackets + Pair.B.Counters.OutPackets;
	// Quiet links only send keep-alives.
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		// Three steps of 10 ms are too short for a keep-alive to fall due. An unchanged packet
		// count also shows that an acknowledgement is not itself acknowledged, which would keep
		// both links sending forever.
		Pair.Now += 0.01;
		Pair.Flush();
		Pair.Deliver(AtB, AtA);
	}
	EXPECT_EQ(Pair.A.Counters.OutPackets + Pair.B.Counters.OutPackets, Sent);
	EXPECT_FALSE(Pair.A.HasPendingReliables());
}

// The sender learns each packet's fate from the peer's acknowledgements: one dropped as late
// (a later one came first) is lost like one that never came, and nothing is decided before the
// peer has told.
TEST(NetPacketLink, ASentPacketsFateIsWhatThePeersAcknowledgementsTell)
{
	FLinkPair Pair;
	TArray<FNetMessage> AtB;
	TArray<FNetMessage> AtA;
	const uint32 First = Pair.A.GetNextOutSeq();
	for (uint8 Value = 1; Value <= 4; ++Value)
	{
		Pair.A.QueueUnreliable(ENetMessageKind::Rpc, Body(Value));
		Pair.Now += 0.05;
		// Only A flushes, so B has told nothing yet and the first packet must still read as in
		// flight.
		Pair.A.Flush(Pair.Now, [&Pair](const TArray<uint8>& Packet) { Pair.AToB.Add(Packet); });
	}
	ASSERT_EQ(Pair.AToB.Num(), 4);
	EXPECT_EQ(Pair.A.GetNextOutSeq(), First + 4);
	EXPECT_EQ(Pair.A.GetSentPacketFate(First), ENetPacketFate::InFlight);
	// First + 4 is the sequence the next packet will get, and 0 is one no packet carries, so both
	// read as unsent.
	EXPECT_EQ(Pair.A.GetSentPacketFate(First + 4), ENetPacketFate::Unsent);
	EXPECT_EQ(Pair.A.GetSentPacketFate(0), ENetPacketFate::Unsent);

	// The second never comes; the fourth overtakes the third.
	TArray<TArray<uint8>> Wire = MoveTemp(Pair.AToB);
	// Arrival order is first, fourth, third. The third comes after a later one and is dropped, so
	// the sender must see it as lost, just like the second.
	Pair.AToB = {Wire[0], Wire[3], Wire[2]};
	Pair.Run(2, AtB, AtA);
	const struct
	{
		uint32 Offset;
		ENetPacketFate Fate;
	} Cases[] = {
		{0, ENetPacketFate::Delivered},
		{1, ENetPacketFate::Lost},
		{2, ENetPacketFate::Lost},
		{3, ENetPacketFate::Delivered},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(Pair.A.GetSentPacketFate(First + Case.Offset), Case.Fate) << "packet " << Case.Offset;
	}

	// Long after, the fate of an old packet is no longer kept, and is not guessed.
	for (uint32 Sent = 0; Sent < FNetPacketLink::FateHistory; ++Sent)
	{
		Pair.A.QueueUnreliable(ENetMessageKind::Rpc, Body(5));
		Pair.Run(1, AtB, AtA);
	}
	EXPECT_EQ(Pair.A.GetSentPacketFate(First), ENetPacketFate::Forgotten);
	// The newest packet, at minus 1, was received in the last frame and its acknowledgement has
	// not been sent yet. The one before it, at minus 2, is the latest whose fate A can know.
	EXPECT_EQ(Pair.A.GetSentPacketFate(Pair.A.GetNextOutSeq() - 2), ENetPacketFate::Delivered);
}
