#include "Game/Automation/DebugCommands_Interface.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPAConnection.h"
#include "Game/Automation/QPAConnectionManager.h"
#include "Game/Automation/QPAConnectionTicker.h"
#include "Game/Automation/QPAConnections.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Logging/CapturedLog.h"
#include "World/GameWorldTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace
{
	// A free loopback port: bound, read back and let go.
	// Two loopback ports free now, and distinct: each probe stays bound until both are known, as
	// the kernel may hand a just-closed port out again at once (both listeners then asked for one
	// port, and the second never listened).
	void FreePorts(int32& OutFirst, int32& OutSecond)
	{
		int Sockets[2];
		int32 Ports[2];
		for (int32 Index = 0; Index < 2; ++Index)
		{
			Sockets[Index] = ::socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in Address = {};
			Address.sin_family = AF_INET;
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			socklen_t Length = sizeof(Address);
			::bind(Sockets[Index], reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
			::getsockname(Sockets[Index], reinterpret_cast<sockaddr*>(&Address), &Length);
			Ports[Index] = ntohs(Address.sin_port);
		}
		for (const int Socket : Sockets)
		{
			::close(Socket);
		}
		OutFirst = Ports[0];
		OutSecond = Ports[1];
	}

	size_t CountOf(const std::string& Text, const std::string& Part)
	{
		size_t Count = 0;
		for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + 1))
		{
			++Count;
		}
		return Count;
	}

	// The test tool's end of one connection: a plain blocking loopback socket.
	class FToolSocket
	{
	public:
		~FToolSocket() { Close(); }

		bool Connect(int32 Port)
		{
			Close();
			Socket = ::socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in Address = {};
			Address.sin_family = AF_INET;
			Address.sin_port = htons(static_cast<uint16>(Port));
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			return ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
		}
		void Send(const std::string& Text) const { ::send(Socket, Text.data(), Text.size(), MSG_NOSIGNAL); }
		// Whatever arrives within TimeoutMs.
		std::string Receive(int TimeoutMs = 200)
		{
			std::string Text;
			char Buffer[65536];
			pollfd Poll = {Socket, POLLIN, 0};
			while (::poll(&Poll, 1, TimeoutMs) > 0)
			{
				const ssize_t Count = ::recv(Socket, Buffer, sizeof(Buffer), 0);
				if (Count <= 0)
				{
					break;
				}
				Text.append(Buffer, static_cast<size_t>(Count));
				TimeoutMs = 50;
			}
			return Text;
		}
		// Reads until Count replies (or the text Until) arrived; generous, as the game's sender is
		// a thread of its own and the machine may be busy.
		std::string ReceiveUntil(const std::string& Until, size_t Count)
		{
			std::string Text;
			char Buffer[65536];
			pollfd Poll = {Socket, POLLIN, 0};
			for (int32 Wait = 0; Wait < 100 && CountOf(Text, Until) < Count; ++Wait)
			{
				if (::poll(&Poll, 1, 50) <= 0)
				{
					continue;
				}
				const ssize_t Received = ::recv(Socket, Buffer, sizeof(Buffer), 0);
				if (Received <= 0)
				{
					break;
				}
				Text.append(Buffer, static_cast<size_t>(Received));
			}
			return Text;
		}
		void Close()
		{
			if (Socket >= 0)
			{
				::close(Socket);
				Socket = -1;
			}
		}

	private:
		int Socket = -1;
	};

	class FReplyingCommand : public IDebugCommands_Interface
	{
	public:
		virtual bool Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply) override
		{
			QPAJsonHelper::SetCommand(Reply, TEXT("Echo"));
			return true;
		}
	};

	const std::string EndOfReply = std::string("{EOC}") + '\0';
	const std::string PingText = std::string("Ping") + '\0';
	const std::string Request = R"({"Header":{},"Body":{"Command":"echo"}})";

	class FAutomationConnectionTest : public FGameWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FGameWorldTest::SetUp();
			Actor = World->SpawnActor<AVQEAutomationActor>();
			Actor->CreateDebugCommandManager();
			Actor->GetDebugCommandManager()->AddCommandClass(TEXT("Echo"), &Echo);
			Manager = new QPAConnectionManager(TEXT("Test"));
			Manager->Initialise(Actor);
			FreePorts(CommandPort, StreamingPort);
			Manager->Connect(TEXT("Tool"), StreamingPort, CommandPort);
			Actor->SetQPAConnectionManager(Manager);
		}

		// Game time by hand: a quarter second a tick.
		void Tick(int32 Count = 1)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				Manager->Tick(0.25f);
			}
		}

		QPAConnection& Command() const { return *Manager->FindPair(TEXT("Tool"))->GetCommandConnection(); }
		QPAConnection& Streaming() const { return *Manager->FindPair(TEXT("Tool"))->GetStreamingConnection(); }

		FReplyingCommand Echo;
		AVQEAutomationActor* Actor = nullptr;
		QPAConnectionManager* Manager = nullptr;
		int32 CommandPort = 0;
		int32 StreamingPort = 0;
	};
}

