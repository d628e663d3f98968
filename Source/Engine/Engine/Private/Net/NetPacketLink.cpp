/*
 * Carries messages over datagrams that may be lost, repeated or reordered. Flush packs the queued
 * messages and due resends into numbered packets and remembers each in InFlight; Receive checks a
 * packet whole, settles the peer's acknowledgement and hands over the messages that are ready. An
 * acknowledgement decides the fate of the sent packets up to its sequence: delivered ones free
 * their reliable messages, lost ones mark them for resending and report their property notes.
 */
#include "Private/Net/NetPacketLink.h"

#include "Private/Net/NetPacketArchive.h"

#include <algorithm>

void FNetPacketCounters::Add(const FNetPacketCounters& Other)
{
	InPackets += Other.InPackets;
	OutPackets += Other.OutPackets;
	InPacketsLost += Other.InPacketsLost;
	OutPacketsLost += Other.OutPacketsLost;
	InBytes += Other.InBytes;
	OutBytes += Other.OutBytes;
}

// Fills packets up to the size limit and sends each one as it is full.
class FNetPacketLink::FPacketBuilder
{
public:
	FPacketBuilder(FNetPacketLink& InLink, double InNow, TFunctionRef<void(const TArray<uint8>&)> InSend)
		: Link(InLink), Now(InNow), Send(InSend)
	{
	}

	void AddReliable(FOutReliable& Item)
	{
		// MakeRoom may send the current packet and open another, so it must run before anything is
		// written or recorded for this message.
		MakeRoom(Item.Body.Num());
		Writer.WriteByte(Item.Kind | 0x80);
		Writer.WriteUInt32(Item.Seq);
		WriteBody(Item.Body);
		Record.ReliableSeqs.Add(Item.Seq);
		Item.bNeedsSend = false;
		Item.LastSentTime = Now;
	}

	void AddUnreliable(FOutUnreliable&& Item)
	{
		MakeRoom(Item.Body.Num());
		Writer.WriteByte(Item.Kind);
		WriteBody(Item.Body);
		// Empty notes are left out because IsAwaitingAcknowledgement counts a packet with notes as
		// undecided work.
		if (!Item.Note.Entries.IsEmpty())
		{
			Record.Notes.Add(MoveTemp(Item.Note));
		}
	}

	// Sends the packet being built; with bEvenIfEmpty an empty one too (acks, keep-alive).
	void Finish(bool bEvenIfEmpty = false)
	{
		if (!bOpen && bEvenIfEmpty)
		{
			Begin();
		}
		if (!bOpen || (MessageCount == 0 && !bEvenIfEmpty))
		{
			return;
		}
		Send(Writer.Bytes);
		Link.Counters.OutPackets++;
		Link.Counters.OutBytes += Writer.Bytes.Num();
		Link.LastSendTime = Now;
		// The header of this packet carried the newest sequences received, so whatever it holds,
		// it has paid the acknowledgement.
		Link.bAckOwed = false;
		Link.InFlight.Add(MoveTemp(Record));
		Record = FSentPacket();
		Writer.Bytes.Reset();
		bOpen = false;
		MessageCount = 0;
		++PacketsSent;
	}

	int32 PacketsSent = 0;

private:
	void Begin()
	{
		Record.Seq = Link.NextOutSeq++;
		Record.SentTime = Now;
		Writer.WriteByte(PacketMagic);
		Writer.WriteUInt32(Record.Seq);
		Writer.WriteUInt32(Link.NewestInSeq);
		Writer.WriteUInt32(Link.InSeqHistory);
		bOpen = true;
	}

	void MakeRoom(int32 BodySize)
	{
		// Ten bytes cover the framing: one for the kind, four for the reliable sequence, up to
		// five for the packed length. A body of MaxMessageSize (63977) with them and the 13-byte
		// header makes exactly 64000, so it fits a fresh packet.
		if (bOpen && Writer.Bytes.Num() + 10 + BodySize > MaxPacketSize)
		{
			Finish();
		}
		if (!bOpen)
		{
			Begin();
		}
		// Counted last, because Finish above sets the count back to zero.
		++MessageCount;
	}

	void WriteBody(const TArray<uint8>& Body)
	{
		Writer.WritePacked(static_cast<uint32>(Body.Num()));
		Writer.WriteBytes(Body.GetData(), Body.Num());
	}

	FNetPacketLink& Link;
	double Now;
	TFunctionRef<void(const TArray<uint8>&)> Send;
	FNetPacketWriter Writer;
	FSentPacket Record;
	bool bOpen = false;
	int32 MessageCount = 0;
};

