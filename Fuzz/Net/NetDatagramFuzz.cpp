#include "CoreMinimal.h"
#include "Engine/NetDriver.h"
#include "Private/Net/InProcessNetLink.h"
#include "NetFuzzPair.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

/*
 * Datagrams from anywhere into a listening server, as its socket would receive them: the
 * stateless handshake for unknown addresses and the packet layer of a joined client's
 * connection for its own address.
 *
 * Input: a first byte, then the datagram. Bit 0 of the first byte set: the datagram comes from
 * the joined client's address; clear: from one of 128 other addresses (the byte's upper bits).
 * The server reads it at once; every 32 inputs both worlds run a frame, so handshakes, time-outs
 * and replies move on. The client joins again (over a fresh link, in the same worlds: see
 * FNetFuzzPair) only when it lost its connection or after 2,000 inputs.
 */
namespace
{
	FNetFuzzPair* GPair = nullptr;
	int32 GInputs = 0;
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	ProcessNewlyLoadedUObjects();
	GPair = new FNetFuzzPair(TEXT("DatagramServer"), TEXT("DatagramClient"));
	GPair->ServerClientSlots = 1;
	GPair->Join();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 70000)
	{
		return 0;
	}
	FNetFuzzPair& Pair = *GPair;
	const uint32 Address = (Data[0] & 1) != 0 ? FInProcessNetLink::FirstClientAddress : 1000u + (Data[0] >> 1);
	Pair.GetLink().GetServerDriver()->ServerReceivedDatagram(FNetAddress{Address, 0}, Data + 1, static_cast<int32>(Size - 1));
	if (++GInputs % 32 == 0)
	{
		Pair.Step();
	}
	if (GInputs >= 2000 || !Pair.IsJoined())
	{
		Pair.Leave();
		Pair.Join();
		GInputs = 0;
	}
	return 0;
}
