#pragma once

#include "CoreMinimal.h"

class FInternetAddr;
class FSocket;

// One non-blocking UDP socket on 127.0.0.1 for the LAN beacon: a host's on the first free port
// of its range, a search's on any free port.
class ONLINESUBSYSTEM_API FLanBeacon
{
public:
	FLanBeacon();
	~FLanBeacon();
	FLanBeacon(const FLanBeacon&) = delete;
	FLanBeacon& operator=(const FLanBeacon&) = delete;

	// Binds the first free port of [FirstPort, FirstPort + PortCount); false when none is free.
	bool InitHost(int32 FirstPort, int32 PortCount);
	bool InitSearch();
	void Close();
	bool IsOpen() const { return Socket != nullptr; }
	int32 GetBoundPort() const { return BoundPort; }

	// One waiting datagram into Buffer, cut at BufferSize (so a buffer one byte longer than the
	// largest datagram taken tells a longer one); false when none waits.
	bool Receive(uint8* Buffer, int32 BufferSize, int32& OutBytes, uint32& OutFromIp, int32& OutFromPort);
	bool SendTo(const uint8* Data, int32 Count, uint32 Ip, int32 Port);

private:
	bool Open();

	FSocket* Socket = nullptr;
	TSharedPtr<FInternetAddr> Scratch;
	int32 BoundPort = 0;
};
