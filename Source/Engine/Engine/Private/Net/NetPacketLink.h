#pragma once

#include "CoreMinimal.h"
#include "Net/NetPacketFate.h"
#include "Templates/Function.h"

// What travels inside a packet. Kinds below Max are the only ones a reader accepts.
namespace ENetMessageKind
{
	enum Type : uint8
	{
		None = 0,
		Hello = 1,
		Welcome = 2,
		Join = 3,
		Close = 4,
		EncryptionAck = 5,
		// Server to client: the Hello's versions do not match the server's; carries its own.
		Upgrade = 6,
		ActorOpen = 10,
		ActorUpdate = 11,
		ActorClose = 12,
		SubobjectOpen = 13,
		SubobjectClose = 14,
		Rpc = 15,
		Max,
	};
}

struct FNetMessage
{
	uint8 Kind = ENetMessageKind::None;
	bool bReliable = false;
	uint32 ReliableSeq = 0;
	TArray<uint8> Body;
};

// One property element an unreliable update carried.
struct FNetPropertyNoteEntry
{
	uint16 SubId = 0;
	uint16 RepIndex = 0;
};

// The properties one unreliable update of an actor channel carried, so that a lost packet can
// have them sent again.
struct FNetPropertyNote
{
	uint32 NetId = 0;
	TArray<FNetPropertyNoteEntry> Entries;
};

// What became of one received packet.
enum class ENetPacketResult : uint8
{
	Accepted,
	// Not a packet of ours (too short or too long, wrong magic, sequence zero, messages that do
	// not read) or outside the receive window (late, repeated, too far ahead, or acknowledging
	// packets never sent): ignored, as anyone can send such a datagram; the connection stays as
	// it was.
	Dropped,
	// Read and in the window, but a reliable stream the peer would never send (a sequence too
	// far ahead, more buffered than allowed): the connection closes.
	Malformed,
};

// Packet counters; the connection keeps one set for the current statistics period.
struct FNetPacketCounters
{
	int32 InPackets = 0;
	int32 OutPackets = 0;
	int32 InPacketsLost = 0;
	int32 OutPacketsLost = 0;
	int32 InBytes = 0;
	int32 OutBytes = 0;

	void Add(const FNetPacketCounters& Other);
};

/*
 * Sequencing of one connection's packets.
 *
 * A packet is a 13-byte header (magic, sequence, newest sequence received from the peer and a
 * bit mask of the 32 before it) followed by messages: a kind byte (0x80 marks a reliable one,
 * followed by its 32-bit reliable sequence), a packed length and the body.
 *
 * Packets older than the newest one received are dropped, so the peer's acknowledgements tell
 * the sender exactly which packets arrived. So are packets further ahead than MaxSequenceJump,
 * packets acknowledging sequences never sent and datagrams that do not read as a packet of ours:
 * a forged datagram can cost nothing but itself. Reliable messages of a lost packet are sent again and
 * are handed over strictly in the order they were queued; unreliable property updates of a lost
 * packet are reported through OnPropertiesLost; other unreliable messages are gone.
 */
class ENGINE_API FNetPacketLink
{
public:
	static constexpr uint8 PacketMagic = 0xC7;
	static constexpr int32 HeaderSize = 13;
	static constexpr int32 MaxPacketSize = 64000;
	static constexpr int32 MaxMessageSize = MaxPacketSize - HeaderSize - 10;
	static constexpr int32 MaxReliableBacklog = 8192;
	// A sequence further ahead than this is not a packet of ours.
	static constexpr uint32 MaxSequenceJump = 4096;
	static constexpr int32 MaxBufferedReliableBytes = 16 * 1024 * 1024;
	static constexpr double KeepAliveInterval = 0.2;
	static constexpr double MinResendDelay = 0.2;

