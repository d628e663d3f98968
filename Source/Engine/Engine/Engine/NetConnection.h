#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/Player.h"
#include "Logging/LogRateLimiter.h"
#include "Net/EncryptionKeyResponse.h"
#include "Net/NetAddress.h"
#include "Net/NetPacketFate.h"
#include "Templates/UniquePtr.h"
#include "NetConnection.generated.h"

class AActor;
class APlayerController;
class FNetPacketLink;
class UActorChannel;
class UNetDriver;
struct FNetPropertyNote;

enum EConnectionState
{
	USOCK_Invalid = 0,
	USOCK_Closed = 1,
	USOCK_Pending = 2,
	USOCK_Open = 3,
};

// How often a server connection had to hold back property updates for lack of bandwidth.
class FNetConnectionSaturationAnalytics
{
public:
	void TrackFrame(bool bIsSaturated)
	{
		++NumberOfTrackedFrames;
		NumberOfSaturatedFrames += bIsSaturated ? 1 : 0;
	}
	uint32 GetNumberOfTrackedFrames() const { return NumberOfTrackedFrames; }
	uint32 GetNumberOfSaturatedFrames() const { return NumberOfSaturatedFrames; }
	void Reset() { NumberOfTrackedFrames = NumberOfSaturatedFrames = 0; }

private:
	uint32 NumberOfTrackedFrames = 0;
	uint32 NumberOfSaturatedFrames = 0;
};

/*
 * The link to one peer: on a server one per client (its UPlayer, owning the client's player
 * controller), on a client the one to the server. Bytes go out through LowLevelSend, which the
 * transport overrides, and come in through ReceivedRawPacket.
 *
 * Statistics: the packet and byte counters cover the current statistics period (StatPeriod
 * seconds of the driver's real time); at its end the byte and packet rates are computed, the
 * counters are added to the totals and start again from zero.
 */
