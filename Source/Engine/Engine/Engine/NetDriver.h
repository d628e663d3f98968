#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Engine/EngineBaseTypes.h"
#include "Net/NetAddress.h"
#include "Net/NetGUIDCache.h"
#include "Net/NetworkObjectList.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "NetDriver.generated.h"

class AActor;
class UActorChannel;
class FNetPacketReader;
class FStatelessConnectHandler;
enum class ENetApplyResult : uint8;
class UFunction;
class UGameInstance;
class UNetConnection;
class UWorld;
struct FNetMessage;

// The names of the engine's drivers: a world's game driver, and a client's driver while it waits
// for the server's welcome (it becomes the new world's game driver). Each is looked up once: a
// name made from its text hashes and finds it every time, and the net mode, which compares with
// one, is asked hundreds of times a frame.
namespace NetDriverNames
{
	inline const FName& Game()
	{
		static const FName Name(TEXT("GameNetDriver"));
		return Name;
	}

	inline const FName& Pending()
	{
		static const FName Name(TEXT("PendingNetDriver"));
		return Name;
	}
}
#define NAME_GameNetDriver NetDriverNames::Game()
#define NAME_PendingNetDriver NetDriverNames::Pending()

/*
 * Replication between a listen server and its one co-op client.
 *
 * A server driver listens; each joined client has a connection owning the player controller the
 * game mode made for it. Every driver frame (after the world's actor ticks and timers) the
 * server opens a channel on each connection for every relevant replicated actor and sends the
 * properties that changed, at the actor's NetUpdateFrequency or at once after ForceNetUpdate;
 * then every connection sends its packets; then the packets that arrived are read.
 *
 * Connecting: a server keeps nothing for an address it does not know until the address passed
 * the stateless handshake (FStatelessConnectHandler: Initial, Challenge with a cookie,
 * Response returning it, Ack); only then, and only while a client slot is free, does it make a
 * connection. Every other datagram from an unknown address is dropped. A connection that has
 * not joined InitialConnectTimeout seconds after the handshake is closed.
 *
 * Then the client sends Hello (with its encryption token when the process has a key exchange);
 * the server asks its game instance for the connection's key with that token, answers with
 * EncryptionAck carrying its own public key, then Welcome with its map; the client asks its game
 * instance for the key on EncryptionAck. A failed key request closes the connection on either
 * side. The client, once its world for the map exists, sends Join; the server logs the player
 * in through the game mode. Transports derive from this class and from UNetConnection.
 *
 * Failures: the Hello carries the driver's protocol version and its build's network version; a
 * server that speaks another answers Upgrade with its own and closes, and the client raises
 * OutdatedClient (the server's protocol is newer), OutdatedServer (older) or NetChecksumMismatch
 * (same protocol, another build). A client whose server goes raises ConnectionLost once it had
 * joined, PendingConnectionFailure before (refused, unreachable); a close with the server's
 * text raises FailureReceived after the join. A connection without a packet for
 * ConnectionTimeout seconds, or not through its login after InitialConnectTimeout, raises
 * ConnectionTimeout on its side. Each is raised once per connection, to the engine's
 * HandleNetworkFailure, at the end of the driver frame it happened in; nothing is raised once
 * the driver is shutting down.
 */
UCLASS(Transient, Config = Engine)
class ENGINE_API UNetDriver : public UObject
{
	GENERATED_BODY()

public:
	static constexpr uint32 ProtocolVersion = 2;
	// The stateless handshake's packet format, apart from the protocol so that a peer of another
	// protocol still gets through to the Hello and hears which of the two is outdated.
	static constexpr uint32 HandshakeVersion = 2;
	// The most of a close's reason that travels (and is read) with it.
	static constexpr int32 MaxCloseReasonLength = 256;

	UNetDriver();
	virtual ~UNetDriver() override;


	// The connection to the server on a client; null on a server.
	UPROPERTY(Transient)
	UNetConnection* ServerConnection = nullptr;

	// The clients of a server.
	UPROPERTY(Transient)
	TArray<UNetConnection*> ClientConnections;

