#include "Engine/NetDriver.h"

#include "Engine/ActorChannel.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetConnection.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Logging/LogRateLimiter.h"
#include "Net/NetLog.h"
#include "Net/NetworkDelegates.h"
#include "Net/RepLayout.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/RepStateBlock.h"
#include "Private/Net/StatelessConnectHandler.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY(LogNet);

namespace
{
	constexpr int32 MaxJoinOptionsLength = 1024;
	constexpr int32 MaxEncryptionTokenLength = 4096;
	// A Response that goes unanswered this often belongs to a cookie that has expired.
	constexpr int32 MaxClientResponses = static_cast<int32>(FStatelessConnectHandler::CookieLifetime / FStatelessConnectHandler::ResendInterval);

	// Why the server closed an actor's channel (the byte after the id of ActorClose).
	enum class EActorCloseReason : uint8
	{
		// The actor is gone, or no longer sent to this client: the client's copy goes too.
		Destroyed = 0,
		// The actor's streamed level is not shown on both sides: a client's own copy of an actor
		// its map file placed stays in its level, unbound.
		LevelHidden = 1,
	};

	// ActorOpen flags.
	constexpr uint8 OpenNetOwner = 1;
	constexpr uint8 OpenLoadedWithMap = 2;
	constexpr uint8 OpenInStreamedLevel = 4;

	bool IsFiniteValue(float Value)
	{
		return Value == Value && Value - Value == 0.f;
	}

	bool IsRemoteRole(uint8 Role)
	{
		return Role == ROLE_SimulatedProxy || Role == ROLE_AutonomousProxy;
	}

	UClass* FindActorClass(const FString& ClassPath)
	{
		UClass* Class = UE::Net::FindClassByPath(ClassPath);
		if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			return nullptr;
		}
		return Class;
	}
}

UNetDriver::UNetDriver()
	: ConnectHandler(MakeUnique<FStatelessConnectHandler>(ProtocolVersion))
{
}

UNetDriver::~UNetDriver() = default;

bool UNetDriver::InitListen(const FURL& ListenURL, FString& Error)
{
	return true;
}

bool UNetDriver::InitConnect(const FURL& ConnectURL, FString& Error)
{
	return ServerConnection != nullptr;
}

void UNetDriver::BeginConnect(UNetConnection* Connection)
{
	ServerConnection = Connection;
	Connection->InitConnection(this, USOCK_Pending);
	// The Hello waits in the link until the server answered the handshake.
	FNetPacketWriter Writer;
	Writer.WriteUInt32(ProtocolVersion);
	const FString Token = MakeEncryptionToken();
	bClientSentEncryptionToken = !Token.IsEmpty();
	Writer.WriteString(Token);
	Connection->SendReliable(ENetMessageKind::Hello, MoveTemp(Writer.Bytes));
	ClientHandshake = EClientHandshake::SendingInitial;
	ClientHandshakePacket = FStatelessConnectHandler::MakeInitialPacket(ProtocolVersion);
	ClientHandshakeSentTime = -1.0;
}

FString UNetDriver::MakeEncryptionToken() const
{
	// The public key, one character per byte, each the byte plus one, so no byte becomes a NUL.
	TArray<uint8> PublicKey;
	if (FNetDelegates::ECDHDelegate == nullptr || !FNetDelegates::ECDHDelegate->GetPublicKey(PublicKey))
	{
		return FString();
	}
	TArray<UTF16CHAR> Units;
	for (uint8 Byte : PublicKey)
	{
		Units.Add(static_cast<UTF16CHAR>(Byte + 1));
	}
	return StringConv::Utf16ToUtf8(Units.GetData(), Units.Num());
}

UGameInstance* UNetDriver::GetEncryptionGameInstance() const
{
	UGameInstance* FromWorld = World ? World->GetGameInstance() : nullptr;
	return FromWorld ? FromWorld : OwningGameInstance;
}

bool UNetDriver::HasFreeClientSlot() const
{
	int32 Open = 0;
	for (UNetConnection* Existing : ClientConnections)
	{
		Open += Existing != nullptr && !Existing->IsClosed() ? 1 : 0;
	}
	return !bShutDown && Open < MaxClientConnections;
}

UNetConnection* UNetDriver::AcceptConnection(UNetConnection* Connection)
{
	if (!HasFreeClientSlot())
	{
		return nullptr;
	}
	Connection->InitConnection(this, USOCK_Pending);
	ClientConnections.Add(Connection);
	return Connection;
}

UNetConnection* UNetDriver::FindClientConnection(const FNetAddress& Address) const
{
	for (UNetConnection* Connection : ClientConnections)
	{
		if (Connection != nullptr && Connection->GetRemoteNetAddress() == Address)
		{
			return Connection;
		}
	}
	return nullptr;
}

void UNetDriver::ServerReceivedDatagram(const FNetAddress& From, const uint8* Data, int32 Count)
{
	if (bShutDown || !IsServer() || Data == nullptr || Count <= 0)
	{
		return;
	}
	TArray<uint8> Reply;
	if (UNetConnection* Connection = FindClientConnection(From))
	{
		if (!FStatelessConnectHandler::IsHandshakePacket(Data, Count))
		{
			Connection->ReceivedRawPacket(Data, Count);
		}
		else if (ConnectHandler->HandleResponseOfConnected(From, Data, Count, ElapsedTime, Reply))
		{
			SendDatagram(From, Reply.GetData(), Reply.Num());
		}
		return;
	}
	switch (ConnectHandler->HandleServerPacket(From, Data, Count, ElapsedTime, Reply))
	{
	case FStatelessConnectHandler::EServerAction::Ignore:
		return;
	case FStatelessConnectHandler::EServerAction::Reply:
		SendDatagram(From, Reply.GetData(), Reply.Num());
		return;
	case FStatelessConnectHandler::EServerAction::Accept:
		// With every slot taken the client hears nothing and retries until its cookie expires.
		if (!HasFreeClientSlot())
		{
			return;
		}
		if (UNetConnection* Connection = CreateClientConnection(From); Connection != nullptr && AcceptConnection(Connection) != nullptr)
		{
			UE_LOG(LogNet, Log, TEXT("%s passed the handshake"), *Connection->LowLevelGetRemoteAddress());
			SendDatagram(From, Reply.GetData(), Reply.Num());
		}
		return;
	}
}