	// Returns the reliable sequence given to the message, 0 when it cannot be queued (too big,
	// or the backlog overflowed: the link has then failed).
	uint32 QueueReliable(uint8 Kind, TArray<uint8>&& Body);
	// False when the message is too big to travel.
	bool QueueUnreliable(uint8 Kind, TArray<uint8>&& Body, FNetPropertyNote&& Note = FNetPropertyNote());
	bool IsReliableDelivered(uint32 ReliableSeq) const;
	bool HasPendingReliables() const { return !OutReliables.IsEmpty(); }
	// Whether something queued or sent may still be missing at the peer: a reliable message not
	// acknowledged, a message not sent yet, or a sent packet with property updates whose arrival
	// or loss is not known yet.
	bool IsAwaitingAcknowledgement() const;
	// The sequence the next packet will carry: the packets one flush sent are those from its
	// value before the flush up to its value after.
	uint32 GetNextOutSeq() const { return NextOutSeq; }
	// The fate of each of the last FateHistory packets sent is kept.
	ENetPacketFate GetSentPacketFate(uint32 Seq) const;
	static constexpr uint32 FateHistory = 1024;

	// Turns everything queued, due resends and owed acknowledgements into packets.
	void Flush(double Now, TFunctionRef<void(const TArray<uint8>&)> Send);
	// Reads one packet and appends the messages now ready, in order.
	ENetPacketResult Receive(const uint8* Data, int32 Count, double Now, TArray<FNetMessage>& OutMessages);

	// True once the outgoing reliable backlog overflowed; the connection must close.
	bool HasFailed() const { return bFailed; }
	double GetLastReceiveTime() const { return LastReceiveTime; }
	double GetAverageRoundTrip() const { return AverageRoundTrip; }
	int32 GetQueuedUnreliableCount() const { return OutUnreliables.Num(); }

	FNetPacketCounters Counters;
	TFunction<void(const FNetPropertyNote&)> OnPropertiesLost;

private:
	struct FOutReliable
	{
		uint32 Seq = 0;
		uint8 Kind = 0;
		TArray<uint8> Body;
		double LastSentTime = -1.0;
		bool bNeedsSend = true;
	};
	struct FOutUnreliable
	{
		uint8 Kind = 0;
		TArray<uint8> Body;
		FNetPropertyNote Note;
	};
	struct FSentPacket
	{
		uint32 Seq = 0;
		double SentTime = 0.0;
		TArray<uint32> ReliableSeqs;
		TArray<FNetPropertyNote> Notes;
	};
	class FPacketBuilder;

	bool ProcessAck(uint32 AckSeq, uint32 AckBits, double Now);
	void PacketDelivered(const FSentPacket& Packet, double Now);
	void PacketLost(const FSentPacket& Packet);
	void RecordFate(uint32 Seq, bool bDelivered);
	FOutReliable* FindOutReliable(uint32 Seq);
	void AcceptSequence(uint32 Seq);
	bool ReadMessages(class FNetPacketReader& Reader, TArray<FNetMessage>& OutMessages);
	bool AcceptReliable(uint32 ReliableSeq, FNetMessage&& Message, TArray<FNetMessage>& OutMessages);
	double ResendDelay() const;

	uint32 NextOutSeq = 1;
	uint32 NewestAckSeen = 0;
	uint32 NewestInSeq = 0;
	uint32 InSeqHistory = 0;
	bool bAckOwed = false;
	double LastSendTime = -1.0;
	double LastReceiveTime = 0.0;
	double AverageRoundTrip = 0.0;
	bool bHaveRoundTrip = false;
	bool bFailed = false;
	// One bit a sent packet whose fate is known, by sequence modulo FateHistory: set when it arrived.
	uint64 DeliveredBits[FateHistory / 64] = {};

	uint32 NextOutReliable = 1;
	TArray<FOutReliable> OutReliables;
	TArray<FOutUnreliable> OutUnreliables;
	TArray<FSentPacket> InFlight;

	uint32 NextInReliable = 1;
	TMap<uint32, FNetMessage> BufferedReliables;
	int32 BufferedReliableBytes = 0;
};