	// Which of a world's drivers this is (NAME_GameNetDriver, NAME_PendingNetDriver).
	FName NetDriverName = NAME_GameNetDriver;
	// Raised after each packet a connection took, once all its messages are handled: what one
	// packet of the peer carried is applied whole, and nothing of a later one yet.
	FSimpleMulticastDelegate OnPacketHandled;

	// Seconds without a packet before a connection is dropped.
	UPROPERTY(GlobalConfig)
	float ConnectionTimeout = 30.f;
	// Seconds a connection may take through its login: a server's from the handshake to the
	// player's join, a client's from its first packet to the server's welcome.
	UPROPERTY(GlobalConfig)
	float InitialConnectTimeout = 10.f;
	// What this driver's Hello says (checks and tools set them before connecting): the protocol,
	// and the build's network version (0: FNetworkVersion's).
	uint32 LocalProtocolVersion = ProtocolVersion;
	uint32 LocalNetworkVersion = 0;
	// Bytes per second a connection may send.
	int32 MaxClientRate = 1000000;
	// Client connections a server holds at once; a handshake finding them all taken is ignored.
	UPROPERTY(GlobalConfig)
	int32 MaxClientConnections = 16;
	// Handshakes a server takes beyond MaxClientConnections: they wait for their join, which
	// replaces a stale connection of the same player or is told the server is full.
	static constexpr int32 MaxPendingBeyondCap = 2;

	// The game instance that answers the encryption questions while the driver has no world yet
	// (a client still on its way in); with a world, the world's game instance answers.
	UPROPERTY(Transient)
	UGameInstance* OwningGameInstance = nullptr;

	// Client: called when the server's Welcome names its map; the handler creates the client
	// world, then calls SendJoin. Without a handler the driver joins at once.
	TFunction<void(const FString& MapName)> OnWelcome;

	virtual bool InitListen(const FURL& ListenURL, FString& Error);
	virtual bool InitConnect(const FURL& ConnectURL, FString& Error);
	// Sends close to every peer and releases the transport.
	virtual void Shutdown();

	void SetWorld(UWorld* InWorld);
	virtual UWorld* GetWorld() const override { return World; }
	// A pending game's driver is a client's, connected or not.
	bool IsServer() const { return ServerConnection == nullptr && NetDriverName != NAME_PendingNetDriver; }
	ENetMode GetNetMode() const { return IsServer() ? NM_ListenServer : NM_Client; }
	double GetElapsedTime() const { return ElapsedTime; }

	// One driver frame: replication and sending, then receiving.
	void TickNet(float DeltaRealSeconds);
	void TickFlush(float DeltaSeconds);
	void TickDispatch(float DeltaSeconds);

	// Client: tells the server the client is ready for its map.
	void SendJoin(const FString& Options = FString());

	// Server: the client connection whose call of FunctionName on Target is running now, or
	// null when that call was made on this machine. A server function the host calls itself runs
	// its body directly, so a body that trusts the host's own callers asks this to tell the two
	// apart; a call the body makes in turn reads null unless it came over the network itself.
	UNetConnection* GetRemoteCallSender(const UObject* Target, FName FunctionName) const;
	// The same, found through Target's world; null without a world or a driver.
	static UNetConnection* FindRemoteCallSender(const UObject* Target, FName FunctionName);

