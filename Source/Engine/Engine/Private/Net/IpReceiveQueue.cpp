/*
 * Sorts received datagrams into a queue for live addresses and one for strangers, each with its
 * own bound, so a flood from strangers cannot use up the room of live connections. One mutex
 * guards the queues, the address list and the drop count.
 */
#include "Private/Net/IpReceiveQueue.h"

#include "Private/Net/StatelessConnectHandler.h"

void FIpReceiveQueue::SetLiveAddresses(TArrayView<const FNetAddress> Addresses)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Addresses past the limit are left out and so treated as strangers.
	LiveAddressCount = FMath::Min(Addresses.Num(), MaxLiveAddresses);
	for (int32 Index = 0; Index < LiveAddressCount; ++Index)
	{
		LiveAddresses[Index] = Addresses[Index];
	}
}

// The caller must already hold Mutex.
bool FIpReceiveQueue::IsLiveLocked(const FNetAddress& From) const
{
	for (int32 Index = 0; Index < LiveAddressCount; ++Index)
	{
		if (LiveAddresses[Index] == From)
		{
			return true;
		}
	}
	return false;
}

bool FIpReceiveQueue::Push(const FNetAddress& From, const uint8* Data, int32 Count)
{
	if (Data == nullptr || Count <= 0)
	{
		return false;
	}
	// Looked at before the lock: a stranger's junk costs no more than this.
	const bool bHandshake = FStatelessConnectHandler::IsHandshakePacket(Data, Count);
	std::lock_guard<std::mutex> Lock(Mutex);
	const bool bLive = IsLiveLocked(From);
	// A live connection's handshake packets (a resent challenge response) count as its own.
	TArray<FDatagram>& Queue = bLive ? Live : Strangers;
	const int32 Bound = bLive ? MaxLiveDatagrams : MaxStrangerDatagrams;
	// Strangers get in only with handshake packets; a full queue refuses the newest datagram and
	// keeps the older ones.
	if ((!bLive && !bHandshake) || Queue.Num() >= Bound)
	{
		++Dropped;
		return false;
	}
	FDatagram& Datagram = Queue.AddDefaulted_GetRef();
	Datagram.From = From;
	Datagram.Data.Append(Data, Count);
	return true;
}

void FIpReceiveQueue::Drain(TArray<FDatagram>& OutLive, TArray<FDatagram>& OutStrangers)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Replaces whatever the caller's arrays held.
	OutLive = MoveTemp(Live);
	OutStrangers = MoveTemp(Strangers);
	Live.Reset();
	Strangers.Reset();
}

int64 FIpReceiveQueue::GetDroppedCount() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Dropped;
}
