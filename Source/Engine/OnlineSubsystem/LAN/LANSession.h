#pragma once

#include "CoreMinimal.h"
#include "LAN/LanBeacon.h"
#include "LAN/LanBeaconPacket.h"
#include "Logging/LogRateLimiter.h"

// Sessions found and offered over the LAN beacon, on this machine's loopback. A host answers
// each query of its game with its sessions' answers; a search queries every port of the range
// once and takes answers until its time is up. Everything runs in Tick, on the game thread.
class ONLINESUBSYSTEM_API FLANSession
{
public:
	static constexpr int32 MaxAnswersPerSecondPerSender = 20;
	static constexpr int32 MaxDatagramsPerTick = 64;
	// A datagram sent on loopback costs the kernel some microseconds: a host sends at most this
	// many answers a frame, the rest on the next frames (a search waits a second for them).
	static constexpr int32 MaxAnswersSentPerTick = 4;
	static constexpr int32 MaxWaitingQueries = 64;

	struct FFoundSession
	{
		LanBeacon::FSessionAnswer Answer;
		uint32 FromIp = 0;
		double SecondsSinceQuery = 0.0;
	};

	explicit FLANSession(uint32 InGameId);

	// Offers answers on the first free port of the range; false when none is free.
	bool Host(int32 FirstPort, int32 PortCount);
	void StopHosting();
	bool IsHosting() const { return HostBeacon.IsOpen(); }
	int32 GetHostPort() const { return HostBeacon.GetBoundPort(); }
	// The sessions offered, as WriteAnswer made them (their nonce is set per query).
	void SetHostAnswers(TArray<TArray<uint8>>&& InAnswers) { HostAnswers = MoveTemp(InAnswers); }

	// Queries each port of the range; found sessions and the end arrive through Tick.
	bool Search(int32 FirstPort, int32 PortCount, double TimeoutSeconds);
	void StopSearching();
	bool IsSearching() const { return SearchBeacon.IsOpen(); }
	int32 GetSearchPort() const { return SearchBeacon.GetBoundPort(); }

	// Polls both sockets. OnFound runs for each valid answer of the running search; OnTimeout
	// once when its time is up (the search is over before it runs).
	void Tick(float DeltaTime, TFunctionRef<void(const FFoundSession&)> OnFound, TFunctionRef<void()> OnTimeout);

	int32 GetDropCount(LanBeacon::EPacketError Error) const { return DropCounts[static_cast<int32>(Error)]; }
	int32 GetTotalDrops() const;

private:
	struct FSenderWindow
	{
		uint64 Sender = 0;
		double WindowStart = -1.0;
		int32 Count = 0;
	};

	struct FReceived
	{
		int32 Bytes = 0;
		uint32 FromIp = 0;
		int32 FromPort = 0;
		LanBeacon::FPacketHeader Header;
		LanBeacon::EPacketError Error = LanBeacon::EPacketError::Ok;
	};

	// Reads one datagram into Datagram and checks its header; false when none waits.
	bool ReceiveOne(FLanBeacon& Beacon, LanBeacon::EPacketKind Expected, FReceived& Out);
	void PollHost();
	void SendWaitingAnswers();
	void PollSearch(TFunctionRef<void(const FFoundSession&)> OnFound);
	bool AllowFrom(uint32 Ip, int32 Port);
	void Drop(LanBeacon::EPacketError Error, uint32 FromIp, int32 FromPort);

	uint32 GameId;
	FLanBeacon HostBeacon;
	FLanBeacon SearchBeacon;
	TArray<TArray<uint8>> HostAnswers;
	struct FWaitingQuery
	{
		uint32 Ip = 0;
		int32 Port = 0;
		uint64 Nonce = 0;
		// Answers of HostAnswers already sent to it.
		int32 Sent = 0;
	};
	TArray<FWaitingQuery> WaitingQueries;
	TArray<uint8> SendScratch;
	uint64 SearchNonce = 0;
	double SearchEndsAt = 0.0;
	double SearchStartedAt = 0.0;
	// Seconds of ticks since this object was made.
	double Clock = 0.0;
	FSenderWindow Senders[32];
	int32 DropCounts[static_cast<int32>(LanBeacon::EPacketError::Count)] = {};
	FLogRateLimiter DropLog;
	uint8 Datagram[LanBeacon::MaxPacketSize + 1];
};