void UNetDriver::ClientReceivedDatagram(const uint8* Data, int32 Count)
{
	if (bShutDown || ServerConnection == nullptr || Data == nullptr || Count <= 0)
	{
		return;
	}
	if (FStatelessConnectHandler::IsHandshakePacket(Data, Count))
	{
		HandleClientHandshakePacket(Data, Count);
		return;
	}
	// The server talks over the link only to addresses it acknowledged.
	if (ClientHandshake == EClientHandshake::Done)
	{
		ServerConnection->ReceivedRawPacket(Data, Count);
	}
}

void UNetDriver::HandleClientHandshakePacket(const uint8* Data, int32 Count)
{
	if (ClientHandshake == EClientHandshake::SendingInitial || ClientHandshake == EClientHandshake::SendingResponse)
	{
		TArray<uint8> Response;
		if (FStatelessConnectHandler::MakeResponsePacket(Data, Count, Response))
		{
			ClientHandshake = EClientHandshake::SendingResponse;
			ClientHandshakePacket = MoveTemp(Response);
			ClientResponsesSent = 0;
			SendClientHandshakePacket(ClientHandshakePacket);
			return;
		}
	}
	if (ClientHandshake == EClientHandshake::SendingResponse && FStatelessConnectHandler::IsAckFor(Data, Count, ClientHandshakePacket))
	{
		ClientHandshake = EClientHandshake::Done;
		ClientHandshakePacket.Empty();
		UE_LOG(LogNet, Log, TEXT("%s accepted the handshake"), *ServerConnection->LowLevelGetRemoteAddress());
	}
}

void UNetDriver::SendClientHandshakePacket(const TArray<uint8>& Packet)
{
	ClientHandshakeSentTime = ElapsedTime;
	ClientResponsesSent += ClientHandshake == EClientHandshake::SendingResponse ? 1 : 0;
	ServerConnection->LowLevelSend(Packet.GetData(), Packet.Num());
}

void UNetDriver::TickClientHandshake()
{
	if (ClientHandshakeSentTime >= 0.0 && ElapsedTime - ClientHandshakeSentTime < FStatelessConnectHandler::ResendInterval)
	{
		return;
	}
	if (ClientHandshake == EClientHandshake::SendingResponse && ClientResponsesSent >= MaxClientResponses)
	{
		// The server never acknowledged (full, or the cookie expired): start over.
		ClientHandshake = EClientHandshake::SendingInitial;
		ClientHandshakePacket = FStatelessConnectHandler::MakeInitialPacket(ProtocolVersion);
	}
	SendClientHandshakePacket(ClientHandshakePacket);
}

void UNetDriver::Shutdown()
{
	if (bShutDown)
	{
		return;
	}
	TArray<UNetConnection*, TInlineAllocator<8>> Connections;
	Connections.Append(ClientConnections);
	if (ServerConnection != nullptr)
	{
		Connections.Add(ServerConnection);
	}
	for (UNetConnection* Connection : Connections)
	{
		if (Connection != nullptr)
		{
			Connection->Close();
		}
	}
	bShutDown = true;
	SetWorld(nullptr);
}

void UNetDriver::BeginDestroy()
{
	Shutdown();
	Super::BeginDestroy();
}

void UNetDriver::SetWorld(UWorld* InWorld)
{
	if (World == InWorld)
	{
		return;
	}
	if (World != nullptr)
	{
		FWorldDelegates::OnWorldPostActorTick.Remove(PostTickHandle);
		PostTickHandle.Reset();
		if (World->GetNetDriver() == this)
		{
			World->SetNetDriver(nullptr);
		}
	}
	World = InWorld;
	if (World != nullptr)
	{
		World->SetNetDriver(this);
		PostTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UNetDriver::OnWorldPostActorTick);
	}
}

void UNetDriver::OnWorldPostActorTick(UWorld* InWorld, ELevelTick TickType, float DeltaSeconds)
{
	if (InWorld == World && World != nullptr)
	{
		TickNet(World->DeltaRealTimeSeconds);
	}
}

void UNetDriver::TickNet(float DeltaRealSeconds)
{
	ElapsedTime += DeltaRealSeconds;
	TickFlush(DeltaRealSeconds);
	TickDispatch(DeltaRealSeconds);
}

void UNetDriver::TickFlush(float DeltaSeconds)
{
	if (bShutDown)
	{
		return;
	}
	TArray<UNetConnection*, TInlineAllocator<8>> Connections;
	Connections.Append(ClientConnections);
	if (ServerConnection != nullptr)
	{
		Connections.Add(ServerConnection);
	}
	for (UNetConnection* Connection : Connections)
	{
		Connection->Tick(DeltaSeconds);
	}
	if (IsServer() && World != nullptr)
	{
		ServerReplicateActors();
	}
	for (UNetConnection* Connection : Connections)
	{
		if (Connection == ServerConnection && ClientHandshake != EClientHandshake::Done)
		{
			if (!Connection->IsClosed())
			{
				TickClientHandshake();
			}
			continue;
		}
		Connection->FlushNet();
	}
}

void UNetDriver::TickDispatch(float DeltaSeconds)
{
	if (!bShutDown)
	{
		PollIncoming();
	}
}

