/*
 * Gives a pair of Null subsystems a loopback port of their own and ticks both until a condition
 * holds or the frames run out.
 */
#include "OnlineTestHelpers.h"

#include "IPAddress.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

int32 PickFreeLoopbackPort()
{
	ISocketSubsystem* Sockets = ISocketSubsystem::Get();
	FSocket* Socket = Sockets->CreateSocket(NAME_DGram, TEXT("port picker"));
	TSharedRef<FInternetAddr> Local = Sockets->CreateInternetAddr();
	Local->SetLoopbackAddress();
	// Port 0 makes the system choose; the function returns 0 when there is no socket or the bind
	// fails.
	Local->SetPort(0);
	const int32 Port = Socket && Socket->Bind(*Local) ? Socket->GetPortNo() : 0;
	Sockets->DestroySocket(Socket);
	return Port;
}

FNullPair::FNullPair()
	: BeaconPort(PickFreeLoopbackPort())
{
	Host.SetLanBeaconPorts(BeaconPort, 1);
	Client.SetLanBeaconPorts(BeaconPort, 1);
	Host.SetGamePortSource([] { return GamePort; });
	Client.SetGamePortSource([] { return 0; });
}

bool FNullPair::PumpUntil(TFunctionRef<bool()> Done, int32 MaxFrames)
{
	for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Done())
		{
			return true;
		}
		Host.Tick(0.05f);
		Client.Tick(0.05f);
	}
	// Counts a condition that the last frame's ticks fulfilled.
	return Done();
}

void FNullPair::Pump(int32 Frames)
{
	PumpUntil([] { return false; }, Frames);
}