uint32 FNetPacketLink::QueueReliable(uint8 Kind, TArray<uint8>&& Body)
{
	// An oversized message is refused without harming the link, while a full backlog below fails
	// it for good. Zero can mean refusal because sequences start at 1.
	if (Body.Num() > MaxMessageSize || bFailed)
	{
		return 0;
	}
	if (OutReliables.Num() >= MaxReliableBacklog)
	{
		bFailed = true;
		return 0;
	}
	FOutReliable& Item = OutReliables.AddDefaulted_GetRef();
	Item.Seq = NextOutReliable++;
	Item.Kind = Kind;
	Item.Body = MoveTemp(Body);
	return Item.Seq;
}

bool FNetPacketLink::QueueUnreliable(uint8 Kind, TArray<uint8>&& Body, FNetPropertyNote&& Note)
{
	if (Body.Num() > MaxMessageSize || bFailed)
	{
		return false;
	}
	FOutUnreliable& Item = OutUnreliables.AddDefaulted_GetRef();
	Item.Kind = Kind;
	Item.Body = MoveTemp(Body);
	Item.Note = MoveTemp(Note);
	return true;
}

FNetPacketLink::FOutReliable* FNetPacketLink::FindOutReliable(uint32 Seq)
{
	// Sequences are appended in rising order and removals keep that order, so a binary search
	// works. An empty list ends with Found equal to Last.
	FOutReliable* First = OutReliables.GetData();
	FOutReliable* Last = First + OutReliables.Num();
	FOutReliable* Found = std::lower_bound(First, Last, Seq, [](const FOutReliable& Item, uint32 Value) { return Item.Seq < Value; });
	return Found != Last && Found->Seq == Seq ? Found : nullptr;
}

bool FNetPacketLink::IsReliableDelivered(uint32 ReliableSeq) const
{
	// A sequence that was handed out but is no longer queued has been acknowledged, as only
	// PacketDelivered removes one.
	return ReliableSeq != 0 && ReliableSeq < NextOutReliable && !const_cast<FNetPacketLink*>(this)->FindOutReliable(ReliableSeq);
}

bool FNetPacketLink::IsAwaitingAcknowledgement() const
{
	if (!OutReliables.IsEmpty() || !OutUnreliables.IsEmpty())
	{
		return true;
	}
	// Reliable messages in flight are still in OutReliables, so only the notes of sent packets
	// remain to be checked.
	for (const FSentPacket& Packet : InFlight)
	{
		if (!Packet.Notes.IsEmpty())
		{
			return true;
		}
	}
	return false;
}

ENetPacketFate FNetPacketLink::GetSentPacketFate(uint32 Seq) const
{
	if (Seq == 0 || Seq >= NextOutSeq)
	{
		return ENetPacketFate::Unsent;
	}
	// Sent packets leave InFlight in sequence order once an acknowledgement decides them.
	if (!InFlight.IsEmpty() && Seq >= InFlight[0].Seq)
	{
		return ENetPacketFate::InFlight;
	}
	// With NextOutSeq at 2000, sequence 976 is still answered (2000 - 976 = 1024) and 975 is
	// forgotten, its slot being shared with 1999.
	if (NextOutSeq - Seq > FateHistory)
	{
		return ENetPacketFate::Forgotten;
	}
	const uint32 Slot = Seq % FateHistory;
	return (DeliveredBits[Slot / 64] >> (Slot % 64)) & 1u ? ENetPacketFate::Delivered : ENetPacketFate::Lost;
}

void FNetPacketLink::RecordFate(uint32 Seq, bool bDelivered)
{
	const uint32 Slot = Seq % FateHistory;
	const uint64 Bit = uint64(1) << (Slot % 64);
	// A loss must clear the bit, since the slot may still hold the arrival of the packet 1024
	// sequences earlier.
	DeliveredBits[Slot / 64] = bDelivered ? DeliveredBits[Slot / 64] | Bit : DeliveredBits[Slot / 64] & ~Bit;
}

double FNetPacketLink::ResendDelay() const
{
	// A round trip of 0.1 s gives 0.25 s; one of 0.05 s would give 0.125 s and is raised to the
	// 0.2 s minimum.
	return std::max(MinResendDelay, 2.5 * AverageRoundTrip);
}

