#pragma once

#include "CoreMinimal.h"
#include "Private/Net/NetPacketLink.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"

class UInProcessNetDriver;
class UNetConnection;
class UNetDriver;
class UWorld;

/*
 * A listen server and its clients in one process, joined by two datagram queues. Each client
 * has an address (a number); the server sees every datagram with its sender's address, exactly
 * as a socket would, so the drivers run their real handshake. Each receiving driver frame
 * delivers the datagrams whose delay has run out, oldest first. Tests can hold a direction,
 * delay or drop what is sent, reorder or edit the datagrams in flight, and inject datagrams
 * from any address.
 */
class ENGINE_API FInProcessNetLink : public TSharedFromThis<FInProcessNetLink>
{
public:
	enum class EDirection : uint8
	{
		ToClient = 0,
		ToServer = 1,
	};

	struct FPacket
	{
		TArray<uint8> Bytes;
		int32 DelayFrames = 0;
		// The client end: the sender of a datagram to the server, the receiver of one from it.
		uint32 Address = 0;
	};

	static constexpr uint32 FirstClientAddress = 1;

	// Gives each world a driver, the client's at FirstClientAddress; the client starts its
	// handshake at once. Call it before the client world picks its game mode, so the client
	// world knows it is a client.
	static TSharedPtr<FInProcessNetLink> Connect(UWorld* ServerWorld, UWorld* ClientWorld);
	// A server driver for the world, with no client yet.
	static TSharedPtr<FInProcessNetLink> Listen(UWorld* ServerWorld);
	// A client driver at Address (not taken yet) for ClientWorld (may be null), connecting at once.
	UNetDriver* AddClient(UWorld* ClientWorld, uint32 Address);
	// A datagram from any address to the server, past the drop filter.
	void InjectToServer(uint32 FromAddress, const uint8* Data, int32 Count);

	UNetDriver* GetServerDriver() const;
	// The first client's driver, or the one at Address.
	UNetDriver* GetClientDriver() const { return GetClientDriver(FirstClientAddress); }
	UNetDriver* GetClientDriver(uint32 Address) const;
	// The server's connection to a client (the first by default), and the first client's to the
	// server; null until the handshake made them.
	UNetConnection* GetServerSideConnection(uint32 Address = FirstClientAddress) const;
	UNetConnection* GetClientSideConnection() const;

	TArray<FPacket>& GetQueue(EDirection Direction) { return Queues[static_cast<int32>(Direction)]; }
	// Packets sent from now on wait this many frames of the receiving driver.
	void SetDelayFrames(EDirection Direction, int32 Frames) { DelayFrames[static_cast<int32>(Direction)] = Frames; }
	// While held, nothing in that direction is delivered.
	void SetHeld(EDirection Direction, bool bHeld) { Held[static_cast<int32>(Direction)] = bHeld; }
	// Sent packets for which this returns true are dropped.
	TFunction<bool(EDirection Direction, const TArray<uint8>& Packet)> DropFilter;
	int32 GetDroppedCount(EDirection Direction) const { return Dropped[static_cast<int32>(Direction)]; }
	// Datagrams the server sent to addresses without a client (answers to injected ones).
	int32 GetUndeliverableCount() const { return Undeliverable; }

	// Called by the connections and drivers of the link.
	void Send(EDirection Direction, uint32 Address, const uint8* Data, int32 Count);
	void DeliverToServer(UNetDriver* Server);
	void DeliverToClient(UNetDriver* Client, uint32 Address);

	// The messages of a packet, without acting on them; false when it is not a well-formed packet.
	static bool DescribePacket(const TArray<uint8>& Bytes, TArray<FNetMessage>& OutMessages);

private:
	// The ready datagrams of a direction (for one address, or all), counting down the others.
	TArray<FPacket> TakeReady(EDirection Direction, const uint32* Address);

	TWeakObjectPtr<UInProcessNetDriver> ServerDriver;
	TMap<uint32, TWeakObjectPtr<UInProcessNetDriver>> ClientDrivers;
	TArray<FPacket> Queues[2];
	int32 DelayFrames[2] = {0, 0};
	bool Held[2] = {false, false};
	int32 Dropped[2] = {0, 0};
	int32 Undeliverable = 0;
};