	// Sends a remote call of Actor (or of its replicated SubObject) to where it runs.
	void ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parameters, UObject* SubObject = nullptr);
	// The actor replicates at the next driver frame.
	void ForceNetUpdate(AActor* Actor);
	// The actor replicates at the next driver frame with every replicated property of it and its
	// subobjects, whatever each connection was last sent: that send alone then carries its whole
	// state, even where an earlier send was lost and the loss is not known yet.
	void ForceFullNetUpdate(AActor* Actor);
	// Every actor replicates at the next driver frame, whatever its update rate.
	void ForceNetUpdateOfAll();
	// Whether a peer may still lack something this driver queued or sent: a reliable message
	// not acknowledged, property updates whose packets' fate is not known yet, or an actor
	// update forced and not sent yet.
	bool HasUndeliveredData() const;

	FNetGUIDCache& GetGuidCache() { return GuidCache; }
	const FNetworkObjectList& GetNetworkObjectList() const { return NetworkObjects; }

	// Called by transports. Server: a datagram from an address; client: one from the server.
	void ServerReceivedDatagram(const FNetAddress& From, const uint8* Data, int32 Count);
	void ClientReceivedDatagram(const uint8* Data, int32 Count);
	// Client: whether the server answered the stateless handshake.
	bool HasClientHandshakeCompleted() const { return ClientHandshake == EClientHandshake::Done; }

	// Called by connections.
	bool ProcessMessage(UNetConnection* Connection, FNetMessage& Message);
	void NotifyConnectionClosed(UNetConnection* Connection);
	// The connection failed for FailureType: raised to the engine at the end of this driver
	// frame, once per connection (the first cause counts); nothing while shutting down.
	void NotifyConnectionFailure(UNetConnection* Connection, ENetworkFailure::Type FailureType, const FString& Text);
	bool IsShutDown() const { return bShutDown; }

	// A peer's text as logs and the game may see it: at most MaxCloseReasonLength characters,
	// each outside printable ASCII shown as '?'.
	static FString MakePrintableText(const FString& Text);

	// Whether the actor is sent to the connection at all.
	bool IsRelevantTo(const AActor* Actor, const UNetConnection* Connection) const;
	// Whether the actor's level is one both sides show: the persistent level always, a streamed
	// level while the host shows it and the client reported that it shows it too. The actors of
	// other levels are not sent, and their channels close (the client keeps its own copies of
	// the actors its map file placed there).
	bool IsLevelVisibleTo(const AActor* Actor, const UNetConnection* Connection) const;

	virtual void BeginDestroy() override;

protected:
	// Reads what the transport received and hands it to ServerReceivedDatagram or
	// ClientReceivedDatagram.
	virtual void PollIncoming() {}
	// Server transports: sends a handshake answer to an address without a connection.
	virtual void SendDatagram(const FNetAddress& To, const uint8* Data, int32 Count) {}
	// Server transports: a connection object for an address that passed the handshake.
	virtual UNetConnection* CreateClientConnection(const FNetAddress& Address) { return nullptr; }
	UNetConnection* FindClientConnection(const FNetAddress& Address) const;
	// Server: a new peer passed the handshake; null when it is refused.
	UNetConnection* AcceptConnection(UNetConnection* Connection);
	// Client: makes Connection the server connection and says hello.
	void BeginConnect(UNetConnection* Connection);

	UPROPERTY(Transient)
	UWorld* World = nullptr;