void FNetPacketLink::Flush(double Now, TFunctionRef<void(const TArray<uint8>&)> Send)
{
	FPacketBuilder Builder(*this, Now, Send);
	const double Delay = ResendDelay();
	for (FOutReliable& Item : OutReliables)
	{
		// A known loss is resent at once; without news of its packet, a message waits for the
		// delay.
		if (Item.bNeedsSend || Now - Item.LastSentTime >= Delay)
		{
			Builder.AddReliable(Item);
		}
	}
	for (FOutUnreliable& Item : OutUnreliables)
	{
		Builder.AddUnreliable(MoveTemp(Item));
	}
	OutUnreliables.Reset();
	Builder.Finish();
	// An empty packet goes out only when nothing else did, as any packet carries the
	// acknowledgement and keeps the link alive. A negative LastSendTime means nothing was ever
	// sent.
	if (Builder.PacketsSent == 0 && (bAckOwed || LastSendTime < 0.0 || Now - LastSendTime >= KeepAliveInterval))
	{
		Builder.Finish(true);
	}
}

ENetPacketResult FNetPacketLink::Receive(const uint8* Data, int32 Count, double Now, TArray<FNetMessage>& OutMessages)
{
	// Not a packet of ours at all: anyone can send such a datagram, so it costs only itself.
	if (Data == nullptr || Count < HeaderSize || Count > MaxPacketSize)
	{
		return ENetPacketResult::Dropped;
	}
	FNetPacketReader Reader(Data, Count);
	const uint8 Magic = Reader.ReadByte();
	const uint32 Seq = Reader.ReadUInt32();
	const uint32 AckSeq = Reader.ReadUInt32();
	const uint32 AckBits = Reader.ReadUInt32();
	// Late or repeated (the peer already counts it as lost), too far ahead, or acknowledging what
	// was never sent.
	if (Magic != PacketMagic || Seq == 0 || Seq <= NewestInSeq || Seq - NewestInSeq > MaxSequenceJump || AckSeq >= NextOutSeq)
	{
		return ENetPacketResult::Dropped;
	}
	// Nothing was taken from a packet that does not read, so dropping it costs the real peer no
	// more than a lost packet, and a stranger who hit the window still cannot close the connection.
	TArray<FNetMessage> Parsed;
	if (!ReadMessages(Reader, Parsed))
	{
		return ENetPacketResult::Dropped;
	}
	ProcessAck(AckSeq, AckBits, Now);
	AcceptSequence(Seq);
	Counters.InPackets++;
	Counters.InBytes += Count;
	LastReceiveTime = Now;
	// A packet without messages is not answered, or two idle peers would keep acknowledging each
	// other's empty packets at every flush.
	bAckOwed |= !Parsed.IsEmpty();
	for (FNetMessage& Message : Parsed)
	{
		if (!Message.bReliable)
		{
			OutMessages.Add(MoveTemp(Message));
		}
		else if (!AcceptReliable(Message.ReliableSeq, MoveTemp(Message), OutMessages))
		{
			// Messages handed over before this one stay in OutMessages.
			return ENetPacketResult::Malformed;
		}
	}
	return ENetPacketResult::Accepted;
}

bool FNetPacketLink::ReadMessages(FNetPacketReader& Reader, TArray<FNetMessage>& OutMessages)
{
	while (Reader.GetBytesLeft() > 0)
	{
		const uint8 KindByte = Reader.ReadByte();
		FNetMessage& Message = OutMessages.AddDefaulted_GetRef();
		Message.Kind = KindByte & 0x7f;
		Message.bReliable = (KindByte & 0x80) != 0;
		if (Message.bReliable)
		{
			Message.ReliableSeq = Reader.ReadUInt32();
		}
		const uint32 Length = Reader.ReadPacked();
		// The length is checked before the body is copied, so a false one cannot cause a large
		// allocation or a read past the packet.
		if (Reader.IsError() || Message.Kind == ENetMessageKind::None || Message.Kind >= ENetMessageKind::Max
			|| (Message.bReliable && Message.ReliableSeq == 0) || Length > static_cast<uint32>(Reader.GetBytesLeft()))
		{
			return false;
		}
		Message.Body = TArray<uint8>(Reader.GetCursor(), static_cast<int32>(Length));
		Reader.Skip(static_cast<int32>(Length));
	}
	return !Reader.IsError();
}