TEST_F(FAutomationConnectionTest, ListensAfterASecondAndAnswersASecondAfterTheToolConnects)
{
	FToolSocket Tool;
	Tick(3);
	EXPECT_EQ(Command().GetState(), CreateSocket);
	EXPECT_FALSE(Tool.Connect(CommandPort)) << "nothing listens before 1.0 s";
	Tick();
	EXPECT_EQ(Command().GetState(), ConnectionListener);
	ASSERT_TRUE(Tool.Connect(CommandPort));
	Tool.Send(Request);
	Tick();
	EXPECT_EQ(Command().GetState(), ConnectionWait);
	EXPECT_TRUE(Command().IsConnected());
	EXPECT_EQ(Command().GetStatusString(), TEXT("Connected"));
	Tick(4);
	EXPECT_EQ(Tool.Receive(50), "") << "no reply during the connection wait";
	Tick();
	const std::string Reply = Tool.ReceiveUntil(EndOfReply, 1);
	EXPECT_EQ(CountOf(Reply, EndOfReply), 1u) << Reply;
	EXPECT_NE(Reply.find("\"Command\": \"Echo\""), std::string::npos) << Reply;
	EXPECT_EQ(Reply.find("Ping"), std::string::npos) << "the command connection sends no keep-alive";

	// Two commands in one write get two replies; one split over writes gets one, once whole.
	Tool.Send(Request + "\r\n" + Request);
	Tick();
	EXPECT_EQ(CountOf(Tool.ReceiveUntil(EndOfReply, 2), EndOfReply), 2u);
	Tool.Send(Request.substr(0, 10));
	Tick();
	EXPECT_EQ(Tool.Receive(50), "");
	Tool.Send(Request.substr(10));
	Tick();
	EXPECT_EQ(CountOf(Tool.ReceiveUntil(EndOfReply, 1), EndOfReply), 1u);

	// A flood is served at most eight commands a frame.
	std::string Flood;
	for (int32 Index = 0; Index < 20; ++Index)
	{
		Flood += Request;
	}
	Tool.Send(Flood);
	Tick();
	const std::string FirstFrame = Tool.ReceiveUntil(EndOfReply, 8) + Tool.Receive(100);
	EXPECT_EQ(CountOf(FirstFrame, EndOfReply), 8u);
	Tick(2);
	EXPECT_EQ(CountOf(Tool.ReceiveUntil(EndOfReply, 12), EndOfReply), 12u) << "the rest follow on the next frames";
}

TEST_F(FAutomationConnectionTest, AStreamingToolThatLeavesResetsThePairWhichListensAgain)
{
	FToolSocket Tool;
	FToolSocket Stream;
	Tick(4);
	ASSERT_TRUE(Tool.Connect(CommandPort));
	ASSERT_TRUE(Stream.Connect(StreamingPort));
	Tick(6);
	EXPECT_EQ(Streaming().GetState(), SocketWait);
	// Pings come every fourth quarter second, and only on the streaming connection.
	for (int32 Second = 0; Second < 2; ++Second)
	{
		Tick(4);
		EXPECT_EQ(Stream.ReceiveUntil(PingText, 1), PingText) << Second;
	}
	EXPECT_EQ(Tool.Receive(50), "");
	EXPECT_EQ(Manager->StreamData(TEXT("Tool"), TEXT("{}")), 1);
	EXPECT_EQ(Stream.ReceiveUntil(EndOfReply, 1), "{}" + EndOfReply);
	EXPECT_EQ(Manager->StreamData(TEXT("Nobody"), TEXT("{}")), -1);
	EXPECT_TRUE(Manager->HasActiveConnections());

	// Seen on the next frame, shut down on the one after, the pair reset on the third.
	Stream.Close();
	FCapturedLog Log(TEXT("LogQPAConnectionManager"));
	Tick(3);
	EXPECT_EQ(Log.CountLinesWith("Tool reset"), 1);
	EXPECT_FALSE(Command().IsConnected());
	EXPECT_FALSE(Streaming().IsConnected());
	EXPECT_FALSE(Manager->HasActiveConnections());
	EXPECT_EQ(Manager->StreamData(TEXT("Tool"), TEXT("{}")), -1);
	EXPECT_EQ(Tool.Receive(50), "") << "the command side was closed with the pair";
	Tick(4);
	EXPECT_EQ(Command().GetState(), ConnectionListener);
	EXPECT_EQ(Streaming().GetState(), ConnectionListener);
	ASSERT_TRUE(Tool.Connect(CommandPort)) << "the same ports listen again";
	ASSERT_TRUE(Stream.Connect(StreamingPort));
	Tool.Send(Request);
	Tick(6);
	EXPECT_EQ(CountOf(Tool.ReceiveUntil(EndOfReply, 1), EndOfReply), 1u);
}

