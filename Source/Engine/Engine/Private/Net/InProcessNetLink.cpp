/*
 * Carries datagrams between one server driver and its client drivers through two in-memory queues,
 * one per direction. Send appends to a queue, and the Deliver functions pull what is ready through
 * TakeReady and pass it to the receiving driver. Both directions identify a packet by the client's
 * address, so the clients share the ToClient queue and each takes only its own packets. The link
 * holds its drivers weakly while they are given a shared pointer to it, so every lookup can return
 * null.
 */
#include "Private/Net/InProcessNetLink.h"

#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "Net/InProcessNetConnection.h"
#include "Net/InProcessNetDriver.h"
#include "Private/Net/NetPacketArchive.h"
#include "UObject/Package.h"

TSharedPtr<FInProcessNetLink> FInProcessNetLink::Listen(UWorld* ServerWorld)
{
	TSharedPtr<FInProcessNetLink> Link = MakeShared<FInProcessNetLink>();
	UInProcessNetDriver* Server = NewObject<UInProcessNetDriver>(GetTransientPackage());
	Server->Link = Link;
	Server->SetWorld(ServerWorld);
	Link->ServerDriver = Server;
	return Link;
}

TSharedPtr<FInProcessNetLink> FInProcessNetLink::Connect(UWorld* ServerWorld, UWorld* ClientWorld)
{
	TSharedPtr<FInProcessNetLink> Link = Listen(ServerWorld);
	Link->AddClient(ClientWorld, FirstClientAddress);
	return Link;
}

UNetDriver* FInProcessNetLink::AddClient(UWorld* ClientWorld, uint32 Address)
{
	// An address counts as taken only while its driver is alive; once the weak pointer has gone
	// stale, the address can be used again and the Add below replaces the entry.
	if (GetClientDriver(Address) != nullptr)
	{
		return nullptr;
	}
	UInProcessNetDriver* Client = NewObject<UInProcessNetDriver>(GetTransientPackage());
	Client->Link = AsShared();
	Client->ClientAddress = Address;
	UInProcessNetConnection* ClientSide = NewObject<UInProcessNetConnection>(Client);
	ClientSide->Link = AsShared();
	ClientSide->Direction = static_cast<int32>(EDirection::ToServer);
	ClientSide->Address = Address;
	Client->BeginInProcessConnect(ClientSide);
	Client->SetWorld(ClientWorld);
	ClientDrivers.Add(Address, Client);
	return Client;
}

void FInProcessNetLink::InjectToServer(uint32 FromAddress, const uint8* Data, int32 Count)
{
	// DelayFrames stays 0, so the direction's delay does not apply, but a held direction still
	// keeps the datagram back.
	FPacket& Packet = Queues[static_cast<int32>(EDirection::ToServer)].AddDefaulted_GetRef();
	Packet.Bytes = TArray<uint8>(Data, Count);
	Packet.Address = FromAddress;
}

UNetDriver* FInProcessNetLink::GetServerDriver() const
{
	return ServerDriver.Get();
}

UNetDriver* FInProcessNetLink::GetClientDriver(uint32 Address) const
{
	const TWeakObjectPtr<UInProcessNetDriver>* Client = ClientDrivers.Find(Address);
	return Client ? Client->Get() : nullptr;
}

UNetConnection* FInProcessNetLink::GetServerSideConnection(uint32 Address) const
{
	UNetDriver* Server = GetServerDriver();
	if (Server == nullptr)
	{
		return nullptr;
	}
	for (UNetConnection* Connection : Server->ClientConnections)
	{
		if (Connection != nullptr && Connection->GetRemoteNetAddress().Address == Address)
		{
			return Connection;
		}
	}
	return nullptr;
}

UNetConnection* FInProcessNetLink::GetClientSideConnection() const
{
	UNetDriver* Client = GetClientDriver();
	return Client ? Client->ServerConnection : nullptr;
}

void FInProcessNetLink::Send(EDirection Direction, uint32 Address, const uint8* Data, int32 Count)
{
	const int32 Index = static_cast<int32>(Direction);
	// Tested before the drop filter, so such a packet raises only Undeliverable and the filter
	// never sees it.
	if (Direction == EDirection::ToClient && GetClientDriver(Address) == nullptr)
	{
		++Undeliverable;
		return;
	}
	FPacket Packet;
	Packet.Bytes = TArray<uint8>(Data, Count);
	// The delay is fixed at send time: a later SetDelayFrames leaves queued packets as they are.
	Packet.DelayFrames = DelayFrames[Index];
	Packet.Address = Address;
	if (DropFilter && DropFilter(Direction, Packet.Bytes))
	{
		++Dropped[Index];
		return;
	}
	Queues[Index].Add(MoveTemp(Packet));
}

TArray<FInProcessNetLink::FPacket> FInProcessNetLink::TakeReady(EDirection Direction, const uint32* Address)
{
	const int32 Index = static_cast<int32>(Direction);
	TArray<FPacket> Ready;
	// A held direction returns before the countdown, so delays stand still until it is released.
	if (Held[Index])
	{
		return Ready;
	}
	TArray<FPacket> Waiting;
	for (FPacket& Packet : Queues[Index])
	{
		// Another client's packet keeps its count, since only its own driver's calls may age it.
		if (Address != nullptr && Packet.Address != *Address)
		{
			Waiting.Add(MoveTemp(Packet));
		}
		else if (Packet.DelayFrames <= 0)
		{
			Ready.Add(MoveTemp(Packet));
		}
		else
		{
			// With a delay of 2, two calls count down to 1 and 0, and the third delivers. A later
			// packet with a shorter delay can overtake this one.
			--Packet.DelayFrames;
			Waiting.Add(MoveTemp(Packet));
		}
	}
	Queues[Index] = MoveTemp(Waiting);
	return Ready;
}

void FInProcessNetLink::DeliverToServer(UNetDriver* Server)
{
	// The ready packets have left the queue before the first is handled, so replies sent meanwhile
	// cannot disturb this loop. With a null driver they are discarded.
	for (const FPacket& Packet : TakeReady(EDirection::ToServer, nullptr))
	{
		if (Server != nullptr)
		{
			Server->ServerReceivedDatagram(FNetAddress{Packet.Address, 0}, Packet.Bytes.GetData(), Packet.Bytes.Num());
		}
	}
}

void FInProcessNetLink::DeliverToClient(UNetDriver* Client, uint32 Address)
{
	for (const FPacket& Packet : TakeReady(EDirection::ToClient, &Address))
	{
		if (Client != nullptr)
		{
			Client->ClientReceivedDatagram(Packet.Bytes.GetData(), Packet.Bytes.Num());
		}
	}
}

// Appends to OutMessages without clearing it; on a false return, messages read before the error,
// and the incomplete one, remain there.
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
		// The low seven bits are the kind and the top bit marks a reliable message: 0x83 is kind
		// 3, reliable, followed by a sequence number.
		Message.Kind = KindByte & 0x7f;
		Message.bReliable = (KindByte & 0x80) != 0;
		Message.ReliableSeq = Message.bReliable ? Reader.ReadUInt32() : 0;
		const uint32 Length = Reader.ReadPacked();
		// Compared unsigned, so a huge length is refused before the casts to int32 below could
		// turn it negative.
		if (Reader.IsError() || Length > static_cast<uint32>(Reader.GetBytesLeft()))
		{
			return false;
		}
		Message.Body = TArray<uint8>(Reader.GetCursor(), static_cast<int32>(Length));
		Reader.Skip(static_cast<int32>(Length));
	}
	return true;
}
