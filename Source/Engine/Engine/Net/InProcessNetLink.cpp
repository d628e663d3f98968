/*
 * Joins two drivers in one process by a packet queue for each direction. Send copies a packet into
 * its direction's queue, stamped with the current delay, and Deliver later passes the due ones to
 * the receiving connection. The drivers share ownership of the link, while the link holds them
 * only weakly, so neither keeps the other alive in a cycle.
 */
#include "Net/InProcessNetLink.h"

#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Net/InProcessNetConnection.h"
#include "Net/InProcessNetDriver.h"
#include "Net/NetPacketArchive.h"
#include "UObject/Package.h"

TSharedPtr<FInProcessNetLink> FInProcessNetLink::Connect(UWorld* ServerWorld, UWorld* ClientWorld)
{
	TSharedPtr<FInProcessNetLink> Link = MakeShared<FInProcessNetLink>();

	UInProcessNetDriver* Server = NewObject<UInProcessNetDriver>(GetTransientPackage());
	Server->Link = Link;
	Server->IncomingDirection = static_cast<int32>(EDirection::ToServer);
	Server->SetWorld(ServerWorld);
	UInProcessNetConnection* ServerSide = NewObject<UInProcessNetConnection>(Server);
	ServerSide->Link = Link;
	ServerSide->Direction = static_cast<int32>(EDirection::ToClient);
	Server->AcceptInProcessConnection(ServerSide);

	UInProcessNetDriver* Client = NewObject<UInProcessNetDriver>(GetTransientPackage());
	Client->Link = Link;
	Client->IncomingDirection = static_cast<int32>(EDirection::ToClient);
	UInProcessNetConnection* ClientSide = NewObject<UInProcessNetConnection>(Client);
	// Link and direction must be set before the connect begins, as LowLevelSend drops everything
	// without a link and the hello goes out at once.
	ClientSide->Link = Link;
	ClientSide->Direction = static_cast<int32>(EDirection::ToServer);
	Client->BeginInProcessConnect(ClientSide);
	Client->SetWorld(ClientWorld);

	Link->ServerDriver = Server;
	Link->ClientDriver = Client;
	return Link;
}

UNetDriver* FInProcessNetLink::GetServerDriver() const
{
	return ServerDriver.Get();
}

UNetDriver* FInProcessNetLink::GetClientDriver() const
{
	return ClientDriver.Get();
}

UNetConnection* FInProcessNetLink::GetServerSideConnection() const
{
	UNetDriver* Server = GetServerDriver();
	return Server && !Server->ClientConnections.IsEmpty() ? Server->ClientConnections[0] : nullptr;
}

UNetConnection* FInProcessNetLink::GetClientSideConnection() const
{
	UNetDriver* Client = GetClientDriver();
	return Client ? Client->ServerConnection : nullptr;
}

void FInProcessNetLink::Send(EDirection Direction, const uint8* Data, int32 Count)
{
	const int32 Index = static_cast<int32>(Direction);
	FPacket Packet;
	Packet.Bytes = TArray<uint8>(Data, Count);
	// The delay is fixed at sending, so a later SetDelayFrames leaves queued packets alone. If it
	// is lowered, newer packets can overtake older ones.
	Packet.DelayFrames = DelayFrames[Index];
	if (DropFilter && DropFilter(Direction, Packet.Bytes))
	{
		++Dropped[Index];
		return;
	}
	Queues[Index].Add(MoveTemp(Packet));
}

void FInProcessNetLink::Deliver(EDirection Direction, UNetConnection* Receiver)
{
	const int32 Index = static_cast<int32>(Direction);
	// Returning before the countdown means delays do not run down while a direction is held.
	if (Held[Index])
	{
		return;
	}
	TArray<FPacket> Ready;
	TArray<FPacket> Waiting;
	for (FPacket& Packet : Queues[Index])
	{
		// Tested before counting down: a packet with delay 2 drops to 1, then 0, and is delivered
		// on the third call.
		if (Packet.DelayFrames <= 0)
		{
			Ready.Add(MoveTemp(Packet));
		}
		else
		{
			--Packet.DelayFrames;
			Waiting.Add(MoveTemp(Packet));
		}
	}
	// The queue is settled before any packet is handled, so whatever the receiver sends in
	// response cannot disturb the loop over it.
	Queues[Index] = MoveTemp(Waiting);
	for (const FPacket& Packet : Ready)
	{
		// Without a receiver, the due packets are discarded, not kept for later.
		if (Receiver != nullptr)
		{
			Receiver->ReceivedRawPacket(Packet.Bytes.GetData(), Packet.Bytes.Num());
		}
	}
}

// Appends to OutMessages without clearing it, and on false may leave the messages read so far, the
// broken one included. A bare header is well formed and adds none.
bool FInProcessNetLink::DescribePacket(const TArray<uint8>& Bytes, TArray<FNetMessage>& OutMessages)
{
	if (Bytes.Num() < FNetPacketLink::HeaderSize || Bytes[0] != FNetPacketLink::PacketMagic)
	{
		return false;
	}
	FNetPacketReader Reader(Bytes.GetData() + FNetPacketLink::HeaderSize, Bytes.Num() - FNetPacketLink::HeaderSize);
	while (Reader.GetBytesLeft() > 0)
	{
		const uint8 KindByte = Reader.ReadByte();
		FNetMessage& Message = OutMessages.AddDefaulted_GetRef();
		// The top bit marks a reliable message and the rest is its kind: 0x85 is reliable kind 5,
		// followed by a sequence number that 0x05 would not have.
		Message.Kind = KindByte & 0x7f;
		Message.bReliable = (KindByte & 0x80) != 0;
		Message.ReliableSeq = Message.bReliable ? Reader.ReadUInt32() : 0;
		const uint32 Length = Reader.ReadPacked();
		// Compared unsigned, so a huge length cannot turn negative and pass.
		if (Reader.IsError() || Length > static_cast<uint32>(Reader.GetBytesLeft()))
		{
			return false;
		}
		Message.Body = TArray<uint8>(Reader.GetCursor(), static_cast<int32>(Length));
		Reader.Skip(static_cast<int32>(Length));
	}
	return true;
}
