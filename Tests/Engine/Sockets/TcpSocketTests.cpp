#include "Common/TcpSocketBuilder.h"
#include "CoreMinimal.h"
#include "IPAddress.h"
#include "Interfaces/IPv4/IPv4Address.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "Logging/CapturedLog.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
struct FStreamDeleter
{
	void operator()(FSocket* Socket) const { ISocketSubsystem::Get()->DestroySocket(Socket); }
};
using FStreamPtr = std::unique_ptr<FSocket, FStreamDeleter>;

constexpr double PollSeconds = 0.01;
constexpr int32 MaxPolls = 500;

// One listener on a free loopback port and the clients that connect to it.
class FLoopbackTcp
{
public:
	explicit FLoopbackTcp(int32 Backlog = 8)
		: Listener(FTcpSocketBuilder(TEXT("test listener")).AsNonBlocking().AsReusable().BoundToAddress(FIPv4Address::InternalLoopback).Listening(Backlog).Build())
	{
	}

	int32 Port() const { return Listener ? Listener->GetPortNo() : 0; }

	FStreamPtr Connect() const
	{
		FStreamPtr Client(FTcpSocketBuilder(TEXT("test client")).AsBlocking().Build());
		const FIPv4Endpoint To(FIPv4Address::InternalLoopback, static_cast<uint16>(Port()));
		EXPECT_TRUE(Client && Client->Connect(*To.ToInternetAddr()));
		return Client;
	}

	// Waits (bounded) for a queued connection and accepts it.
	FStreamPtr Accept(FInternetAddr* OutPeer = nullptr) const
	{
		for (int32 Poll = 0; Poll < MaxPolls; ++Poll)
		{
			bool bPending = false;
			EXPECT_TRUE(Listener->HasPendingConnection(bPending));
			if (bPending)
			{
				return FStreamPtr(OutPeer ? Listener->Accept(*OutPeer, TEXT("accepted")) : Listener->Accept(TEXT("accepted")));
			}
			Listener->Wait(ESocketWaitConditions::WaitForRead, PollSeconds);
		}
		return nullptr;
	}

	FStreamPtr Listener;
};

// Sends all of Data over a (blocking) socket.
bool SendAll(FSocket& Socket, const std::vector<uint8>& Data, int32 Piece)
{
	for (size_t Offset = 0; Offset < Data.size();)
	{
		const int32 Count = static_cast<int32>(std::min<size_t>(Piece, Data.size() - Offset));
		int32 Sent = 0;
		if (!Socket.Send(Data.data() + Offset, Count, Sent) || Sent <= 0)
		{
			return false;
		}
		Offset += static_cast<size_t>(Sent);
	}
	return true;
}

// Polls until Predicate holds; false when the bound runs out.
bool PollUntil(FSocket& Socket, const std::function<bool()>& Predicate)
{
	for (int32 Poll = 0; Poll < MaxPolls; ++Poll)
	{
		if (Predicate())
		{
			return true;
		}
		Socket.Wait(ESocketWaitConditions::WaitForRead, PollSeconds);
	}
	return Predicate();
}
}

