#include "Net/IpNetDriver.h"

#include "Engine/URL.h"
#include "Net/IpConnection.h"
#include "Net/NetLog.h"
#include "Private/Net/IpReceiveQueue.h"
#include "Private/Net/NetPacketLink.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
	sockaddr_in MakeAddress(uint32 Address, uint16 Port)
	{
		sockaddr_in Result;
		std::memset(&Result, 0, sizeof(Result));
		Result.sin_family = AF_INET;
		Result.sin_addr.s_addr = htonl(Address);
		Result.sin_port = htons(Port);
		return Result;
	}
}

struct UIpNetDriver::FReceiver
{
	static constexpr int32 MaxDatagramsPerWake = 4096;

	FIpReceiveQueue Queue;
	std::atomic<bool> bStop{false};
	std::thread Thread;

	void Run(int32 Socket)
	{
		// Sized for the largest datagram; the queue copies only what it keeps.
		TArray<uint8> Buffer;
		Buffer.SetNumUninitialized(FNetPacketLink::MaxPacketSize + 1);
		pollfd Wait{Socket, POLLIN, 0};
		while (!bStop)
		{
			// Wakes now and then to see whether the driver is shutting down.
			if (::poll(&Wait, 1, 20) <= 0)
			{
				continue;
			}
			// A flood that never lets the socket run dry still lets the thread see a shutdown.
			for (int32 Read = 0; Read < MaxDatagramsPerWake && !bStop; ++Read)
			{
				sockaddr_in From;
				socklen_t FromLength = sizeof(From);
				const ssize_t Count = ::recvfrom(Socket, Buffer.GetData(), Buffer.Num(), 0, reinterpret_cast<sockaddr*>(&From), &FromLength);
				if (Count < 0)
				{
					break;
				}
				Queue.Push(FNetAddress{ntohl(From.sin_addr.s_addr), ntohs(From.sin_port)}, Buffer.GetData(), static_cast<int32>(Count));
			}
		}
	}
};

UIpNetDriver::~UIpNetDriver()
{
	CloseSocket();
}

