#pragma once

#include "CoreMinimal.h"
#include "Net/NetPacketLink.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtr.h"

class UInProcessNetDriver;
class UNetConnection;
class UNetDriver;
class UWorld;

/*
 * A listen server and a client in one process, joined by two packet queues. Each receiving
 * driver frame delivers the packets whose delay has run out, oldest first. Tests can hold a
 * direction, delay or drop what is sent, and reorder or edit the packets in flight.
 */
class ENGINE_API FInProcessNetLink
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
	};

	// Gives each world a driver joined to the other; the client says hello at once. Call it
	// before the client world picks its game mode, so the client world knows it is a client.
	static TSharedPtr<FInProcessNetLink> Connect(UWorld* ServerWorld, UWorld* ClientWorld);

	UNetDriver* GetServerDriver() const;
	UNetDriver* GetClientDriver() const;
	// The server's connection to the client, and the client's to the server.
	UNetConnection* GetServerSideConnection() const;
	UNetConnection* GetClientSideConnection() const;

	TArray<FPacket>& GetQueue(EDirection Direction) { return Queues[static_cast<int32>(Direction)]; }
	// Packets sent from now on wait this many frames of the receiving driver.
	void SetDelayFrames(EDirection Direction, int32 Frames) { DelayFrames[static_cast<int32>(Direction)] = Frames; }
	// While held, nothing in that direction is delivered.
	void SetHeld(EDirection Direction, bool bHeld) { Held[static_cast<int32>(Direction)] = bHeld; }
	// Sent packets for which this returns true are dropped.
	TFunction<bool(EDirection Direction, const TArray<uint8>& Packet)> DropFilter;
	int32 GetDroppedCount(EDirection Direction) const { return Dropped[static_cast<int32>(Direction)]; }

	// Called by the connections and drivers of the link.
	void Send(EDirection Direction, const uint8* Data, int32 Count);
	void Deliver(EDirection Direction, UNetConnection* Receiver);

	// The messages of a packet, without acting on them; false when it is not a well-formed packet.
	static bool DescribePacket(const TArray<uint8>& Bytes, TArray<FNetMessage>& OutMessages);

private:
	TWeakObjectPtr<UInProcessNetDriver> ServerDriver;
	TWeakObjectPtr<UInProcessNetDriver> ClientDriver;
	TArray<FPacket> Queues[2];
	int32 DelayFrames[2] = {0, 0};
	bool Held[2] = {false, false};
	int32 Dropped[2] = {0, 0};
};
