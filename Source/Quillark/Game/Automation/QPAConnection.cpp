/*
 * Serves one tool at a time over a listening TCP socket, as a state machine stepped by Update. It
 * opens the listener, accepts a tool, pauses, then on each update reads bytes into Framing, runs
 * complete commands and queues their replies. Replies and pings go to a pool with one thread,
 * which shares the counters and the bBroken and bCancelSends flags with the updating side. A lost
 * tool leads to SocketShutDown, which raises bDisconnecting; Reset or Disconnect then makes the
 * connection ready to start over.
 */
#include "Game/Automation/QPAConnection.h"

#include "Common/TcpSocketBuilder.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPASendTask.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "IPAddress.h"
#include "Misc/QueuedThreadPool.h"
#include "Misc/ScopeLock.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

#include <cstring>

DEFINE_LOG_CATEGORY_STATIC(LogQPAConnection, Log, All);

const int32 QPAConnection::DEFAULT_AUTOMATION_SEND_BUFFER = 131072;
const int32 QPAConnection::DEFAULT_AUTOMATION_RECEIVE_BUFFER = 131072;
const int32 QPAConnection::DEFAULT_AUTOMATION_PING_TIME = 1;

namespace
{
	// How long one wait of a stalled write lasts before it looks at the clock and the cancel flag.
	constexpr double WriteWaitSlice = 0.05;
}

// The port is clamped before it is narrowed to 16 bits, so 70000 becomes 65535 instead of wrapping
// to 4464.
QPAConnection::QPAConnection(AVQEAutomationActor* InOwner, FString InName, int32 InPort, bool bInPingEnabled, FIPv4Address InBindAddress)
	: StateNames{TEXT("Invalid Socket State"), TEXT("Create Socket State"), TEXT("Connection Listener State"), TEXT("Connection Wait State"), TEXT("Socket Wait State"), TEXT("Socket ShutDown State")}
	, bPingEnabled(bInPingEnabled)
	, Name(MoveTemp(InName))
	, Owner(InOwner)
	, Port(InPort)
	, SocketSubsystem(ISocketSubsystem::Get(TEXT("WINDOWS")))
	, BoundEndpoint(InBindAddress, static_cast<uint16>(FMath::Clamp(InPort, 0, 65535)))
{
}

QPAConnection::~QPAConnection()
{
	// Must come before the pool goes: queued tasks hold a pointer to this connection, and
	// Disconnect waits for them.
	Disconnect();
	if (Sender != nullptr)
	{
		Sender->Destroy();
		delete Sender;
		Sender = nullptr;
	}
}

FString QPAConnection::GetStateString(eConnectionStates InState) const
{
	// The enum's numeric value is the index, so StateNames has to keep the enum's order.
	const int32 Index = static_cast<int32>(InState);
	return Index >= 0 && Index < 6 ? StateNames[Index] : FString(TEXT("Invalid State"));
}

int32 QPAConnection::Update(float DeltaSeconds)
{
	// Without a listener every update is forced back to CreateSocket, which also overrides the
	// SocketShutDown left by a failed attempt.
	if (ListenerCreated == -1)
	{
		State = CreateSocket;
	}
	// Entering a state arms both timers with one second. A failed creation does not rearm them,
	// since StateOnEntry is still CreateSocket by the next update.
	if (State != StateOnEntry)
	{
		CreateTimer = static_cast<float>(DEFAULT_AUTOMATION_PING_TIME);
		ConnectionWaitTimer = static_cast<float>(DEFAULT_AUTOMATION_PING_TIME);
		StateOnEntry = State;
	}
	switch (State)
	{
	case CreateSocket:
		// With updates of 0.25 seconds the timer goes 0.75, 0.5, 0.25, and the fourth update
		// creates the socket.
		if (CreateTimer > DeltaSeconds)
		{
			CreateTimer -= DeltaSeconds;
		}
		else
		{
			CreateTimer = 0.f;
			State = CreateSocketState();
		}
		break;
	case ConnectionListener:
		State = ConnectionListenerState();
		break;
	case ConnectionWait:
		if (ConnectionWaitTimer > DeltaSeconds)
		{
			ConnectionWaitTimer -= DeltaSeconds;
		}
		else
		{
			ConnectionWaitTimer = 0.f;
			State = SocketWait;
		}
		break;
	case SocketWait:
		PingTimer = FMath::Max(PingTimer - DeltaSeconds, 0.f);
		State = SocketWaitState();
		break;
	case SocketShutDown:
		bDisconnecting = true;
		break;
	default:
		break;
	}
	return 0;
}