void FNetPacketLink::AcceptSequence(uint32 Seq)
{
	const uint32 Shift = Seq - NewestInSeq;
	const int32 Lost = static_cast<int32>(Shift - 1);
	// Bit n stands for the packet n + 1 before the newest. When 13 follows 10, the shift is 3: bit
	// 2 is set for 10, bits 0 and 1 stay clear for the missing 12 and 11. A shift by 32 is
	// undefined for 32 bits, hence the separate case.
	if (NewestInSeq != 0 && Shift <= 32)
	{
		InSeqHistory = (Shift == 32 ? 0u : InSeqHistory << Shift) | (1u << (Shift - 1));
	}
	else
	{
		InSeqHistory = 0;
	}
	NewestInSeq = Seq;
	Counters.InPacketsLost += Lost;
}

bool FNetPacketLink::AcceptReliable(uint32 ReliableSeq, FNetMessage&& Message, TArray<FNetMessage>& OutMessages)
{
	// A resent message whose first copy arrived is normal, so it is ignored and not reported as an
	// error.
	if (ReliableSeq < NextInReliable)
	{
		return true;
	}
	if (ReliableSeq - NextInReliable > static_cast<uint32>(MaxReliableBacklog))
	{
		return false;
	}
	if (ReliableSeq != NextInReliable)
	{
		// A second copy of a waiting message must not be added to the byte count again.
		if (!BufferedReliables.Contains(ReliableSeq))
		{
			BufferedReliableBytes += Message.Body.Num();
			BufferedReliables.Add(ReliableSeq, MoveTemp(Message));
		}
		return BufferedReliableBytes <= MaxBufferedReliableBytes;
	}
	OutMessages.Add(MoveTemp(Message));
	++NextInReliable;
	// When 5 arrives while 6, 7 and 9 wait, 5, 6 and 7 are handed over and 9 goes on waiting for
	// 8.
	while (FNetMessage* Next = BufferedReliables.Find(NextInReliable))
	{
		// The size is taken off before the move empties the body.
		BufferedReliableBytes -= Next->Body.Num();
		OutMessages.Add(MoveTemp(*Next));
		BufferedReliables.Remove(NextInReliable);
		++NextInReliable;
	}
	return true;
}

bool FNetPacketLink::ProcessAck(uint32 AckSeq, uint32 AckBits, double Now)
{
	if (AckSeq <= NewestAckSeen)
	{
		return true;
	}
	NewestAckSeen = AckSeq;
	int32 Done = 0;
	while (Done < InFlight.Num() && InFlight[Done].Seq <= AckSeq)
	{
		const uint32 Distance = AckSeq - InFlight[Done].Seq;
		// With AckSeq 20 and AckBits 0b101, packets 20, 19 and 17 arrived and 18 is lost. A packet
		// more than 32 behind has no bit and counts as lost.
		const bool bArrived = Distance == 0 || (Distance <= 32 && (AckBits & (1u << (Distance - 1))) != 0);
		if (bArrived)
		{
			PacketDelivered(InFlight[Done], Now);
		}
		else
		{
			PacketLost(InFlight[Done]);
		}
		++Done;
	}
	InFlight.RemoveAt(0, Done);
	return true;
}

void FNetPacketLink::PacketDelivered(const FSentPacket& Packet, double Now)
{
	RecordFate(Packet.Seq, true);
	for (uint32 Seq : Packet.ReliableSeqs)
	{
		// A resent message may be listed in several packets; the first to be acknowledged removes
		// it, and the others find nothing.
		if (FOutReliable* Item = FindOutReliable(Seq))
		{
			OutReliables.RemoveAt(static_cast<int32>(Item - OutReliables.GetData()));
		}
	}
	const double Sample = Now - Packet.SentTime;
	// The first sample is taken whole, later ones weigh a tenth: an average of 0.1 s and a sample
	// of 0.2 s give 0.11 s.
	AverageRoundTrip = bHaveRoundTrip ? AverageRoundTrip * 0.9 + Sample * 0.1 : Sample;
	bHaveRoundTrip = true;
}

void FNetPacketLink::PacketLost(const FSentPacket& Packet)
{
	RecordFate(Packet.Seq, false);
	Counters.OutPacketsLost++;
	for (uint32 Seq : Packet.ReliableSeqs)
	{
		if (FOutReliable* Item = FindOutReliable(Seq))
		{
			Item->bNeedsSend = true;
		}
	}
	if (OnPropertiesLost)
	{
		for (const FNetPropertyNote& Note : Packet.Notes)
		{
			// This runs while ProcessAck walks InFlight, so the handler must not flush this link,
			// which would add to that array.
			OnPropertiesLost(Note);
		}
	}
}