UCLASS(Transient)
class ENGINE_API UNetConnection : public UPlayer
{
	GENERATED_BODY()

public:
	// UPlayer has no initializer constructor; the object system passes the initializer itself.
	explicit UNetConnection(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
	virtual ~UNetConnection() override;

	UPROPERTY(Transient)
	UNetDriver* Driver = nullptr;

	// The actor the connection belongs to: its player controller once the player joined.
	UPROPERTY(Transient)
	AActor* OwningActor = nullptr;

	EConnectionState State = USOCK_Invalid;
	// See EClientLoginState.
	EClientLoginState::Type ClientLoginState = EClientLoginState::Invalid;
	// A network failure was raised for this connection (one is, at most).
	bool bNetworkFailureRaised = false;

	int32 InPackets = 0;
	int32 OutPackets = 0;
	int32 InPacketsLost = 0;
	int32 OutPacketsLost = 0;
	int32 InBytes = 0;
	int32 OutBytes = 0;
	int32 InBytesPerSecond = 0;
	int32 OutBytesPerSecond = 0;
	int32 InPacketsPerSecond = 0;
	int32 OutPacketsPerSecond = 0;
	int64 InTotalPackets = 0;
	int64 OutTotalPackets = 0;
	int64 InTotalPacketsLost = 0;
	int64 OutTotalPacketsLost = 0;
	float StatPeriod = 1.f;
	double StatUpdateTime = 0.0;
	// Smoothed round trip, in seconds.
	float AvgLag = 0.f;
	// The actors this connection has a channel for, and all network actors the server considered
	// in its last replication pass.
	int32 NumRelevantActors = 0;
	int32 NumTotalActors = 0;

	void InitConnection(UNetDriver* InDriver, EConnectionState InState);
	virtual void LowLevelSend(const uint8* Data, int32 CountBytes) {}
	virtual FString LowLevelGetRemoteAddress() const { return FString(); }
	// The transport address of the peer, which the driver matches datagrams against.
	virtual FNetAddress GetRemoteNetAddress() const { return FNetAddress(); }

	// One packet from the peer. A malformed one closes the connection; one outside the receive
	// window is ignored.
	void ReceivedRawPacket(const uint8* Data, int32 Count);
	// Bandwidth, statistics and time-outs; once per driver frame.
	void Tick(float DeltaSeconds);
	// Sends everything queued.
	void FlushNet();
	// Tells the peer (best effort) and stops; the driver forgets the connection. A client's
	// connection to the server takes the actors the server sent with it.
	void Close();
	// Close, telling the peer why first: the engine's failure message ("Server full.").
	void Close(const FString& Reason);
	bool IsClosed() const { return State == USOCK_Closed; }
	// Whether the bandwidth budget allows sending more this frame.
	bool IsNetReady() const { return QueuedBytes <= 0.0; }

	// 0 when the message cannot be queued; the connection then closes.
	uint32 SendReliable(uint8 Kind, TArray<uint8>&& Body);
	bool SendUnreliable(uint8 Kind, TArray<uint8>&& Body);
	// An actor update: Note names the properties it carries, sent again when it is lost.
	bool SendUnreliable(uint8 Kind, TArray<uint8>&& Body, FNetPropertyNote&& Note);
	bool IsReliableDelivered(uint32 ReliableSeq) const;
	// Whether the peer may still lack something this open connection queued or sent.
	bool HasUndeliveredData() const;
	// Sent packets are numbered in order: a frame's send is the packets from this number, read
	// before the driver's flush, to the one before this number read after it.
	uint32 GetNextOutPacketId() const;
	// Whether the peer took that packet, as far as its acknowledgements tell yet.
	ENetPacketFate GetOutPacketFate(uint32 PacketId) const;

	UActorChannel* FindActorChannel(const AActor* Actor) const;
	UActorChannel* FindChannel(uint32 NetId) const;
	UActorChannel* AddChannel(uint32 NetId, AActor* Actor);
	void RemoveChannel(uint32 NetId);
	void GetChannels(TArray<UActorChannel*>& OutChannels) const;
	int32 NumChannels() const { return Channels.Num(); }

	const FNetConnectionSaturationAnalytics& GetSaturationAnalytics() const { return SaturationAnalytics; }
	void TrackSaturation(bool bIsSaturated) { SaturationAnalytics.TrackFrame(bIsSaturated); }

	// Client: binds the replicated player controller the server made for this client to the
	// game instance's first local player, and tells the server which streamed levels the client
	// shows already.
	void HandleClientPlayer(APlayerController* PC);

	// The driver time when the peer was last heard from.
	double GetLastHeardTime() const { return LastHeardTime; }

	// The key the handshake's key exchange gave this connection.
	void SetEncryptionData(const FEncryptionData& Data) { EncryptionData = Data; }
	bool HasEncryptionData() const { return !EncryptionData.Key.IsEmpty(); }
	const FEncryptionData& GetEncryptionData() const { return EncryptionData; }

	// Server: the client's Hello was taken (the next one is ignored).
	bool bHelloReceived = false;
	// Server: the unique id the client joined with ("?UniqueId="); empty when it sent none.
	FString PlayerUniqueId;

	// Server: the packages of the streamed levels the client says it shows. The actors of a
	// streamed level go to the client only while its package is here (the persistent level's
	// always do).
	TSet<FName> ClientVisibleLevelNames;
	// A visibility report naming a package the host does not stream, logged once a second.
	FLogRateLimiter UnknownLevelVisibilityWarning;

	virtual void BeginDestroy() override;

private:
	void HarvestCounters();
	void UpdateStatistics();

	// Made with the connection, so no packet pays for it.
	TUniquePtr<FNetPacketLink> Link;
	FNetConnectionSaturationAnalytics SaturationAnalytics;
	double QueuedBytes = 0.0;
	double LastHeardTime = 0.0;
	double ConnectTime = 0.0;
	FEncryptionData EncryptionData;
	TMap<uint32, UActorChannel*> Channels;
	TMap<const AActor*, uint32> ChannelIds;
};