bool UIpNetDriver::OpenSocket(uint32 BindAddress, uint16 BindPort, FString& Error)
{
	Socket = ::socket(AF_INET, SOCK_DGRAM, 0);
	if (Socket < 0)
	{
		Error = FString::Printf(TEXT("socket() failed: %s"), UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	// A flood between two polls must not fill the socket's buffer and push the live peers'
	// datagrams out: ask for room for a frame's worth of a flood (the system caps it).
	constexpr int ReceiveBufferBytes = 4 * 1024 * 1024;
	::setsockopt(Socket, SOL_SOCKET, SO_RCVBUF, &ReceiveBufferBytes, sizeof(ReceiveBufferBytes));
	const int Flags = ::fcntl(Socket, F_GETFL, 0);
	sockaddr_in Local = MakeAddress(BindAddress, BindPort);
	if (Flags < 0 || ::fcntl(Socket, F_SETFL, Flags | O_NONBLOCK) != 0 || ::bind(Socket, reinterpret_cast<sockaddr*>(&Local), sizeof(Local)) != 0)
	{
		Error = FString::Printf(TEXT("Cannot bind UDP port %u: %s"), BindPort, UTF8_TO_TCHAR(std::strerror(errno)));
		CloseSocket();
		return false;
	}
	socklen_t Length = sizeof(Local);
	::getsockname(Socket, reinterpret_cast<sockaddr*>(&Local), &Length);
	LocalPort = ntohs(Local.sin_port);
	return true;
}

void UIpNetDriver::CloseSocket()
{
	StopReceiveThread();
	if (Socket >= 0)
	{
		::close(Socket);
		Socket = -1;
	}
}

bool UIpNetDriver::InitListen(const FURL& ListenURL, FString& Error)
{
	if (ListenURL.Port < 0 || ListenURL.Port > 65535 || !OpenSocket(INADDR_LOOPBACK, static_cast<uint16>(ListenURL.Port), Error))
	{
		if (Error.IsEmpty())
		{
			Error = FString::Printf(TEXT("Invalid port %d"), ListenURL.Port);
		}
		return false;
	}
	UE_LOG(LogNet, Log, TEXT("Listening on 127.0.0.1:%u"), LocalPort);
	StartReceiveThread();
	return true;
}

bool UIpNetDriver::InitConnect(const FURL& ConnectURL, FString& Error)
{
	in_addr Parsed;
	if (::inet_pton(AF_INET, TCHAR_TO_UTF8(*ConnectURL.Host), &Parsed) != 1 || ConnectURL.Port <= 0 || ConnectURL.Port > 65535)
	{
		Error = FString::Printf(TEXT("Not a numeric IPv4 address and port: %s:%d"), *ConnectURL.Host, ConnectURL.Port);
		return false;
	}
	if (!OpenSocket(INADDR_ANY, 0, Error))
	{
		return false;
	}
	// Connected, so that the system reports a host whose port is closed (the host quit, or
	// never listened) instead of the client waiting for its time-out.
	sockaddr_in Remote = MakeAddress(ntohl(Parsed.s_addr), static_cast<uint16>(ConnectURL.Port));
	if (::connect(Socket, reinterpret_cast<sockaddr*>(&Remote), sizeof(Remote)) != 0)
	{
		Error = FString::Printf(TEXT("Cannot reach %s:%d: %s"), *ConnectURL.Host, ConnectURL.Port, UTF8_TO_TCHAR(std::strerror(errno)));
		CloseSocket();
		return false;
	}
	UIpConnection* Connection = NewObject<UIpConnection>(this);
	Connection->RemoteAddress = ntohl(Parsed.s_addr);
	Connection->RemotePort = static_cast<uint16>(ConnectURL.Port);
	BeginConnect(Connection);
	UE_LOG(LogNet, Log, TEXT("Connecting to %s"), *Connection->LowLevelGetRemoteAddress());
	return true;
}

void UIpNetDriver::Shutdown()
{
	Super::Shutdown();
	CloseSocket();
}

void UIpNetDriver::SendTo(uint32 Address, uint16 Port, const uint8* Data, int32 Count)
{
	if (Socket < 0)
	{
		return;
	}
	sockaddr_in Remote = MakeAddress(Address, Port);
	// A full send buffer loses the datagram, which the packet layer treats as any loss.
	::sendto(Socket, Data, static_cast<size_t>(Count), 0, reinterpret_cast<sockaddr*>(&Remote), sizeof(Remote));
}

void UIpNetDriver::SendDatagram(const FNetAddress& To, const uint8* Data, int32 Count)
{
	SendTo(To.Address, To.Port, Data, Count);
}

UNetConnection* UIpNetDriver::CreateClientConnection(const FNetAddress& Address)
{
	UIpConnection* Connection = NewObject<UIpConnection>(this);
	Connection->RemoteAddress = Address.Address;
	Connection->RemotePort = Address.Port;
	return Connection;
}

void UIpNetDriver::StartReceiveThread()
{
	Receiver = new FReceiver();
	Receiver->Thread = std::thread([Receiver = Receiver, Socket = Socket] { Receiver->Run(Socket); });
}

void UIpNetDriver::StopReceiveThread()
{
	if (Receiver != nullptr && Receiver->Thread.joinable())
	{
		Receiver->bStop = true;
		Receiver->Thread.join();
	}
	delete Receiver;
	Receiver = nullptr;
}

void UIpNetDriver::PollIncoming()
{
	if (Receiver != nullptr)
	{
		PollServerQueue();
		return;
	}
	PollSocketDirectly();
}

void UIpNetDriver::PublishLiveAddresses()
{
	TArray<FNetAddress, TInlineAllocator<FIpReceiveQueue::MaxLiveAddresses>> Live;
	for (const UNetConnection* Connection : ClientConnections)
	{
		if (Connection != nullptr && Live.Num() < FIpReceiveQueue::MaxLiveAddresses)
		{
			Live.Add(Connection->GetRemoteNetAddress());
		}
	}
	Receiver->Queue.SetLiveAddresses(Live);
}

void UIpNetDriver::PollServerQueue()
{
	PublishLiveAddresses();
	TArray<FIpReceiveQueue::FDatagram> LiveDatagrams;
	TArray<FIpReceiveQueue::FDatagram> StrangerDatagrams;
	Receiver->Queue.Drain(LiveDatagrams, StrangerDatagrams);
	for (const TArray<FIpReceiveQueue::FDatagram>* Queue : {&LiveDatagrams, &StrangerDatagrams})
	{
		for (const FIpReceiveQueue::FDatagram& Datagram : *Queue)
		{
			ServerReceivedDatagram(Datagram.From, Datagram.Data.GetData(), Datagram.Data.Num());
		}
	}
	// A connection the strangers' handshakes opened just now is live from its next datagram on.
	PublishLiveAddresses();
}

void UIpNetDriver::PollSocketDirectly()
{
	static uint8 Buffer[FNetPacketLink::MaxPacketSize + 1];
	// A flood beyond this waits in the socket's buffer (and what overflows it is lost, as any
	// datagram may be): the frame goes on, and with it the sending to the live connections.
	constexpr int32 MaxDatagramsPerPoll = 2048;
	for (int32 Read = 0; Socket >= 0 && Read < MaxDatagramsPerPoll; ++Read)
	{
		sockaddr_in From;
		socklen_t FromLength = sizeof(From);
		const ssize_t Count = ::recvfrom(Socket, Buffer, sizeof(Buffer), 0, reinterpret_cast<sockaddr*>(&From), &FromLength);
		if (Count < 0)
		{
			if (errno == ECONNREFUSED && !IsServer() && ServerConnection != nullptr && !ServerConnection->IsClosed())
			{
				const bool bJoined = ServerConnection->ClientLoginState == EClientLoginState::ReceivedJoin;
				const FString Text = FString::Printf(TEXT("%s is unreachable: nothing listens there"), *ServerConnection->LowLevelGetRemoteAddress());
				UE_LOG(LogNet, Warning, TEXT("%s"), *Text);
				NotifyConnectionFailure(ServerConnection, bJoined ? ENetworkFailure::ConnectionLost : ENetworkFailure::PendingConnectionFailure, Text);
				ServerConnection->Close();
			}
			break;
		}
		const FNetAddress Source{ntohl(From.sin_addr.s_addr), ntohs(From.sin_port)};
		if (IsServer())
		{
			ServerReceivedDatagram(Source, Buffer, static_cast<int32>(Count));
		}
		else if (ServerConnection != nullptr && ServerConnection->GetRemoteNetAddress() == Source)
		{
			ClientReceivedDatagram(Buffer, static_cast<int32>(Count));
		}
	}
}
