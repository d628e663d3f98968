#pragma once

#include "CoreMinimal.h"
#include "Net/NetAddress.h"

#include <mutex>

/*
 * What a listen server's receive thread hands the game thread: the datagrams of the live
 * connections, and a few of strangers' handshake packets. The receive thread drains the socket
 * as fast as datagrams come, so that a flood from strangers neither fills the socket's buffer
 * (which would drop the live peers' datagrams) nor costs the game thread a read per datagram;
 * the live connections' datagrams are kept (up to a bound), a stranger's only when it is a
 * handshake packet and there is room, everything else is dropped before any allocation.
 * Thread-safe: Push from the receive thread, the rest from the game thread.
 */
class ENGINE_API FIpReceiveQueue
{
public:
	struct FDatagram
	{
		FNetAddress From;
		TArray<uint8> Data;
	};

	// Enough for several frames of a busy connection; a connection sending beyond it loses the
	// rest, as a link may lose any datagram.
	static constexpr int32 MaxLiveDatagrams = 4096;
	// A frame answers at most this many strangers' handshakes anyway.
	static constexpr int32 MaxStrangerDatagrams = 64;
	static constexpr int32 MaxLiveAddresses = 16;

	// The sources whose datagrams are the live connections' (game thread, each poll).
	void SetLiveAddresses(TArrayView<const FNetAddress> Addresses);

	// Keeps a datagram of a live source, or a stranger's handshake packet while there is room;
	// false when it is dropped (receive thread).
	bool Push(const FNetAddress& From, const uint8* Data, int32 Count);

	// Moves out everything kept since the last call, each queue in the order it came.
	void Drain(TArray<FDatagram>& OutLive, TArray<FDatagram>& OutStrangers);

	// Datagrams dropped so far (of strangers and of live sources beyond the bound).
	int64 GetDroppedCount() const;

private:
	bool IsLiveLocked(const FNetAddress& From) const;

	mutable std::mutex Mutex;
	FNetAddress LiveAddresses[MaxLiveAddresses];
	int32 LiveAddressCount = 0;
	TArray<FDatagram> Live;
	TArray<FDatagram> Strangers;
	int64 Dropped = 0;
};