eConnectionStates QPAConnection::CreateSocketState()
{
	if (ListenSocket != nullptr)
	{
		// Kept across a reset, with whoever waits in its backlog.
		return ConnectionListener;
	}
	FSocket* Socket = SocketSubsystem == nullptr ? nullptr
		: FTcpSocketBuilder(TEXT("Brantor Connection"))
			  .AsBlocking()
			  .AsReusable()
			  .BoundToEndpoint(BoundEndpoint)
			  .Listening(8)
			  .WithReceiveBufferSize(DEFAULT_AUTOMATION_RECEIVE_BUFFER)
			  .WithSendBufferSize(DEFAULT_AUTOMATION_SEND_BUFFER)
			  .Build();
	if (Socket == nullptr)
	{
		// Retried every frame (a port another program holds may be let go): said once a second.
		UE_LOG_RATE_LIMITED(CreateFailureWarning, FPlatformTime::Seconds(), LogQPAConnection, TEXT("%s cannot listen on %s"), *Name, *BoundEndpoint.ToString());
		return SocketShutDown;
	}
	ListenSocket = Socket;
	// From here Update no longer forces CreateSocket, so later states can persist.
	ListenerCreated = 1;
	return Socket->GetConnectionState() == SCS_ConnectionError ? SocketShutDown : ConnectionListener;
}

eConnectionStates QPAConnection::ConnectionListenerState()
{
	if (ListenSocket == nullptr)
	{
		return SocketShutDown;
	}
	bool bPending = false;
	if (!ListenSocket->HasPendingConnection(bPending) || !bPending)
	{
		// Returning StateOnEntry means staying in the current state, since Update has just made
		// the two equal.
		return StateOnEntry;
	}
	// Any earlier client is closed first, so its socket is not lost when ClientSocket is
	// overwritten.
	CloseClientSocket();
	PeerAddress = SocketSubsystem->CreateInternetAddr();
	FSocket* Accepted = ListenSocket->Accept(*PeerAddress, TEXT("TCP Received Socket Connection"));
	if (Accepted == nullptr)
	{
		return StateOnEntry;
	}
	// Reads take only what is waiting and writes wait with a deadline: neither may block.
	Accepted->SetNonBlocking(true);
	ClientSocket = Accepted;
	if (StartAsyncReceive() > 0)
	{
		return SocketShutDown;
	}
	// Made for the first tool and kept for later ones. PingTask is a single reusable object, so it
	// must not be in the queue twice.
	if (Sender == nullptr)
	{
		Sender = FQueuedThreadPool::Allocate();
		Sender->Create(1, 64 * 1024, *(Name + TEXT("Sender")));
		PingTask = MakeUnique<QPASendTask>(this, FString(), true);
	}
	// Leftovers of the previous tool are cleared before bConnected opens the way for sends; a
	// bCancelSends still set from the last close would stop every write.
	Framing.Reset();
	bBroken = false;
	bCancelSends = false;
	bConnected = true;
	UE_LOG(LogQPAConnection, Log, TEXT("%s: a tool connected from %s"), *Name, *PeerAddress->ToString(true));
	return ConnectionWait;
}

eConnectionStates QPAConnection::SocketWaitState()
{
	if (!IsAlive())
	{
		return SocketShutDown;
	}
	// Reading comes before the commands so that documents completed by this read can run in the
	// same update. If the read finds the connection broken, no commands are run.
	GetPendingData();
	if (bBroken)
	{
		return SocketShutDown;
	}
	RunCommands();
	return StateOnEntry;
}

void QPAConnection::RunCommands()
{
	DebugCommandsManager* Commands = Owner != nullptr ? Owner->GetDebugCommandManager() : nullptr;
	FString Command;
	// The count is tested before Next, so reaching the limit takes no command out of Framing; the
	// rest wait for the next update.
	for (int32 Count = 0; Count < MaxCommandsPerFrame && Framing.Next(Command); ++Count)
	{
		// Without a command manager there is nobody to answer: the text is dropped.
		if (Commands != nullptr)
		{
			SendResponse(Commands->ProcessCommand(Command));
		}
	}
}

eConnectionStates QPAConnection::SocketShutDownState()
{
	bDisconnecting = true;
	return StateOnEntry;
}

