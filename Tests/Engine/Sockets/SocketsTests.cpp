#include "CoreMinimal.h"
#include "IPAddress.h"
#include "Logging/CapturedLog.h"
#include "Misc/OutputDeviceNull.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <gtest/gtest.h>

namespace
{
struct FSocketDeleter
{
	void operator()(FSocket* Socket) const { ISocketSubsystem::Get()->DestroySocket(Socket); }
};
using FSocketPtr = std::unique_ptr<FSocket, FSocketDeleter>;

FSocketPtr BoundLoopbackSocket()
{
	ISocketSubsystem* Sockets = ISocketSubsystem::Get();
	FSocketPtr Socket(Sockets->CreateSocket(NAME_DGram, TEXT("test")));
	TSharedRef<FInternetAddr> Local = Sockets->CreateInternetAddr();
	Local->SetLoopbackAddress();
	Local->SetPort(0);
	EXPECT_TRUE(Socket && Socket->SetNonBlocking(true) && Socket->Bind(*Local));
	return Socket;
}
}

TEST(SocketSubsystemTests, ThePlatformAnswersToEveryNameWarningOnceForAnUnknownOne)
{
	ISocketSubsystem* Platform = ISocketSubsystem::Get();
	ASSERT_NE(Platform, nullptr);
	EXPECT_EQ(ISocketSubsystem::Get(TEXT("WINDOWS")), Platform);
	EXPECT_EQ(ISocketSubsystem::Get(TEXT("PLATFORM")), Platform);
	{
		FCapturedLog Log(TEXT("LogSockets"));
		EXPECT_EQ(ISocketSubsystem::Get(TEXT("SOMESTORE")), Platform);
		EXPECT_EQ(ISocketSubsystem::Get(TEXT("SOMESTORE")), Platform);
		EXPECT_EQ(Log.CountLinesWith("No socket subsystem SOMESTORE"), 1);
	}

	FOutputDeviceNull NoOutput;
	bool bCanBindAll = true;
	TSharedRef<FInternetAddr> Local = Platform->GetLocalHostAddr(NoOutput, bCanBindAll);
	EXPECT_EQ(Local->ToString(false), TEXT("127.0.0.1"));
	EXPECT_FALSE(bCanBindAll);
	EXPECT_EQ(Platform->CreateSocket(FName(TEXT("Raw")), TEXT("no such type")), nullptr);
	EXPECT_EQ(Platform->GetLastErrorCode(), SE_EINVAL);
}

TEST(SocketSubsystemTests, AddressesReadOnlyNumericIpv4)
{
	struct FCase
	{
		const TCHAR* Text;
		bool bValid;
		const TCHAR* WithPort;
	};
	const FCase Cases[] = {
		{TEXT("127.0.0.1"), true, TEXT("127.0.0.1:9")},
		{TEXT("10.1.2.3:7777"), true, TEXT("10.1.2.3:7777")},
		{TEXT("255.255.255.255:65535"), true, TEXT("255.255.255.255:65535")},
		{TEXT("256.0.0.1"), false, nullptr},
		{TEXT("1.2.3"), false, nullptr},
		{TEXT("1.2.3.4.5"), false, nullptr},
		{TEXT("1.2.3.4:65536"), false, nullptr},
		{TEXT("1.2.3.4:"), false, nullptr},
		{TEXT("localhost"), false, nullptr},
		{TEXT(" 1.2.3.4"), false, nullptr},
		{TEXT(""), false, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		TSharedRef<FInternetAddr> Addr = ISocketSubsystem::Get()->CreateInternetAddr(0x01020304u, 9);
		bool bValid = false;
		Addr->SetIp(Case.Text, bValid);
		EXPECT_EQ(bValid, Case.bValid) << Case.Text;
		EXPECT_EQ(Addr->ToString(true), Case.bValid ? FString(Case.WithPort) : FString(TEXT("1.2.3.4:9"))) << Case.Text;
	}
}

TEST(SocketSubsystemTests, DatagramsTravelOverLoopbackAndAnEmptySocketWouldBlock)
{
	ISocketSubsystem* Sockets = ISocketSubsystem::Get();
	FSocketPtr Receiver = BoundLoopbackSocket();
	FSocketPtr Sender = BoundLoopbackSocket();
	ASSERT_TRUE(Receiver && Sender);
	TSharedRef<FInternetAddr> To = Sockets->CreateInternetAddr();
	Receiver->GetAddress(*To);
	EXPECT_EQ(To->ToString(false), TEXT("127.0.0.1"));
	EXPECT_NE(Receiver->GetPortNo(), 0);

	uint8 Buffer[8] = {};
	int32 Read = -1;
	TSharedRef<FInternetAddr> From = Sockets->CreateInternetAddr();
	EXPECT_FALSE(Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *From));
	EXPECT_EQ(Read, 0);
	EXPECT_EQ(Sockets->GetLastErrorCode(), SE_EWOULDBLOCK);

	const uint8 Payload[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
	int32 Sent = 0;
	ASSERT_TRUE(Sender->SendTo(Payload, sizeof(Payload), Sent, *To));
	EXPECT_EQ(Sent, 10);
	// A datagram is read whole or cut at the buffer: never split over reads.
	bool bReceived = false;
	for (int32 Attempt = 0; Attempt < 1000 && !bReceived; ++Attempt)
	{
		bReceived = Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *From);
	}
	ASSERT_TRUE(bReceived);
	EXPECT_EQ(Read, 8);
	EXPECT_EQ(Buffer[7], 8);
	EXPECT_EQ(From->GetPort(), Sender->GetPortNo());
	EXPECT_FALSE(Receiver->RecvFrom(Buffer, sizeof(Buffer), Read, *From));
}
