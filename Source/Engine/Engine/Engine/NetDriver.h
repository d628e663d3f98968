#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineBaseTypes.h"
#include "Net/NetGUIDCache.h"
#include "Net/NetworkObjectList.h"
#include "UObject/Object.h"
#include "NetDriver.generated.h"

class AActor;
class FNetPacketReader;
class UFunction;
class UNetConnection;
class UWorld;
struct FNetMessage;

/*
 * Replication between a listen server and its one co-op client.
 *
 * A server driver listens; each joined client has a connection owning the player controller the
 * game mode made for it. Every driver frame (after the world's actor ticks and timers) the
 * server opens a channel on each connection for every relevant replicated actor and sends the
 * properties that changed, at the actor's NetUpdateFrequency or at once after ForceNetUpdate;
 * then every connection sends its packets; then the packets that arrived are read.
 *
 * Handshake: the client sends Hello; the server answers Welcome with its map; the client, once
 * its world for that map exists, sends Join; the server logs the player in through the game
 * mode. Transports derive from this class and from UNetConnection.
 */
UCLASS(Transient, Config = Engine)
class ENGINE_API UNetDriver : public UObject
{
	GENERATED_BODY()

public:
	static constexpr uint32 ProtocolVersion = 1;


	// The connection to the server on a client; null on a server.
	UPROPERTY(Transient)
	UNetConnection* ServerConnection = nullptr;

	// The clients of a server.
	UPROPERTY(Transient)
	TArray<UNetConnection*> ClientConnections;

	// Seconds without a packet before a connection is dropped.
	float ConnectionTimeout = 30.f;
	// Bytes per second a connection may send.
	int32 MaxClientRate = 1000000;
	// Co-op has one client.
	int32 MaxClientConnections = 1;

	// Client: called when the server's Welcome names its map; the handler creates the client
	// world, then calls SendJoin. Without a handler the driver joins at once.
	TFunction<void(const FString& MapName)> OnWelcome;

	virtual bool InitListen(const FURL& ListenURL, FString& Error);
	virtual bool InitConnect(const FURL& ConnectURL, FString& Error);
	// Sends close to every peer and releases the transport.
	virtual void Shutdown();

	void SetWorld(UWorld* InWorld);
	virtual UWorld* GetWorld() const override { return World; }
	bool IsServer() const { return ServerConnection == nullptr; }
	ENetMode GetNetMode() const { return IsServer() ? NM_ListenServer : NM_Client; }
	double GetElapsedTime() const { return ElapsedTime; }

	// One driver frame: replication and sending, then receiving.
	void TickNet(float DeltaRealSeconds);
	void TickFlush(float DeltaSeconds);
	void TickDispatch(float DeltaSeconds);

	// Client: tells the server the client is ready for its map.
	void SendJoin(const FString& Options = FString());

	// Sends a remote call of Actor (or of its replicated SubObject) to where it runs.
	void ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parameters, UObject* SubObject = nullptr);
	// The actor replicates at the next driver frame.
	void ForceNetUpdate(AActor* Actor);

	FNetGUIDCache& GetGuidCache() { return GuidCache; }
	const FNetworkObjectList& GetNetworkObjectList() const { return NetworkObjects; }

	// Called by connections.
	bool ProcessMessage(UNetConnection* Connection, FNetMessage& Message);
	void NotifyConnectionClosed(UNetConnection* Connection);

	// Whether the actor is sent to the connection at all.
	bool IsRelevantTo(const AActor* Actor, const UNetConnection* Connection) const;

	virtual void BeginDestroy() override;

protected:
	// Reads what the transport received and hands it to the connections.
	virtual void PollIncoming() {}
	// Server: a new peer appeared; null when it is refused.
	UNetConnection* AcceptConnection(UNetConnection* Connection);
	// Client: makes Connection the server connection and says hello.
	void BeginConnect(UNetConnection* Connection);

	UPROPERTY(Transient)
	UWorld* World = nullptr;

private:
	void ServerReplicateActors();
	void CloseStaleChannels(UNetConnection* Connection);
	void CollectNetworkActors(TArray<AActor*>& OutActors);
	class UActorChannel* OpenChannel(UNetConnection* Connection, AActor* Actor);
	void SendRemoteCall(UNetConnection* Connection, AActor* Actor, UObject* Target, UFunction* Function, void* Parameters);
	void OnWorldPostActorTick(UWorld* InWorld, ELevelTick TickType, float DeltaSeconds);

	bool ReceiveHello(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveWelcome(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveJoin(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveActorOpen(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveActorUpdate(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveActorClose(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveSubobjectOpen(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveSubobjectClose(UNetConnection* Connection, FNetPacketReader& Reader);
	bool ReceiveRemoteCall(UNetConnection* Connection, FNetPacketReader& Reader);
	void RetryUnmapped(UNetConnection* Connection);

	FNetGUIDCache GuidCache;
	FNetworkObjectList NetworkObjects;
	double ElapsedTime = 0.0;
	FDelegateHandle PostTickHandle;
	bool bShutDown = false;
};