bool QPAConnection::HasPendingData(int32& PendingDataSize)
{
	uint32 Size = 0;
	return ClientSocket != nullptr && ClientSocket->HasPendingData(Size) && Size > 0;
}

// Feeds Framing, which RunCommands reads from; the returned text is a copy of what was read in
// this call, with bytes of 0x80 and above shown as '?'.
FString QPAConnection::GetPendingData()
{
	FString Text;
	if (ClientSocket == nullptr)
	{
		return Text;
	}
	uint8 Buffer[16 * 1024];
	// Bounded: what is waiting now, at most the command buffer's size in one frame.
	for (int32 Read = 0; Read <= FQPACommandFraming::MaxBytes;)
	{
		int32 BytesRead = 0;
		if (!ClientSocket->Recv(Buffer, sizeof(Buffer), BytesRead))
		{
			// Having nothing to read is the normal end of the loop; every other error marks the
			// connection as broken.
			if (SocketSubsystem->GetLastErrorCode() != SE_EWOULDBLOCK)
			{
				UE_LOG(LogQPAConnection, Log, TEXT("%s: the tool closed its end"), *Name);
				bBroken = true;
			}
			break;
		}
		if (!Framing.Append(Buffer, BytesRead))
		{
			UE_LOG(LogQPAConnection, Warning, TEXT("%s: more than %d bytes of unfinished commands; the connection is reset"), *Name, FQPACommandFraming::MaxBytes);
			bBroken = true;
			break;
		}
		Text.Reserve(Text.Len() + BytesRead);
		for (int32 Index = 0; Index < BytesRead; ++Index)
		{
			Text.AppendChar(Buffer[Index] < 0x80 ? static_cast<TCHAR>(Buffer[Index]) : TEXT('?'));
		}
		Read += BytesRead;
		// A read that does not fill the 16384-byte buffer is taken to mean nothing more is
		// waiting; later bytes are picked up on the next update.
		if (BytesRead < static_cast<int32>(sizeof(Buffer)))
		{
			break;
		}
	}
	return Text;
}

int32 QPAConnection::SendResponse(const FString& Message)
{
	return QueueSend(Message, false) ? 1 : -1;
}

int32 QPAConnection::SendPing(const FString& Unused)
{
	if (!bConnected || Sender == nullptr || bBroken)
	{
		return -1;
	}
	// A ping still waiting to go out says all the next one would.
	if (!bPingQueued.exchange(true))
	{
		++PingsInFlight;
		Sender->AddQueuedWork(PingTask.Get());
	}
	return 1;
}

bool QPAConnection::QueueSend(FString Message, bool bPing)
{
	if (!bConnected || Sender == nullptr || bBroken)
	{
		return false;
	}
	// Both the number of messages and their total characters are bounded, so a tool that stops
	// reading cannot make the queue grow without end. A dropped message gives false, which
	// SendResponse turns into -1.
	if (QueuedMessages.load() >= MaxQueuedMessages || QueuedCharacters.load() + Message.Len() > MaxQueuedBytes)
	{
		UE_LOG_RATE_LIMITED(DroppedSendWarning, FPlatformTime::Seconds(), LogQPAConnection, TEXT("%s: the tool reads too slowly; a message was dropped"), *Name);
		return false;
	}
	// Counted before the task is queued, so a fast worker cannot lower the counters before they
	// were raised.
	++QueuedMessages;
	QueuedCharacters += Message.Len();
	Sender->AddQueuedWork(new QPASendTask(this, MoveTemp(Message), bPing));
	return true;
}

// Undoes the counting of QueueSend and needs the same length. The message count drops last,
// because WaitForSends may let the socket be closed as soon as it reaches 0.
void QPAConnection::FinishSend(int32 Characters)
{
	QueuedCharacters -= Characters;
	--QueuedMessages;
}

int32 QPAConnection::AsyncSendResponse(const FString& Message)
{
	if (!bConnected)
	{
		return -1;
	}
	const int32 Length = Message.Len();
	TArray<uint8> Bytes;
	// The six extra bytes are the five of "{EOC}" and its NUL: a reply of "{}" goes out as 8
	// bytes.
	Bytes.SetNumUninitialized(Length + 6);
	for (int32 Index = 0; Index < Length; ++Index)
	{
		const uint8 Character = static_cast<uint8>(Message[Index]);
		Bytes[Index] = Character < 0x80 ? Character : static_cast<uint8>('?');
	}
	std::memcpy(Bytes.GetData() + Length, "{EOC}", 6);
	WriteAll(Bytes.GetData(), Bytes.Num());
	return 0;
}

