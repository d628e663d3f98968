#pragma once

#include "CoreMinimal.h"
#include "Game/Automation/QPACommandFraming.h"
#include "HAL/CriticalSection.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "Logging/LogRateLimiter.h"
#include "Templates/UniquePtr.h"

#include <atomic>

class AVQEAutomationActor;
class FInternetAddr;
class FQueuedThreadPool;
class FSocket;
class ISocketSubsystem;
class QPASendTask;

enum eConnectionStates : int32
{
	Invalid = 0,
	CreateSocket = 1,
	ConnectionListener = 2,
	ConnectionWait = 3,
	SocketWait = 4,
	SocketShutDown = 5,
};

/**
 * One TCP endpoint of the automation: a listening socket and at most one tool connected to it,
 * moved along by Update once a frame. It waits 1 s, listens, accepts one tool, waits 1 s, then
 * serves it: the complete commands received (at most MaxCommandsPerFrame a frame) go to the
 * actor's command manager and each reply is sent back followed by "{EOC}" and a NUL; a
 * streaming connection also sends "Ping" and a NUL once a second. A write that fails or stalls
 * past SendTimeoutSeconds, a tool that closes its end, or more than 1 MiB of unfinished command
 * text shuts the connection down (the manager then resets its pair; the listening socket stays
 * open, so a tool that connects meanwhile waits in its backlog and is accepted a second later).
 *
 * Replies are written by the connection's own sender thread, in the order sent, so a tool that
 * stops reading holds up nothing but its own connection. The sender's queue is bounded
 * (MaxQueuedMessages, MaxQueuedBytes); past it a message is dropped, logged once a second.
 * Only 7-bit text travels: other characters go out as '?', and received bytes of 0x80 or more
 * arrive as '?'.
 */
class QUILLARK_API QPAConnection
{
public:
	static const int32 DEFAULT_AUTOMATION_SEND_BUFFER;
	static const int32 DEFAULT_AUTOMATION_RECEIVE_BUFFER;
	static const int32 DEFAULT_AUTOMATION_PING_TIME;
	static constexpr int32 MaxCommandsPerFrame = 8;
	static constexpr int32 MaxQueuedMessages = 256;
	static constexpr int64 MaxQueuedBytes = 8 * 1024 * 1024;
	static constexpr double SendTimeoutSeconds = 5.0;

	QPAConnection(AVQEAutomationActor* InOwner, FString InName, int32 InPort, bool bInPingEnabled, FIPv4Address InBindAddress = FIPv4Address::InternalLoopback);
	~QPAConnection();
	QPAConnection(const QPAConnection&) = delete;
	QPAConnection& operator=(const QPAConnection&) = delete;

	int32 Update(float DeltaSeconds);
	eConnectionStates CreateSocketState();
	eConnectionStates ConnectionListenerState();
	eConnectionStates SocketWaitState();
	eConnectionStates ConnectionWaitState() { return SocketWaitState(); }
	eConnectionStates SocketShutDownState();
	int32 StartAsyncReceive() { return 0; }
	bool HasPendingData(int32& PendingDataSize);
	// Reads what is waiting into the command buffer; the text read.
	FString GetPendingData();
	// Queues the message for the sender; 1 when queued, -1 when dropped.
	int32 SendResponse(const FString& Message);
	// On the sender: frames and writes one message; -1 when not connected, else 0.
	int32 AsyncSendResponse(const FString& Message);
	int32 SendPing(const FString& Unused);
	bool IsAlive();
	// Closes both sockets; the next update starts over, listening again a second later.
	void Disconnect();
	// Closes the tool's connection and starts over on the listening socket it keeps (a second
	// later the next tool waiting in its backlog is accepted); one that failed is closed too.
	void Reset();
	int32 CleanSocket(int32 Unused, FString UnusedName) { return 0; }

	bool IsConnected() const { return bConnected; }
	bool IsDisconnecting() const { return bDisconnecting; }
	FString GetStateString(eConnectionStates State) const;
	FString GetCurrentStateString() const { return GetStateString(StateOnEntry); }
	FString GetStatusString() const { return bConnected ? TEXT("Connected") : TEXT("Not Connected"); }
	const FString& GetName() const { return Name; }
	int32 GetPort() const { return Port; }
	eConnectionStates GetState() const { return State; }

private:
	friend class QPASendTask;

	bool QueueSend(FString Message, bool bPing);
	// The sender's end of a task, whichever way it ends.
	void FinishSend(int32 Characters);
	// The sender took the ping: one due from now on is queued after it, not merged into it (it
	// may already be on the wire when the next falls due).
	void StartPing() { bPingQueued = false; }
	void FinishPing() { --PingsInFlight; }
	bool WriteAll(const uint8* Data, int32 Count);
	void WaitForSends();
	void CloseClientSocket();
	void CloseToolConnection();
	void StartOver(eConnectionStates NextState);
	void RunCommands();

	FString StateNames[6];
	bool bPingEnabled = false;
	FString Name;
	FCriticalSection SendLock;
	AVQEAutomationActor* Owner = nullptr;
	float PingTimer = 1.f;
	float ConnectionWaitTimer = 1.f;
	float CreateTimer = 1.f;
	int32 Port = 0;
	std::atomic<bool> bConnected{false};
	bool bDisconnecting = false;
	ISocketSubsystem* SocketSubsystem = nullptr;
	FSocket* ListenSocket = nullptr;
	FSocket* ClientSocket = nullptr;
	FIPv4Endpoint BoundEndpoint;
	TSharedPtr<FInternetAddr> PeerAddress;
	int32 ListenerCreated = -1;
	eConnectionStates State = CreateSocket;
	eConnectionStates StateOnEntry = Invalid;

	FQPACommandFraming Framing;
	// Set by the reader or the sender; the next update shuts the connection down.
	std::atomic<bool> bBroken{false};
	// Tells a stalled sender to give up (the connection is going away).
	std::atomic<bool> bCancelSends{false};
	std::atomic<int32> QueuedMessages{0};
	std::atomic<int64> QueuedCharacters{0};
	FQueuedThreadPool* Sender = nullptr;
	// The one keep-alive task, waiting in the queue at most once at a time.
	TUniquePtr<QPASendTask> PingTask;
	std::atomic<bool> bPingQueued{false};
	// Pings queued or being written: the socket is not closed under them.
	std::atomic<int32> PingsInFlight{0};
	FLogRateLimiter DroppedSendWarning;
	FLogRateLimiter CreateFailureWarning;
};