void UNetDriver::SendJoin(const FString& Options)
{
	if (ServerConnection == nullptr || ServerConnection->IsClosed())
	{
		return;
	}
	FString JoinOptions = Options;
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	ULocalPlayer* LocalPlayer = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
	if (JoinOptions.IsEmpty() && LocalPlayer != nullptr && !LocalPlayer->GetNickname().IsEmpty())
	{
		JoinOptions = FString(TEXT("?Name=")) + LocalPlayer->GetNickname();
	}
	FNetPacketWriter Writer;
	Writer.WriteString(JoinOptions);
	ServerConnection->SendReliable(ENetMessageKind::Join, MoveTemp(Writer.Bytes));
}

bool UNetDriver::IsRelevantTo(const AActor* Actor, const UNetConnection* Connection) const
{
	const APlayerController* Viewer = Connection->PlayerController;
	if (Viewer == nullptr || Actor == nullptr)
	{
		return false;
	}
	if (Actor->bAlwaysRelevant || Actor->IsOwnedBy(Viewer) || Actor == Viewer->GetPawn())
	{
		return true;
	}
	return !Actor->bOnlyRelevantToOwner;
}

bool UNetDriver::IsLevelVisibleTo(const AActor* Actor, const UNetConnection* Connection) const
{
	const ULevel* Level = Actor != nullptr ? Actor->GetLevel() : nullptr;
	if (Level == nullptr || World == nullptr || Level == World->PersistentLevel)
	{
		return true;
	}
	return Level->bIsVisible && Connection->ClientVisibleLevelNames.Contains(Level->GetOutermost()->GetFName());
}

void UNetDriver::CollectNetworkActors(TArray<AActor*>& OutActors)
{
	for (ULevel* Level : World->GetLevels())
	{
		if (Level == nullptr)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			// The flag first: most of a level's actors (its brushes) do not replicate, and it needs
			// no object look-up.
			if (Actor != nullptr && Actor->GetIsReplicated() && IsValid(Actor) && Actor->HasAuthority() && Actor->IsActorInitialized()
				&& !Actor->IsActorBeingDestroyed())
			{
				NetworkObjects.FindOrAdd(Actor, GuidCache.AssignActorId(Actor));
				OutActors.Add(Actor);
			}
		}
	}
}

void UNetDriver::CloseStaleChannels(UNetConnection* Connection)
{
	// A copy: closing a channel removes it from the connection.
	TArray<UActorChannel*>& Channels = FrameChannels;
	Connection->GetChannels(Channels);
	for (UActorChannel* Channel : Channels)
	{
		const AActor* Actor = Channel->GetActor();
		const bool bLive = Actor != nullptr && !Actor->IsActorBeingDestroyed() && Actor->GetIsReplicated() && IsRelevantTo(Actor, Connection);
		const bool bLevelShown = bLive && IsLevelVisibleTo(Actor, Connection);
		if (bLevelShown)
		{
			continue;
		}
		FNetPacketWriter Writer;
		Writer.WriteUInt32(Channel->NetId);
		Writer.WriteByte(static_cast<uint8>(bLive ? EActorCloseReason::LevelHidden : EActorCloseReason::Destroyed));
		Connection->SendReliable(ENetMessageKind::ActorClose, MoveTemp(Writer.Bytes));
		Connection->RemoveChannel(Channel->NetId);
	}
}

UActorChannel* UNetDriver::OpenChannel(UNetConnection* Connection, AActor* Actor)
{
	const uint32 NetId = GuidCache.AssignActorId(Actor);
	NetworkObjects.FindOrAdd(Actor, NetId);
	UActorChannel* Channel = Connection->AddChannel(NetId, Actor);
	Channel->ReplicateActor(false);
	return Channel;
}

void UNetDriver::ServerReplicateActors()
{
	TArray<UNetConnection*, TInlineAllocator<8>> Connections;
	for (UNetConnection* Connection : ClientConnections)
	{
		if (Connection->State == USOCK_Open && Connection->PlayerController != nullptr)
		{
			Connections.Add(Connection);
		}
	}
	// Movement corrections and acknowledgements of the moves received since the last send.
	for (UNetConnection* Connection : Connections)
	{
		Connection->PlayerController->SendClientAdjustment();
	}
	// Kept from frame to frame, so a steady frame allocates none of them.
	TArray<uint32>& RemovedIds = FrameRemovedIds;
	RemovedIds.Reset();
	NetworkObjects.RemoveStale(RemovedIds);
	TArray<AActor*>& Actors = FrameActors;
	Actors.Reset();
	CollectNetworkActors(Actors);
	for (UNetConnection* Connection : Connections)
	{
		CloseStaleChannels(Connection);
	}
	for (uint32 NetId : RemovedIds)
	{
		GuidCache.RemoveActor(NetId);
	}

	TArray<bool, TInlineAllocator<8>> Saturated;
	for (UNetConnection* Connection : Connections)
	{
		Saturated.Add(!Connection->IsNetReady());
		Connection->TrackSaturation(Saturated.Last());
		Connection->NumTotalActors = Actors.Num();
	}
	for (AActor* Actor : Actors)
	{
		FNetworkObjectInfo* Info = NetworkObjects.Find(Actor);
		if (Info == nullptr || (!Info->bForceUpdate && ElapsedTime < Info->NextUpdateTime))
		{
			continue;
		}
		Info->bForceUpdate = false;
		Info->NextUpdateTime = ElapsedTime + (Actor->NetUpdateFrequency > 0.f ? 1.0 / Actor->NetUpdateFrequency : 1.0e9);
		bool bAwaitingOpenAck = false;
		for (int32 Index = 0; Index < Connections.Num(); ++Index)
		{
			UNetConnection* Connection = Connections[Index];
			if (Connection->IsClosed() || !IsRelevantTo(Actor, Connection) || !IsLevelVisibleTo(Actor, Connection))
			{
				continue;
			}
			UActorChannel* Channel = Connection->FindActorChannel(Actor);
			if (Channel != nullptr)
			{
				Channel->ReplicateActor(!Saturated[Index]);
			}
			else if (!Saturated[Index])
			{
				Channel = OpenChannel(Connection, Actor);
			}
			bAwaitingOpenAck |= Channel != nullptr && !Channel->IsOpenAcked();
		}
		// A channel sends no update until the client has acknowledged its open: it is tried
		// again next frame instead of a whole update period later, so what changed since the
		// open (an actor opened early by a remote call, in the middle of its spawn) follows the
		// acknowledgement at once.
		Info->bForceUpdate = bAwaitingOpenAck;
	}
	for (UNetConnection* Connection : Connections)
	{
		Connection->NumRelevantActors = Connection->NumChannels();
	}
}