TEST(TcpSocketTests, TheBuilderMakesWhatItIsToldOrNothingWithOneLine)
{
	const FLoopbackTcp Taken;
	ASSERT_TRUE(Taken.Listener);
	const int32 TakenPort = Taken.Port();
	struct FCase
	{
		const char* Name;
		std::function<FTcpSocketBuilder(FTcpSocketBuilder)> Configure;
		bool bBuilt;
		const TCHAR* BoundTo;
	};
	const FCase Cases[] = {
		{"listening on loopback", [](FTcpSocketBuilder B) { return B.BoundToEndpoint(FIPv4Endpoint(FIPv4Address::InternalLoopback, 0)).Listening(8); }, true, TEXT("127.0.0.1")},
		{"listening on any", [](FTcpSocketBuilder B) { return B.BoundToAddress(FIPv4Address::Any).BoundToPort(0).Listening(8).AsReusable(); }, true, TEXT("0.0.0.0")},
		{"with buffers and lingering", [](FTcpSocketBuilder B) { return B.AsBlocking().WithReceiveBufferSize(131072).WithSendBufferSize(131072).Lingering(1).Listening(2); }, true, TEXT("0.0.0.0")},
		{"port taken", [TakenPort](FTcpSocketBuilder B) { return B.BoundToAddress(FIPv4Address::InternalLoopback).BoundToPort(TakenPort).Listening(8); }, false, nullptr},
		{"port out of range", [](FTcpSocketBuilder B) { return B.BoundToPort(70000).Listening(8); }, false, nullptr},
		{"address not on this machine", [](FTcpSocketBuilder B) { return B.BoundToAddress(FIPv4Address(192, 0, 2, 1)).Listening(8); }, false, nullptr},
		{"refused receive buffer", [](FTcpSocketBuilder B) { return B.WithReceiveBufferSize(-1); }, false, nullptr},
		{"refused send buffer", [](FTcpSocketBuilder B) { return B.WithSendBufferSize(-4096); }, false, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		FCapturedLog Log(TEXT("LogNetworking"));
		FStreamPtr Socket(Case.Configure(FTcpSocketBuilder(TEXT("table socket"))).Build());
		EXPECT_EQ(Socket != nullptr, Case.bBuilt) << Case.Name;
		EXPECT_EQ(Log.CountLinesWith("FTcpSocketBuilder: Failed to create the socket table socket as configured"), Case.bBuilt ? 0 : 1) << Case.Name;
		if (Socket)
		{
			EXPECT_EQ(Socket->GetSocketType(), SOCKTYPE_Streaming) << Case.Name;
			TSharedRef<FInternetAddr> Bound = ISocketSubsystem::Get()->CreateInternetAddr();
			Socket->GetAddress(*Bound);
			EXPECT_EQ(Bound->ToString(false), FString(Case.BoundTo)) << Case.Name;
			EXPECT_NE(Socket->GetPortNo(), 0) << Case.Name;
		}
	}
}

TEST(TcpSocketTests, AReusableListenerRebindsItsPortAfterClose)
{
	int32 Port = 0;
	{
		FLoopbackTcp First;
		ASSERT_TRUE(First.Listener);
		Port = First.Port();
		// A connection leaves the port in TIME_WAIT once closed: reuse is what lets it bind again.
		FStreamPtr Client = First.Connect();
		FStreamPtr Served = First.Accept();
		ASSERT_TRUE(Served);
	}
	FStreamPtr Again(FTcpSocketBuilder(TEXT("again")).AsReusable().BoundToAddress(FIPv4Address::InternalLoopback).BoundToPort(Port).Listening(8).Build());
	ASSERT_TRUE(Again);
	EXPECT_EQ(Again->GetPortNo(), Port);
}

TEST(TcpSocketTests, AcceptedConnectionsKnowTheirPeerAndCountPendingBytes)
{
	FLoopbackTcp Server;
	ASSERT_TRUE(Server.Listener);
	bool bPending = true;
	EXPECT_TRUE(Server.Listener->HasPendingConnection(bPending));
	EXPECT_FALSE(bPending);
	EXPECT_EQ(Server.Listener->Accept(TEXT("nothing waits")), nullptr);
	EXPECT_EQ(ISocketSubsystem::Get()->GetLastErrorCode(), SE_EWOULDBLOCK);

	FStreamPtr Client = Server.Connect();
	TSharedRef<FInternetAddr> Peer = ISocketSubsystem::Get()->CreateInternetAddr();
	FStreamPtr Served = Server.Accept(&Peer.Get());
	ASSERT_TRUE(Client && Served);
	EXPECT_EQ(Served->GetDescription(), TEXT("accepted"));
	EXPECT_EQ(Peer->ToString(true), FString::Printf(TEXT("127.0.0.1:%d"), Client->GetPortNo()));
	TSharedRef<FInternetAddr> ClientsPeer = ISocketSubsystem::Get()->CreateInternetAddr();
	ASSERT_TRUE(Client->GetPeerAddress(*ClientsPeer));
	EXPECT_EQ(ClientsPeer->GetPort(), Server.Port());
	EXPECT_EQ(Served->GetConnectionState(), SCS_Connected);
	EXPECT_EQ(Client->GetConnectionState(), SCS_Connected);
	EXPECT_EQ(Server.Listener->GetConnectionState(), SCS_NotConnected);

	uint32 Waiting = 99;
	EXPECT_FALSE(Served->HasPendingData(Waiting));
	EXPECT_EQ(Waiting, 0u);
	uint8 Buffer[16] = {};
	int32 Read = -1;
	EXPECT_FALSE(Served->Recv(Buffer, sizeof(Buffer), Read));
	EXPECT_EQ(Read, 0);
	EXPECT_EQ(ISocketSubsystem::Get()->GetLastErrorCode(), SE_EWOULDBLOCK);
	EXPECT_EQ(Served->GetConnectionState(), SCS_Connected) << "nothing to read is not an error";

	ASSERT_TRUE(SendAll(*Client, {1, 2, 3, 4, 5, 6, 7}, 3));
	ASSERT_TRUE(PollUntil(*Served, [&] { return Served->HasPendingData(Waiting) && Waiting == 7; }));
	ASSERT_TRUE(Served->Recv(Buffer, 4, Read));
	EXPECT_EQ(Read, 4);
	EXPECT_TRUE(Served->HasPendingData(Waiting));
	EXPECT_EQ(Waiting, 3u);
	ASSERT_TRUE(Served->Recv(Buffer + 4, sizeof(Buffer) - 4, Read));
	EXPECT_EQ(Read, 3);
	EXPECT_EQ(Buffer[6], 7);

	// Datagram-only and stream-only calls refuse the other kind.
	FStreamPtr Datagram(ISocketSubsystem::Get()->CreateSocket(NAME_DGram, TEXT("datagram")));
	ASSERT_TRUE(Datagram);
	EXPECT_FALSE(Datagram->Listen(8));
	int32 Sent = -1;
	EXPECT_FALSE(Datagram->Send(Buffer, 1, Sent));
	EXPECT_EQ(Sent, 0);
}

TEST(TcpSocketTests, TwoHundredKibTravelInPiecesAndArriveInOrder)
{
	FLoopbackTcp Server;
	ASSERT_TRUE(Server.Listener);
	FStreamPtr Client = Server.Connect();
	FStreamPtr Served = Server.Accept();
	ASSERT_TRUE(Client && Served);

	std::vector<uint8> Payload(200 * 1024);
	for (size_t Index = 0; Index < Payload.size(); ++Index)
	{
		Payload[Index] = static_cast<uint8>((Index * 131u) >> 3);
	}
	// The served side reads while the (blocking) client writes, so neither buffer has to hold it all.
	std::vector<uint8> Received;
	Received.reserve(Payload.size());
	bool bSent = false;
	std::thread Writer([&] { bSent = SendAll(*Client, Payload, 7000); });
	uint8 Chunk[16384];
	PollUntil(*Served, [&] {
		int32 Read = 0;
		while (Served->Recv(Chunk, sizeof(Chunk), Read))
		{
			Received.insert(Received.end(), Chunk, Chunk + Read);
		}
		return Received.size() >= Payload.size();
	});
	Writer.join();
	EXPECT_TRUE(bSent);
	EXPECT_EQ(Received.size(), Payload.size());
	EXPECT_TRUE(Received == Payload);
}

TEST(TcpSocketTests, AVanishedPeerReadsAsAnErrorAndFailsSendsWithoutASignal)
{
	FLoopbackTcp Server;
	ASSERT_TRUE(Server.Listener);
	FStreamPtr Client = Server.Connect();
	FStreamPtr Served = Server.Accept();
	ASSERT_TRUE(Client && Served);
	Client.reset();

	ASSERT_TRUE(PollUntil(*Served, [&] { return Served->GetConnectionState() == SCS_ConnectionError; }));
	uint8 Byte = 0;
	int32 Read = -1;
	EXPECT_FALSE(Served->Recv(&Byte, 1, Read));
	// The first write after the peer's close may still be taken; the peer's reset fails a later
	// one, as a failed call rather than a SIGPIPE that would end this process.
	const std::vector<uint8> Piece(1024, 0x5a);
	bool bFailed = false;
	for (int32 Attempt = 0; Attempt < 50 && !bFailed; ++Attempt)
	{
		int32 Sent = 0;
		bFailed = !Served->Send(Piece.data(), static_cast<int32>(Piece.size()), Sent);
		Served->Wait(ESocketWaitConditions::WaitForRead, PollSeconds);
	}
	EXPECT_TRUE(bFailed);
	EXPECT_EQ(Served->GetConnectionState(), SCS_ConnectionError);
}

TEST(TcpSocketTests, ABacklogHoldsQueuedClientsUntilAccepted)
{
	FLoopbackTcp Server(8);
	ASSERT_TRUE(Server.Listener);
	FStreamPtr First = Server.Connect();
	FStreamPtr Second = Server.Connect();
	ASSERT_TRUE(First && Second);
	FStreamPtr ServedFirst = Server.Accept();
	FStreamPtr ServedSecond = Server.Accept();
	ASSERT_TRUE(ServedFirst && ServedSecond);
	bool bPending = true;
	EXPECT_TRUE(Server.Listener->HasPendingConnection(bPending));
	EXPECT_FALSE(bPending);

	// Each accepted socket is its own client's.
	TSharedRef<FInternetAddr> Peer = ISocketSubsystem::Get()->CreateInternetAddr();
	ASSERT_TRUE(ServedSecond->GetPeerAddress(*Peer));
	EXPECT_EQ(Peer->GetPort(), Second->GetPortNo());
	ASSERT_TRUE(SendAll(*Second, {42}, 1));
	uint32 Waiting = 0;
	EXPECT_TRUE(PollUntil(*ServedSecond, [&] { return ServedSecond->HasPendingData(Waiting); }));
	EXPECT_FALSE(ServedFirst->HasPendingData(Waiting));
}

TEST(TcpSocketTests, ANonBlockingConnectCompletesInTheBackground)
{
	FLoopbackTcp Server;
	ASSERT_TRUE(Server.Listener);
	FStreamPtr Client(FTcpSocketBuilder(TEXT("non-blocking client")).AsNonBlocking().Build());
	ASSERT_TRUE(Client);
	ASSERT_TRUE(Client->Connect(*FIPv4Endpoint(FIPv4Address::InternalLoopback, static_cast<uint16>(Server.Port())).ToInternetAddr()));
	EXPECT_TRUE(Client->Wait(ESocketWaitConditions::WaitForWrite, 5.0));
	EXPECT_EQ(Client->GetConnectionState(), SCS_Connected);
	EXPECT_TRUE(Server.Accept());

	// Nobody listens on a port just given back: the connection is refused, as a state, not a hang.
	int32 ClosedPort = 0;
	{
		FLoopbackTcp Gone;
		ClosedPort = Gone.Port();
	}
	FStreamPtr Refused(FTcpSocketBuilder(TEXT("refused client")).AsNonBlocking().Build());
	ASSERT_TRUE(Refused);
	Refused->Connect(*FIPv4Endpoint(FIPv4Address::InternalLoopback, static_cast<uint16>(ClosedPort)).ToInternetAddr());
	Refused->Wait(ESocketWaitConditions::WaitForWrite, 5.0);
	EXPECT_EQ(Refused->GetConnectionState(), SCS_ConnectionError);
}

TEST(TcpSocketTests, AddressesAndEndpointsParseNumericTextOnly)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bAddress;
		bool bEndpoint;
		const TCHAR* Printed;
	};
	const FCase Cases[] = {
		{TEXT("127.0.0.1"), true, false, TEXT("127.0.0.1")},
		{TEXT("0.0.0.0"), true, false, TEXT("0.0.0.0")},
		{TEXT("10.20.30.40:8080"), false, true, TEXT("10.20.30.40:8080")},
		{TEXT("1.2.3.256"), false, false, nullptr},
		{TEXT("host.example:80"), false, false, nullptr},
		{TEXT("1.2.3.4:99999"), false, false, nullptr},
		{TEXT(""), false, false, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		FIPv4Address Address(9, 9, 9, 9);
		EXPECT_EQ(FIPv4Address::Parse(Case.Text, Address), Case.bAddress) << Case.Text;
		EXPECT_EQ(Address.ToString(), Case.bAddress ? FString(Case.Printed) : FString(TEXT("9.9.9.9"))) << Case.Text;
		FIPv4Endpoint Endpoint(FIPv4Address(9, 9, 9, 9), 9);
		EXPECT_EQ(FIPv4Endpoint::Parse(Case.Text, Endpoint), Case.bEndpoint) << Case.Text;
		EXPECT_EQ(Endpoint.ToString(), Case.bEndpoint ? FString(Case.Printed) : FString(TEXT("9.9.9.9:9"))) << Case.Text;
	}
	EXPECT_EQ(FIPv4Endpoint(*FIPv4Endpoint(FIPv4Address::InternalLoopback, 7777).ToInternetAddr()), FIPv4Endpoint(FIPv4Address(127, 0, 0, 1), 7777));
}