TEST_F(FAutomationConnectionTest, AToolThatConnectsWhileAnotherIsServedWaitsItsTurnAndIsServedAfterTheReset)
{
	FToolSocket First;
	FToolSocket Waiting;
	Tick(4);
	ASSERT_TRUE(First.Connect(CommandPort));
	Tick(6);
	EXPECT_EQ(Command().GetState(), SocketWait);
	ASSERT_TRUE(Waiting.Connect(CommandPort)) << "the listening socket's backlog takes the second tool";
	Waiting.Send(Request);
	First.Send(Request);
	Tick();
	EXPECT_EQ(CountOf(First.ReceiveUntil(EndOfReply, 1), EndOfReply), 1u);
	EXPECT_EQ(Waiting.Receive(50), "") << "one tool at a time";

	// The first leaves (its last bytes unread, as a tool closing at once leaves them): the pair
	// is reset, and the waiting tool is neither reset nor dropped but accepted a second later.
	First.Send(Request);
	First.Close();
	FCapturedLog Log(TEXT("LogQPAConnectionManager"));
	// Read and answered, the close seen, shut down, reset: four frames.
	Tick(4);
	EXPECT_EQ(Log.CountLinesWith("Tool reset"), 1);
	Tick(4);
	EXPECT_EQ(Command().GetState(), ConnectionListener);
	Tick();
	EXPECT_TRUE(Command().IsConnected());
	Tick(5);
	const std::string Reply = Waiting.ReceiveUntil(EndOfReply, 1);
	EXPECT_EQ(CountOf(Reply, EndOfReply), 1u) << "the command sent while waiting is answered";

	// Between the reset and the next accept the port takes new tools as well.
	Waiting.Close();
	Tick(3);
	FToolSocket Later;
	ASSERT_TRUE(Later.Connect(CommandPort)) << "the port listens on through the reset";
	Later.Send(Request);
	Tick(10);
	EXPECT_EQ(CountOf(Later.ReceiveUntil(EndOfReply, 1), EndOfReply), 1u);
}

TEST_F(FAutomationConnectionTest, ASecondPairOfOneNameIsRefusedAndATakenPortIsRetriedEveryFrame)
{
	FCapturedLog ManagerLog(TEXT("LogQPAConnectionManager"));
	int32 OtherCommandPort = 0;
	int32 OtherStreamingPort = 0;
	FreePorts(OtherCommandPort, OtherStreamingPort);
	Manager->Connect(TEXT("Tool"), OtherStreamingPort, OtherCommandPort);
	EXPECT_EQ(ManagerLog.CountLinesWith("a pair named Tool exists already"), 1);
	EXPECT_EQ(Manager->FindPair(TEXT("Tool"))->GetCommandConnection()->GetPort(), CommandPort) << "the first pair keeps running";

	// Another program holds the streaming port: the connection tries again each frame.
	const int Holder = ::socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in Address = {};
	Address.sin_family = AF_INET;
	Address.sin_port = htons(static_cast<uint16>(StreamingPort));
	Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	ASSERT_EQ(::bind(Holder, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)), 0);
	::listen(Holder, 1);
	FCapturedLog Log(TEXT("LogQPAConnection"));
	Tick(10);
	EXPECT_EQ(Streaming().GetState(), SocketShutDown);
	EXPECT_FALSE(Streaming().IsDisconnecting()) << "a failed creation does not reset the pair";
	EXPECT_EQ(Command().GetState(), ConnectionListener);
	EXPECT_EQ(Log.CountLinesWith("cannot listen on"), 1) << "said once a second, however often it is tried";
	::close(Holder);
	Tick();
	EXPECT_EQ(Streaming().GetState(), ConnectionListener) << "the next frame's try succeeds";
}

TEST_F(FAutomationConnectionTest, TheTickersWaitsLastASecondOfWallClockWhateverTheFramesGameTime)
{
	QPAConnectionTicker Ticker(Manager);
	const double Start = FPlatformTime::Seconds();
	// A fixed-step host running ahead of the clock: five seconds of game time in one frame.
	Ticker.Tick(5.f);
	EXPECT_EQ(Command().GetState(), CreateSocket) << "game time ends no wait";

	// A host whose frames fall behind the clock: sixtieths of a second, each a tenth apart, fewer
	// than sixty of them (under a second of game time) however loaded the machine.
	for (int32 Frame = 0; Frame < 40 && Command().GetState() == CreateSocket; ++Frame)
	{
		FPlatformProcess::Sleep(0.1f);
		Ticker.Tick(1.f / 60.f);
	}
	EXPECT_EQ(Command().GetState(), ConnectionListener) << "a second of wall clock ends the wait";
	EXPECT_GE(FPlatformTime::Seconds() - Start, 1.0) << "and no less";
}