void UNetDriver::ForceNetUpdate(AActor* Actor)
{
	if (FNetworkObjectInfo* Info = NetworkObjects.Find(Actor))
	{
		Info->bForceUpdate = true;
	}
}

void UNetDriver::ForceFullNetUpdate(AActor* Actor)
{
	ForceNetUpdate(Actor);
	for (UNetConnection* Connection : ClientConnections)
	{
		if (UActorChannel* Channel = Connection != nullptr ? Connection->FindActorChannel(Actor) : nullptr)
		{
			Channel->ForgetSentState();
		}
	}
}

void UNetDriver::ProcessRemoteFunction(AActor* Actor, UFunction* Function, void* Parameters, UObject* SubObject)
{
	if (bShutDown || Actor == nullptr || Function == nullptr)
	{
		return;
	}
	UObject* Target = SubObject ? SubObject : Actor;
	if (IsServer())
	{
		if (Function->HasAnyFunctionFlags(FUNC_NetMulticast))
		{
			for (UNetConnection* Connection : TArray<UNetConnection*>(ClientConnections))
			{
				if (Connection->State == USOCK_Open && IsRelevantTo(Actor, Connection) && IsLevelVisibleTo(Actor, Connection))
				{
					SendRemoteCall(Connection, Actor, Target, Function, Parameters);
				}
			}
		}
		else if (Function->HasAnyFunctionFlags(FUNC_NetClient))
		{
			UNetConnection* Connection = Actor->GetNetConnection();
			if (Connection != nullptr && Connection->Driver == this && Connection->State == USOCK_Open)
			{
				SendRemoteCall(Connection, Actor, Target, Function, Parameters);
			}
		}
		return;
	}
	if (Function->HasAnyFunctionFlags(FUNC_NetServer))
	{
		if (Actor->GetNetConnection() != ServerConnection)
		{
			UE_LOG(LogNet, Warning, TEXT("No owning connection for %s: server call %s not sent"), *Actor->GetName(), *Function->GetName());
			return;
		}
		SendRemoteCall(ServerConnection, Actor, Target, Function, Parameters);
	}
}

void UNetDriver::SendRemoteCall(UNetConnection* Connection, AActor* Actor, UObject* Target, UFunction* Function, void* Parameters)
{
	const FRepLayout& Layout = FRepLayout::Get(Target->GetClass());
	const int32 FunctionIndex = Layout.GetRemoteFunctionIndex(Function);
	TArray<const FProperty*> Params;
	if (FunctionIndex == INDEX_NONE || !UE::Net::GetRemoteCallParams(Function, Params))
	{
		UE_LOG(LogNet, Warning, TEXT("%s cannot be sent: a parameter cannot travel"), *Function->GetName());
		return;
	}
	bool bForceReliable = false;
	if (IsServer())
	{
		UActorChannel* Channel = Connection->FindActorChannel(Actor);
		if (Channel == nullptr)
		{
			// An actor still being made (a call from its construction or component set-up) would
			// open with its unfinished state, which later updates never send again as it matches
			// what the client built for itself. It opens at the next update with its whole state;
			// the call reaches nobody, as for a connection the actor is not relevant to.
			if (!Actor->IsActorInitialized())
			{
				return;
			}
			Channel = OpenChannel(Connection, Actor);
		}
		// The client must have the actor before the call can reach it.
		bForceReliable = !Channel->IsOpenAcked();
	}
	const FNetObjectRef Ref = GuidCache.FindRef(Target);
	if (!Ref.IsValid())
	{
		UE_LOG(LogNet, Warning, TEXT("%s of %s is not a network object: call not sent"), *Function->GetName(), *Target->GetName());
		return;
	}
	FNetPacketWriter Writer;
	Writer.WriteUInt32(Ref.NetId);
	Writer.WriteUInt16(Ref.SubId);
	Writer.WriteUInt16(static_cast<uint16>(FunctionIndex));
	for (const FProperty* Param : Params)
	{
		for (int32 Element = 0; Element < Param->ArrayDim; ++Element)
		{
			UE::Net::WriteNetValue(Param, Param->ContainerPtrToValuePtr<void>(Parameters, Element), Writer, GuidCache);
		}
	}
	if (Function->HasAnyFunctionFlags(FUNC_NetReliable) || bForceReliable)
	{
		Connection->SendReliable(ENetMessageKind::Rpc, MoveTemp(Writer.Bytes));
	}
	else
	{
		Connection->SendUnreliable(ENetMessageKind::Rpc, MoveTemp(Writer.Bytes));
	}
}

bool UNetDriver::ProcessMessage(UNetConnection* Connection, FNetMessage& Message)
{
	FNetPacketReader Reader(Message.Body.GetData(), Message.Body.Num());
	return ReceiveMessage(Connection, Message.Kind, Reader) != ENetApplyResult::Malformed;
}

