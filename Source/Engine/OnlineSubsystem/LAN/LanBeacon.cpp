/*
 * Opens, binds and uses one datagram socket. InitHost and InitSearch both go through Open, which
 * first closes whatever was held, and then bind it to the address in Scratch. Binding, sending and
 * receiving share that one address object, so each overwrites what the last left there. BoundPort
 * is nonzero only after a bind succeeded.
 */
#include "LAN/LanBeacon.h"

#include "LAN/LanBeaconPacket.h"
#include "IPAddress.h"
#include "OnlineSubsystemLog.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

FLanBeacon::FLanBeacon() = default;

FLanBeacon::~FLanBeacon()
{
	Close();
}

bool FLanBeacon::Open()
{
	Close();
	ISocketSubsystem* Sockets = ISocketSubsystem::Get();
	Socket = Sockets ? Sockets->CreateSocket(NAME_DGram, TEXT("LAN beacon")) : nullptr;
	// A socket that cannot be made non-blocking is given up too, since Receive would then stall
	// its caller.
	if (!Socket || !Socket->SetNonBlocking(true))
	{
		UE_LOG(LogOnline, Warning, TEXT("LAN beacon: no socket (%s)"), Sockets ? Sockets->GetSocketError() : TEXT("no socket subsystem"));
		Close();
		return false;
	}
	Scratch = Sockets->CreateInternetAddr();
	return true;
}

bool FLanBeacon::InitHost(int32 FirstPort, int32 PortCount)
{
	for (int32 Port = FirstPort; Port < FirstPort + PortCount && Port <= 65535; ++Port)
	{
		// Each port gets a fresh socket. Ports below 1 are skipped: FirstPort 0 with PortCount 3
		// tries 1 and 2.
		if (Port < 1 || !Open())
		{
			continue;
		}
		Scratch->SetIp(LanBeacon::LoopbackIp);
		Scratch->SetPort(Port);
		if (Socket->Bind(*Scratch))
		{
			BoundPort = Port;
			return true;
		}
	}
	Close();
	return false;
}

bool FLanBeacon::InitSearch()
{
	if (!Open())
	{
		return false;
	}
	Scratch->SetIp(LanBeacon::LoopbackIp);
	// Port 0 lets the system choose a free port, read back below.
	Scratch->SetPort(0);
	if (!Socket->Bind(*Scratch))
	{
		Close();
		return false;
	}
	BoundPort = Socket->GetPortNo();
	return true;
}

void FLanBeacon::Close()
{
	if (Socket)
	{
		ISocketSubsystem::Get()->DestroySocket(Socket);
		Socket = nullptr;
	}
	BoundPort = 0;
}

bool FLanBeacon::Receive(uint8* Buffer, int32 BufferSize, int32& OutBytes, uint32& OutFromIp, int32& OutFromPort)
{
	OutBytes = 0;
	if (!Socket)
	{
		return false;
	}
	if (!Socket->RecvFrom(Buffer, BufferSize, OutBytes, *Scratch))
	{
		return false;
	}
	Scratch->GetIp(OutFromIp);
	OutFromPort = Scratch->GetPort();
	return true;
}

bool FLanBeacon::SendTo(const uint8* Data, int32 Count, uint32 Ip, int32 Port)
{
	if (!Socket)
	{
		return false;
	}
	Scratch->SetIp(Ip);
	Scratch->SetPort(Port);
	int32 Sent = 0;
	// A partly sent datagram counts as failed.
	return Socket->SendTo(Data, Count, Sent, *Scratch) && Sent == Count;
}