private:
	void ServerReplicateActors();
	void CloseStaleChannels(UNetConnection* Connection);
	// A live, finished replicated actor of this host: what the update collects and may open.
	static bool IsNetworkActor(const AActor* Actor);
	// The network actors of the world, each with its entry's index in NetworkObjects.
	void CollectNetworkActors(TArray<AActor*>& OutActors, TArray<int32>& OutObjectIndices);
	// The index in NetworkObjects of the Position-th network actor collected, given one if new,
	// when that place held another actor last time: looked up, and kept for the place.
	int32 FindCollectedObjectIndex(AActor* Actor, int32 Position);
	class UActorChannel* OpenChannel(UNetConnection* Connection, AActor* Actor);
	void SendRemoteCall(UNetConnection* Connection, AActor* Actor, UObject* Target, UFunction* Function, void* Parameters);
	// Opens the channels of the actors a call's parameters name that the client has not been sent
	// yet; true when one of them is not yet acknowledged.
	bool OpenChannelsOfCallReferences(UNetConnection* Connection, const TArray<const FProperty*>& Params, void* Parameters);
	void OnWorldPostActorTick(UWorld* InWorld, ELevelTick TickType, float DeltaSeconds);

	enum class EClientHandshake : uint8
	{
		None,
		SendingInitial,
		SendingResponse,
		Done,
	};

	bool HasFreeClientSlot() const;
	void TickClientHandshake();
	void SendClientHandshakePacket(const TArray<uint8>& Packet);
	void HandleClientHandshakePacket(const uint8* Data, int32 Count);
	FString MakeEncryptionToken() const;
	UGameInstance* GetEncryptionGameInstance() const;
	void ServerSetUpEncryption(UNetConnection* Connection, const FString& Token);
	void ServerSendWelcome(UNetConnection* Connection);

	// The readers of each message kind; Malformed closes the connection.
	ENetApplyResult ReceiveMessage(UNetConnection* Connection, uint8 Kind, FNetPacketReader& Reader);
	ENetApplyResult ReceiveHello(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveEncryptionAck(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveWelcome(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveJoin(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveClose(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveUpgrade(UNetConnection* Connection, FNetPacketReader& Reader);
	uint32 GetLocalNetworkVersion() const;
	// Hands the failures of this frame to the engine.
	void RaiseNetworkFailures();
	// Server: a player that joins again while its old connection still holds its slot (its game
	// died without a goodbye) takes the slot at once: the old connection is closed.
	void ReplaceStaleConnection(UNetConnection* Connection, const FString& UniqueId);
	// Server: the open client connections that have a player, Except aside.
	int32 CountJoinedClients(const UNetConnection* Except) const;
	ENetApplyResult ReceiveActorOpen(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveActorUpdate(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveActorClose(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveSubobjectOpen(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveSubobjectClose(UNetConnection* Connection, FNetPacketReader& Reader);
	ENetApplyResult ReceiveRemoteCall(UNetConnection* Connection, FNetPacketReader& Reader);
	void RetryUnmapped(UNetConnection* Connection);

	// The received remote call whose body runs now.
	struct FReceivedCall
	{
		UNetConnection* Sender = nullptr;
		const UObject* Target = nullptr;
		const UFunction* Function = nullptr;
	};
	FReceivedCall ReceivedCall;

	FNetGUIDCache GuidCache;
	FNetworkObjectList NetworkObjects;
	double ElapsedTime = 0.0;
	FDelegateHandle PostTickHandle;
	bool bShutDown = false;

	struct FNetworkFailureNote
	{
		TWeakObjectPtr<UNetConnection> Connection;
		ENetworkFailure::Type Type = ENetworkFailure::ConnectionLost;
		FString Text;
	};
	// Failures waiting for the end of the frame.
	TArray<FNetworkFailureNote> PendingFailures;

	// Scratch of one replication pass.
	TArray<AActor*> FrameActors;
	TArray<int32> FrameObjectIndices;
	TArray<uint32> FrameRemovedIds;
	TArray<UActorChannel*> FrameChannels;
	// The entry index each place of the last collection found, kept while NetworkObjects' entries
	// stay where they are: a steady frame collects the same actors in the same order, so a place
	// holding the same actor again needs no map look-up.
	struct FCollectedObject
	{
		const AActor* Actor = nullptr;
		int32 Index = INDEX_NONE;
	};
	TArray<FCollectedObject> CollectedObjects;
	uint32 CollectedObjectsSerial = 0;

	TUniquePtr<FStatelessConnectHandler> ConnectHandler;
	// Server: what datagrams from addresses with no connection may cost. A tick answers at most
	// MaxStrangerHandshakesPerTick handshake packets, and a source (hashed into a fixed table, so a
	// flood allocates nothing) at most a burst and then a few a second; the rest is dropped
	// before any cookie is worked out, so a flood leaves the frame, and the live connection's
	// sending, their time.
	static constexpr int32 MaxStrangerHandshakesPerTick = 32;
	static constexpr int32 StrangerBucketCount = 256;
	static constexpr float StrangerBurst = 8.f;
	static constexpr float StrangerRefillPerSecond = 4.f;
	struct FStrangerBucket
	{
		float Tokens = StrangerBurst;
		double RefilledAt = 0.0;
	};
	FStrangerBucket StrangerBuckets[StrangerBucketCount];
	int32 StrangerHandshakesThisTick = 0;
	// Whether a handshake packet from a stranger is worth answering now; charges its source.
	bool TakeStrangerHandshake(const FNetAddress& From);
	EClientHandshake ClientHandshake = EClientHandshake::None;
	TArray<uint8> ClientHandshakePacket;
	double ClientHandshakeSentTime = -1.0;
	int32 ClientResponsesSent = 0;
	bool bClientSentEncryptionToken = false;
};