bool QPAConnection::WriteAll(const uint8* Data, int32 Count)
{
	// Held for the whole message, so two writers cannot mix their bytes on the stream.
	FScopeLock Lock(&SendLock);
	if (ClientSocket == nullptr || bBroken)
	{
		return false;
	}
	// One deadline covers the whole message; partial progress does not extend it.
	const double Deadline = FPlatformTime::Seconds() + SendTimeoutSeconds;
	int32 Sent = 0;
	while (Sent < Count)
	{
		if (bCancelSends)
		{
			return false;
		}
		int32 BytesSent = 0;
		if (ClientSocket->Send(Data + Sent, Count - Sent, BytesSent))
		{
			// Send may take only part of the data, so the next round continues after the bytes
			// already taken.
			Sent += BytesSent;
			continue;
		}
		const double Remaining = Deadline - FPlatformTime::Seconds();
		if (SocketSubsystem->GetLastErrorCode() != SE_EWOULDBLOCK || Remaining <= 0.0)
		{
			// A write that fails or stalls past the deadline: the tool is gone or not reading.
			bBroken = true;
			return false;
		}
		// Waiting in slices of at most 0.05 seconds lets the loop notice bCancelSends soon after
		// it is set.
		ClientSocket->Wait(ESocketWaitConditions::WaitForWrite, FMath::Min(Remaining, WriteWaitSlice));
	}
	return true;
}

bool QPAConnection::IsAlive()
{
	if (bBroken)
	{
		return false;
	}
	// With pings off, only bBroken ends a connection here. With them on, a ping is tried each time
	// the timer has run down, and a refused one counts as a lost tool.
	if (!bPingEnabled || PingTimer != 0.f)
	{
		return true;
	}
	PingTimer = static_cast<float>(DEFAULT_AUTOMATION_PING_TIME);
	return SendPing(FString()) != -1;
}

void QPAConnection::WaitForSends()
{
	// The sender gives up a stalled write within one wait slice once told to: this is short.
	bCancelSends = true;
	// At most 5000 sleeps of a millisecond, so the wait ends after roughly five seconds or more
	// even if a count never reaches 0.
	for (int32 Spin = 0; (QueuedMessages.load() > 0 || PingsInFlight.load() > 0) && Spin < 5000; ++Spin)
	{
		FPlatformProcess::Sleep(0.001f);
	}
}

void QPAConnection::CloseClientSocket()
{
	if (ClientSocket == nullptr)
	{
		return;
	}
	// Cleared first so no new sends are queued while the pending ones are waited for; only then is
	// the socket closed and destroyed.
	bConnected = false;
	WaitForSends();
	ClientSocket->Close();
	SocketSubsystem->DestroySocket(ClientSocket);
	ClientSocket = nullptr;
}

void QPAConnection::CloseToolConnection()
{
	if (ClientSocket != nullptr)
	{
		// What the tool sent last is read first: a socket closed with unread bytes resets the
		// tool's end, and its last reply may not have reached it yet.
		GetPendingData();
	}
	CloseClientSocket();
}

void QPAConnection::Disconnect()
{
	CloseToolConnection();
	if (ListenSocket != nullptr)
	{
		ListenSocket->Close();
		SocketSubsystem->DestroySocket(ListenSocket);
	}
	ListenSocket = nullptr;
	// Makes the next Update go back to CreateSocket and open a new listener.
	ListenerCreated = -1;
	StartOver(Invalid);
}

void QPAConnection::Reset()
{
	CloseToolConnection();
	// Closing the listening socket would reset every tool waiting in its backlog for its turn:
	// a sound one stays open, and the next tool is accepted once the connection starts over.
	if (ListenSocket != nullptr && ListenSocket->GetConnectionState() == SCS_ConnectionError)
	{
		Disconnect();
		return;
	}
	StartOver(ListenSocket != nullptr ? CreateSocket : Invalid);
}

// Only forgets the client socket without closing it, so callers close it first.
void QPAConnection::StartOver(eConnectionStates NextState)
{
	ClientSocket = nullptr;
	bConnected = false;
	bDisconnecting = false;
	bBroken = false;
	Framing.Reset();
	State = NextState;
	// Differs from CreateSocket, so the next update sees a state change and arms the timers again.
	StateOnEntry = Invalid;
	PingTimer = 1.f;
}