ENetApplyResult UNetDriver::ReceiveMessage(UNetConnection* Connection, uint8 Kind, FNetPacketReader& Reader)
{
	// A kind that only the other side may send is malformed here.
	const bool bServer = IsServer();
	constexpr ENetApplyResult WrongSide = ENetApplyResult::Malformed;
	switch (Kind)
	{
	case ENetMessageKind::Hello:
		return bServer ? ReceiveHello(Connection, Reader) : WrongSide;
	case ENetMessageKind::EncryptionAck:
		return !bServer ? ReceiveEncryptionAck(Connection, Reader) : WrongSide;
	case ENetMessageKind::Welcome:
		return !bServer ? ReceiveWelcome(Connection, Reader) : WrongSide;
	case ENetMessageKind::Join:
		return bServer ? ReceiveJoin(Connection, Reader) : WrongSide;
	case ENetMessageKind::Close:
		UE_LOG(LogNet, Log, TEXT("%s closed the connection"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return ENetApplyResult::Applied;
	case ENetMessageKind::ActorOpen:
		return !bServer ? ReceiveActorOpen(Connection, Reader) : WrongSide;
	case ENetMessageKind::ActorUpdate:
		return !bServer ? ReceiveActorUpdate(Connection, Reader) : WrongSide;
	case ENetMessageKind::ActorClose:
		return !bServer ? ReceiveActorClose(Connection, Reader) : WrongSide;
	case ENetMessageKind::SubobjectOpen:
		return !bServer ? ReceiveSubobjectOpen(Connection, Reader) : WrongSide;
	case ENetMessageKind::SubobjectClose:
		return !bServer ? ReceiveSubobjectClose(Connection, Reader) : WrongSide;
	case ENetMessageKind::Rpc:
		return ReceiveRemoteCall(Connection, Reader);
	default:
		return ENetApplyResult::Malformed;
	}
}

ENetApplyResult UNetDriver::ReceiveHello(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 Version = Reader.ReadUInt32();
	const FString Token = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Token.Len() > MaxEncryptionTokenLength)
	{
		return ENetApplyResult::Malformed;
	}
	if (Version != ProtocolVersion)
	{
		UE_LOG(LogNet, Warning, TEXT("%s speaks protocol %u, not %u"), *Connection->LowLevelGetRemoteAddress(), Version, ProtocolVersion);
		Connection->Close();
		return ENetApplyResult::Applied;
	}
	if (Connection->State != USOCK_Pending || Connection->bHelloReceived)
	{
		return ENetApplyResult::Applied;
	}
	Connection->bHelloReceived = true;
	if (Token.IsEmpty())
	{
		ServerSendWelcome(Connection);
	}
	else
	{
		ServerSetUpEncryption(Connection, Token);
	}
	return ENetApplyResult::Applied;
}

void UNetDriver::ServerSendWelcome(UNetConnection* Connection)
{
	FNetPacketWriter Writer;
	Writer.WriteString(World ? World->GetMapName() : FString());
	Connection->SendReliable(ENetMessageKind::Welcome, MoveTemp(Writer.Bytes));
}

void UNetDriver::ServerSetUpEncryption(UNetConnection* Connection, const FString& Token)
{
	UGameInstance* GameInstance = GetEncryptionGameInstance();
	if (GameInstance == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed: no game instance answers the token"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return;
	}
	// The game instance may answer later; by then the connection may be gone.
	TWeakObjectPtr<UNetDriver> WeakDriver(this);
	TWeakObjectPtr<UNetConnection> WeakConnection(Connection);
	GameInstance->ReceivedNetworkEncryptionToken(Token, FOnEncryptionKeyResponse::CreateLambda([WeakDriver, WeakConnection](const FEncryptionKeyResponse& Response)
	{
		UNetDriver* Driver = WeakDriver.Get();
		UNetConnection* Target = WeakConnection.Get();
		if (Driver == nullptr || Target == nullptr || Target->IsClosed())
		{
			return;
		}
		TArray<uint8> PublicKey;
		if (Response.Response != EEncryptionResponse::Success || Response.EncryptionData.Key.IsEmpty())
		{
			UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed (%s): %s"), *Target->LowLevelGetRemoteAddress(), LexToString(Response.Response), *Response.ErrorMsg);
			Target->Close();
			return;
		}
		if (FNetDelegates::ECDHDelegate == nullptr || !FNetDelegates::ECDHDelegate->GetPublicKey(PublicKey))
		{
			UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed: this server has no public key to send"), *Target->LowLevelGetRemoteAddress());
			Target->Close();
			return;
		}
		Target->SetEncryptionData(Response.EncryptionData);
		FNetPacketWriter Writer;
		Writer.WritePacked(static_cast<uint32>(PublicKey.Num()));
		Writer.WriteBytes(PublicKey.GetData(), PublicKey.Num());
		Target->SendReliable(ENetMessageKind::EncryptionAck, MoveTemp(Writer.Bytes));
		UE_LOG(LogNet, Log, TEXT("Key exchange with %s done"), *Target->LowLevelGetRemoteAddress());
		Driver->ServerSendWelcome(Target);
	}));
}

ENetApplyResult UNetDriver::ReceiveEncryptionAck(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 Length = Reader.ReadPacked();
	if (Reader.IsError() || Length != static_cast<uint32>(Reader.GetBytesLeft()) || Length > static_cast<uint32>(MaxEncryptionTokenLength))
	{
		return ENetApplyResult::Malformed;
	}
	const TArray<uint8> ServerKey(Reader.GetCursor(), static_cast<int32>(Length));
	Reader.Skip(static_cast<int32>(Length));
	if (Connection->State != USOCK_Pending || Connection->HasEncryptionData())
	{
		return ENetApplyResult::Applied;
	}
	UGameInstance* GameInstance = GetEncryptionGameInstance();
	if (FNetDelegates::ECDHDelegate == nullptr || GameInstance == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed: no key exchange on this client"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return ENetApplyResult::Applied;
	}
	FNetDelegates::ECDHDelegate->SetPeerPublicKey(ServerKey);
	TWeakObjectPtr<UNetConnection> WeakConnection(Connection);
	GameInstance->ReceivedNetworkEncryptionAck(FOnEncryptionKeyResponse::CreateLambda([WeakConnection](const FEncryptionKeyResponse& Response)
	{
		UNetConnection* Target = WeakConnection.Get();
		if (Target == nullptr || Target->IsClosed())
		{
			return;
		}
		if (Response.Response != EEncryptionResponse::Success || Response.EncryptionData.Key.IsEmpty())
		{
			UE_LOG(LogNet, Warning, TEXT("Encryption with %s failed (%s): %s"), *Target->LowLevelGetRemoteAddress(), LexToString(Response.Response), *Response.ErrorMsg);
			Target->Close();
			return;
		}
		Target->SetEncryptionData(Response.EncryptionData);
		UE_LOG(LogNet, Log, TEXT("Key exchange with %s done"), *Target->LowLevelGetRemoteAddress());
	}));
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveWelcome(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const FString MapName = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	if (Connection->State != USOCK_Pending)
	{
		return ENetApplyResult::Applied;
	}
	if (bClientSentEncryptionToken && !Connection->HasEncryptionData())
	{
		UE_LOG(LogNet, Warning, TEXT("%s welcomed this client without setting up encryption: closing the connection"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return ENetApplyResult::Applied;
	}
	Connection->State = USOCK_Open;
	UE_LOG(LogNet, Log, TEXT("Welcomed by %s to %s"), *Connection->LowLevelGetRemoteAddress(), *MapName);
	if (OnWelcome)
	{
		OnWelcome(MapName);
	}
	else
	{
		SendJoin();
	}
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveJoin(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const FString Options = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Options.Len() > MaxJoinOptionsLength)
	{
		return ENetApplyResult::Malformed;
	}
	if (Connection->State != USOCK_Pending || Connection->PlayerController != nullptr || World == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	FURL JoinURL;
	TArray<FString> Parts;
	Options.ParseIntoArray(Parts, TEXT("?"), true);
	for (const FString& Part : Parts)
	{
		JoinURL.AddOption(*Part);
	}
	FString Error;
	APlayerController* PC = World->SpawnPlayActor(Connection, ROLE_AutonomousProxy, JoinURL, Error);
	if (PC == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Join of %s refused: %s"), *Connection->LowLevelGetRemoteAddress(), *Error);
		Connection->Close();
		return ENetApplyResult::Applied;
	}
	Connection->State = USOCK_Open;
	UE_LOG(LogNet, Log, TEXT("%s joined as %s"), *Connection->LowLevelGetRemoteAddress(), *PC->GetName());
	return ENetApplyResult::Applied;
}

namespace
{
	// Why the server refused a connection's remote call: each kind is logged once a second per
	// connection, with the count of those held back, so a peer that floods them cannot flood the log.
	enum class ERefusedCall : uint8
	{
		NotAServerCall,
		NotItsActor,
		BadValue,
		Count
	};

	class FRefusedCallWarnings
	{
	public:
		bool ShouldWarn(UNetConnection* Connection, ERefusedCall Kind, double Now, int32& OutHeldBack)
		{
			Entries.RemoveAll([](const FEntry& Entry) { return !Entry.Connection.IsValid(); });
			FEntry* Entry = Entries.FindByPredicate([Connection](const FEntry& Candidate) { return Candidate.Connection.Get() == Connection; });
			if (Entry == nullptr)
			{
				Entry = &Entries.AddDefaulted_GetRef();
				Entry->Connection = Connection;
			}
			return Entry->Kinds[static_cast<int32>(Kind)].ShouldLog(Now, OutHeldBack);
		}

	private:
		struct FEntry
		{
			TWeakObjectPtr<UNetConnection> Connection;
			FLogRateLimiter Kinds[static_cast<int32>(ERefusedCall::Count)];
		};
		TArray<FEntry> Entries;
	};
	FRefusedCallWarnings RefusedCallWarnings;

	// The client's own copy of an actor the map placed (or of the level's world settings): only of
	// that class, not run here and not bound to another id.
	// Level is the persistent one, or a streamed level the client's world shows.
	AActor* FindActorLoadedWithMap(const UWorld* World, const FNetGUIDCache& GuidCache, UClass* Class, const FString& Name, const ULevel* Level)
	{
		AActor* Found = Level != nullptr ? Cast<AActor>(StaticFindObject(Class, const_cast<ULevel*>(Level), *Name)) : nullptr;
		if (Found == nullptr || Found->GetClass() != Class || !Found->IsNameStableForNetworking() || !IsValid(Found) || Found->HasAuthority()
			|| GuidCache.FindRef(Found).NetId != 0)
		{
			return nullptr;
		}
		return Found;
	}

	// The streamed level of PackageName the client's world shows; null when it shows none.
	const ULevel* FindShownStreamedLevel(const UWorld* World, const FString& PackageName)
	{
		for (const ULevel* Level : World->GetLevels())
		{
			if (Level != nullptr && Level != World->PersistentLevel && Level->bIsVisible && Level->GetOutermost()->GetName() == PackageName)
			{
				return Level;
			}
		}
		return nullptr;
	}
}

ENetApplyResult UNetDriver::ReceiveActorOpen(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const FString ClassPath = Reader.ReadString();
	const uint8 Role = Reader.ReadByte();
	const uint8 Flags = Reader.ReadByte();
	const bool bLoadedWithMap = (Flags & OpenLoadedWithMap) != 0;
	const bool bInStreamedLevel = (Flags & OpenInStreamedLevel) != 0;
	const FString MapActorName = bLoadedWithMap ? Reader.ReadString() : FString();
	const FString LevelPackage = bInStreamedLevel ? Reader.ReadString() : FString();
	FVector Location;
	FRotator Rotation;
	Reader << Location.X << Location.Y << Location.Z << Rotation.Pitch << Rotation.Yaw << Rotation.Roll;
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0 || NetId == 0 || !IsRemoteRole(Role)
		|| Flags > (OpenNetOwner | OpenLoadedWithMap | OpenInStreamedLevel) || (bInStreamedLevel && (!bLoadedWithMap || LevelPackage.IsEmpty()))
		|| (bLoadedWithMap && MapActorName.IsEmpty()) || States.IsEmpty() || States[0].SubId != 0 || States[0].bOpen)
	{
		return ENetApplyResult::Malformed;
	}
	for (float Value : {Location.X, Location.Y, Location.Z, Rotation.Pitch, Rotation.Yaw, Rotation.Roll})
	{
		if (!IsFiniteValue(Value))
		{
			return ENetApplyResult::Malformed;
		}
	}
	if (World == nullptr || Connection->FindChannel(NetId) != nullptr)
	{
		return ENetApplyResult::Applied;
	}
	UClass* Class = FindActorClass(ClassPath);
	if (Class == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Actor %u of unknown class %s dropped"), NetId, *ClassPath);
		return ENetApplyResult::Rejected;
	}
	const ULevel* MapLevel = bInStreamedLevel ? FindShownStreamedLevel(World, LevelPackage) : World->PersistentLevel;
	if (MapLevel == nullptr)
	{
		// The client hid the level after the server last heard it shown: the report that it is
		// hidden is on its way, and the server sends the actor again when the level is shown.
		UE_LOG(LogNet, Verbose, TEXT("Actor %u of %s not bound: level %s is not shown here"), NetId, *ClassPath, *LevelPackage);
		return ENetApplyResult::Applied;
	}
	AActor* Actor = bLoadedWithMap ? FindActorLoadedWithMap(World, GuidCache, Class, MapActorName, MapLevel) : nullptr;
	if (Actor == nullptr)
	{
		FActorSpawnParameters SpawnParameters;
		SpawnParameters.bRemoteOwned = true;
		SpawnParameters.bNoFail = true;
		SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		Actor = World->SpawnActor(Class, &Location, &Rotation, SpawnParameters);
	}
	if (Actor == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Actor %u of class %s could not be spawned"), NetId, *ClassPath);
		return ENetApplyResult::Rejected;
	}
	Actor->SetRole(static_cast<ENetRole>(Role));
	Actor->SetRemoteRoleForBackwardsCompat(ROLE_Authority);
	if (!GuidCache.RegisterActor(NetId, Actor))
	{
		Actor->Destroy(true);
		return ENetApplyResult::Malformed;
	}
	UActorChannel* Channel = Connection->AddChannel(NetId, Actor);
	APlayerController* PC = Cast<APlayerController>(Actor);
	if (PC != nullptr && (Flags & OpenNetOwner) != 0)
	{
		Connection->HandleClientPlayer(PC);
	}
	const ENetApplyResult Result = Channel->ApplyState(States);
	if (Result == ENetApplyResult::Malformed)
	{
		return ENetApplyResult::Malformed;
	}
	if (IsValid(Actor))
	{
		Actor->PostNetInit();
		if (Actor == World->GetGameState())
		{
			UE_LOG(LogNet, Log, TEXT("Received the server's game state %s (%s)"), *Actor->GetName(), *Class->GetName());
		}
	}
	RetryUnmapped(Connection);
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveActorUpdate(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint8 Role = Reader.ReadByte();
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0 || !IsRemoteRole(Role))
	{
		return ENetApplyResult::Malformed;
	}
	for (const FRepObjectState& State : States)
	{
		if (State.bOpen)
		{
			return ENetApplyResult::Malformed;
		}
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	AActor* Actor = Channel ? Channel->GetActor() : nullptr;
	if (Actor == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	if (Actor->GetLocalRole() != Role)
	{
		Actor->SetRole(static_cast<ENetRole>(Role));
	}
	return Channel->ApplyState(States);
}

ENetApplyResult UNetDriver::ReceiveActorClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint8 Reason = Reader.ReadByte();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Reason > static_cast<uint8>(EActorCloseReason::LevelHidden))
	{
		return ENetApplyResult::Malformed;
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	if (Channel == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	AActor* Actor = Channel->GetActor();
	Connection->RemoveChannel(NetId);
	GuidCache.RemoveActor(NetId);
	// The client's own copy of an actor its map file placed stays with its level.
	const bool bKeep = Reason == static_cast<uint8>(EActorCloseReason::LevelHidden) && Actor != nullptr && Actor->IsNameStableForNetworking();
	if (Actor != nullptr && !bKeep)
	{
		Actor->Destroy(true);
	}
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveSubobjectOpen(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	for (const FRepObjectState& State : States)
	{
		if (!State.bOpen)
		{
			return ENetApplyResult::Malformed;
		}
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	if (Channel == nullptr || Channel->GetActor() == nullptr)
	{
		return ENetApplyResult::Applied;
	}
	if (Channel->ApplyState(States) == ENetApplyResult::Malformed)
	{
		return ENetApplyResult::Malformed;
	}
	RetryUnmapped(Connection);
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveSubobjectClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint16 SubId = Reader.ReadUInt16();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || SubId == 0)
	{
		return ENetApplyResult::Malformed;
	}
	if (UActorChannel* Channel = Connection->FindChannel(NetId))
	{
		Channel->RemoveSubobject(SubId);
	}
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveRemoteCall(UNetConnection* Connection, FNetPacketReader& Reader)
{
	FNetObjectRef Ref;
	Ref.NetId = Reader.ReadUInt32();
	Ref.SubId = Reader.ReadUInt16();
	const uint16 FunctionIndex = Reader.ReadUInt16();
	if (Reader.IsError())
	{
		return ENetApplyResult::Malformed;
	}
	UObject* Target = GuidCache.FindObject(Ref);
	AActor* Actor = GuidCache.FindActor(Ref.NetId);
	if (Target == nullptr || Actor == nullptr || Actor->IsActorBeingDestroyed())
	{
		return ENetApplyResult::Applied;
	}
	UFunction* Function = FRepLayout::Get(Target->GetClass()).FindRemoteFunction(FunctionIndex);
	if (Function == nullptr)
	{
		return ENetApplyResult::Malformed;
	}
	if (IsServer())
	{
		const bool bServerCall = Function->HasAnyFunctionFlags(FUNC_NetServer);
		if (!bServerCall || Actor->GetNetConnection() != Connection)
		{
			const ERefusedCall Kind = bServerCall ? ERefusedCall::NotItsActor : ERefusedCall::NotAServerCall;
			int32 HeldBack = 0;
			if (RefusedCallWarnings.ShouldWarn(Connection, Kind, ElapsedTime, HeldBack))
			{
				UE_LOG(LogNet, Warning, TEXT("Refused call %s on %s from %s: %s (%d more held back since the last warning)"), *Function->GetName(),
					*Actor->GetName(), *Connection->LowLevelGetRemoteAddress(),
					bServerCall ? TEXT("the actor is not its own") : TEXT("not a server call"), HeldBack);
			}
			return ENetApplyResult::Rejected;
		}
	}
	else if (!Function->HasAnyFunctionFlags(FUNC_NetClient | FUNC_NetMulticast))
	{
		UE_LOG(LogNet, Warning, TEXT("Refused call %s on %s: the server may not make it"), *Function->GetName(), *Actor->GetName());
		return ENetApplyResult::Rejected;
	}
	TArray<const FProperty*> Params;
	if (!UE::Net::GetRemoteCallParams(Function, Params))
	{
		return ENetApplyResult::Rejected;
	}
	FNetParmsBuffer Parms(Function);
	FNetReadContext Context(GuidCache);
	for (const FProperty* Param : Params)
	{
		for (int32 Element = 0; Element < Param->ArrayDim; ++Element)
		{
			if (!UE::Net::ReadNetValue(Param, Param->ContainerPtrToValuePtr<void>(Parms.Get(), Element), Reader, Context))
			{
				return ENetApplyResult::Malformed;
			}
		}
	}
	if (Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	if (Context.bRejected)
	{
		int32 HeldBack = 0;
		if (IsServer() && RefusedCallWarnings.ShouldWarn(Connection, ERefusedCall::BadValue, ElapsedTime, HeldBack))
		{
			UE_LOG(LogNet, Warning, TEXT("Refused call %s on %s from %s: a parameter holds a value its type does not have (%d more held back since the last warning)"),
				*Function->GetName(), *Actor->GetName(), *Connection->LowLevelGetRemoteAddress(), HeldBack);
		}
		return ENetApplyResult::Rejected;
	}
	RPC_ConsumeValidateFailure();
	{
		TGuardValue<FReceivedCall> RunningCall(ReceivedCall, FReceivedCall{Connection, Target, Function});
		Target->ProcessEvent(Function, Parms.Get());
	}
	if (RPC_ConsumeValidateFailure())
	{
		UE_LOG(LogNet, Warning, TEXT("%s failed validation of %s: closing the connection"), *Connection->LowLevelGetRemoteAddress(), *Function->GetName());
		return ENetApplyResult::Malformed;
	}
	return ENetApplyResult::Applied;
}

UNetConnection* UNetDriver::GetRemoteCallSender(const UObject* Target, FName FunctionName) const
{
	const bool bThisCall = ReceivedCall.Function != nullptr && Target != nullptr && ReceivedCall.Target == Target && ReceivedCall.Function->GetFName() == FunctionName;
	return bThisCall ? ReceivedCall.Sender : nullptr;
}

UNetConnection* UNetDriver::FindRemoteCallSender(const UObject* Target, FName FunctionName)
{
	const UWorld* TargetWorld = Target != nullptr ? Target->GetWorld() : nullptr;
	const UNetDriver* Driver = TargetWorld != nullptr ? TargetWorld->GetNetDriver() : nullptr;
	return Driver != nullptr ? Driver->GetRemoteCallSender(Target, FunctionName) : nullptr;
}

void UNetDriver::RetryUnmapped(UNetConnection* Connection)
{
	// A copy: closing a channel removes it from the connection.
	TArray<UActorChannel*>& Channels = FrameChannels;
	Connection->GetChannels(Channels);
	for (UActorChannel* Channel : Channels)
	{
		if (Channel->HasUnmapped())
		{
			Channel->RetryUnmapped();
		}
	}
}

void UNetDriver::NotifyConnectionClosed(UNetConnection* Connection)
{
	if (Connection == ServerConnection)
	{
		UE_LOG(LogNet, Log, TEXT("Lost the connection to the server"));
		return;
	}
	ClientConnections.Remove(Connection);
	APlayerController* PC = Connection->PlayerController;
	Connection->PlayerController = nullptr;
	Connection->OwningActor = nullptr;
	if (IsValid(PC))
	{
		// The leaving player's pawn goes first, as it does when its controller is destroyed:
		// the game mode's logout sees a player without a pawn.
		if (APawn* Pawn = PC->GetPawn())
		{
			PC->UnPossess();
			Pawn->Destroy();
		}
		if (AGameModeBase* GameMode = World ? World->GetAuthGameMode() : nullptr)
		{
			GameMode->Logout(PC);
		}
		PC->Destroy();
	}
}
