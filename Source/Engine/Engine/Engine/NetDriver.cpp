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
#include "Net/NetworkVersion.h"
#include "Engine/Engine.h"
#include "Net/RepLayout.h"
#include "Private/Net/ActorMessageFlags.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"
#include "Private/Net/NetPropertySerializer.h"
#include "Private/Net/RepStateBlock.h"
#include "Private/Net/StatelessConnectHandler.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/ObjectProperty.h"
#include "UObject/Package.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY(LogNet);

using UE::Net::EActorCloseReason;

UNetDriver::UNetDriver()
	: ConnectHandler(MakeUnique<FStatelessConnectHandler>(HandshakeVersion))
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


void UNetDriver::Shutdown()
{
	if (bShutDown)
	{
		return;
	}
	// First, so that the connections closed here raise no failure: this side chose to end them.
	bShutDown = true;
	PendingFailures.Empty();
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
	RaiseNetworkFailures();
}

void UNetDriver::NotifyConnectionFailure(UNetConnection* Connection, ENetworkFailure::Type FailureType, const FString& Text)
{
	if (bShutDown || Connection == nullptr || Connection->bNetworkFailureRaised)
	{
		return;
	}
	Connection->bNetworkFailureRaised = true;
	FNetworkFailureNote& Note = PendingFailures.AddDefaulted_GetRef();
	Note.Connection = Connection;
	Note.Type = FailureType;
	Note.Text = MakePrintableText(Text);
}

void UNetDriver::RaiseNetworkFailures()
{
	if (PendingFailures.Num() == 0)
	{
		return;
	}
	// The engine's handling may shut this driver down (a client leaves its world), which drops
	// the rest: they belong to connections that are gone with it.
	TArray<FNetworkFailureNote> Failures = MoveTemp(PendingFailures);
	PendingFailures.Reset();
	for (const FNetworkFailureNote& Failure : Failures)
	{
		if (!bShutDown && GEngine != nullptr)
		{
			GEngine->HandleNetworkFailure(World, this, Failure.Type, Failure.Text);
		}
	}
}

FString UNetDriver::MakePrintableText(const FString& Text)
{
	FString Result = Text.Left(MaxCloseReasonLength);
	for (int32 Index = 0; Index < Result.Len(); ++Index)
	{
		const TCHAR Char = Result[Index];
		if (Char < 0x20 || Char > 0x7E)
		{
			Result[Index] = TEXT('?');
		}
	}
	return Result;
}

uint32 UNetDriver::GetLocalNetworkVersion() const
{
	return LocalNetworkVersion != 0 ? LocalNetworkVersion : FNetworkVersion::GetLocalNetworkVersion();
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
		StrangerHandshakesThisTick = 0;
		PollIncoming();
	}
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

bool UNetDriver::IsNetworkActor(const AActor* Actor)
{
	return Actor != nullptr && Actor->GetIsReplicated() && IsValid(Actor) && Actor->HasAuthority() && Actor->IsActorInitialized()
		&& !Actor->IsActorBeingDestroyed();
}

void UNetDriver::CollectNetworkActors(TArray<AActor*>& OutActors, TArray<int32>& OutObjectIndices)
{
	if (CollectedObjectsSerial != NetworkObjects.GetIndexSerial())
	{
		CollectedObjects.Reset();
		CollectedObjectsSerial = NetworkObjects.GetIndexSerial();
	}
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
			if (IsNetworkActor(Actor))
			{
				// The pass has just removed the stale entries, so with the entries unmoved the one
				// kept for this place still holds this live actor: the same address is the same actor.
				const int32 Position = OutActors.Num();
				const bool bSamePlace = Position < CollectedObjects.Num() && CollectedObjects[Position].Actor == Actor;
				OutObjectIndices.Add(bSamePlace ? CollectedObjects[Position].Index : FindCollectedObjectIndex(Actor, Position));
				OutActors.Add(Actor);
			}
		}
	}
}

int32 UNetDriver::FindCollectedObjectIndex(AActor* Actor, int32 Position)
{
	// An actor listed here keeps its id until it leaves the list (RemoveStale): only a new one is
	// given one.
	int32 Index = NetworkObjects.FindIndex(Actor);
	if (Index == INDEX_NONE)
	{
		Index = NetworkObjects.Add(Actor, GuidCache.AssignActorId(Actor));
	}
	if (Position == CollectedObjects.Num())
	{
		CollectedObjects.AddDefaulted();
	}
	CollectedObjects[Position] = {Actor, Index};
	return Index;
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
	FrameObjectIndices.Reset();
	CollectNetworkActors(Actors, FrameObjectIndices);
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
	for (int32 ActorIndex = 0; ActorIndex < Actors.Num(); ++ActorIndex)
	{
		AActor* Actor = Actors[ActorIndex];
		FNetworkObjectInfo& Info = NetworkObjects.GetAt(FrameObjectIndices[ActorIndex]);
		if (!Info.bForceUpdate && ElapsedTime < Info.NextUpdateTime)
		{
			continue;
		}
		Info.bForceUpdate = false;
		Info.NextUpdateTime = ElapsedTime + (Actor->NetUpdateFrequency > 0.f ? 1.0 / Actor->NetUpdateFrequency : 1.0e9);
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
		// acknowledgement at once. By index again: a remote call sent while replicating may have
		// opened a channel for an actor not listed yet, and moved the entries.
		NetworkObjects.GetAt(FrameObjectIndices[ActorIndex]).bForceUpdate = bAwaitingOpenAck;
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
		// The client must have the actor before the call can reach it, and the actors its
		// parameters name, or it reads them as null (a player a client that joined a moment ago
		// has not been sent yet, named by a pickup's collection).
		bForceReliable = !Channel->IsOpenAcked();
		bForceReliable |= OpenChannelsOfCallReferences(Connection, Params, Parameters);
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

bool UNetDriver::OpenChannelsOfCallReferences(UNetConnection* Connection, const TArray<const FProperty*>& Params, void* Parameters)
{
	bool bAwaitingOpenAck = false;
	for (const FProperty* Param : Params)
	{
		const FObjectProperty* Reference = CastField<FObjectProperty>(Param);
		for (int32 Element = 0; Reference != nullptr && Element < Reference->ArrayDim; ++Element)
		{
			UObject* Object = Reference->GetObjectPropertyValue_InContainer(Parameters, Element);
			AActor* Actor = Cast<AActor>(Object);
			Actor = Actor != nullptr || Object == nullptr ? Actor : Object->GetTypedOuter<AActor>();
			// As the update would open it: one it collects, relevant to the client in a level it shows.
			if (!IsNetworkActor(Actor) || !IsRelevantTo(Actor, Connection) || !IsLevelVisibleTo(Actor, Connection))
			{
				continue;
			}
			UActorChannel* Channel = Connection->FindActorChannel(Actor);
			Channel = Channel != nullptr ? Channel : OpenChannel(Connection, Actor);
			bAwaitingOpenAck |= !Channel->IsOpenAcked();
		}
	}
	return bAwaitingOpenAck;
}

ENetApplyResult UNetDriver::ReceiveClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	// A server that refuses or kicks a client says why; the reason is the server's text, bounded.
	FString Reason = Reader.GetBytesLeft() > 0 && !IsServer() ? Reader.ReadString() : FString();
	Reason = Reader.IsError() ? FString() : MakePrintableText(Reason);
	const bool bJoined = Connection->ClientLoginState == EClientLoginState::ReceivedJoin;
	if (!Reason.IsEmpty())
	{
		UE_LOG(LogNet, Warning, TEXT("%s %s this client: %s"), *Connection->LowLevelGetRemoteAddress(), bJoined ? TEXT("dropped") : TEXT("refused"), *Reason);
	}
	else
	{
		UE_LOG(LogNet, Log, TEXT("%s closed the connection"), *Connection->LowLevelGetRemoteAddress());
	}
	if (!IsServer())
	{
		const ENetworkFailure::Type Type = bJoined ? (Reason.IsEmpty() ? ENetworkFailure::ConnectionLost : ENetworkFailure::FailureReceived) : ENetworkFailure::PendingConnectionFailure;
		NotifyConnectionFailure(Connection, Type, Reason.IsEmpty() ? FString(TEXT("The host closed the connection")) : Reason);
	}
	Connection->Close();
	return ENetApplyResult::Applied;
}

ENetApplyResult UNetDriver::ReceiveUpgrade(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 ServerProtocol = Reader.ReadUInt32();
	const uint32 ServerNetworkVersion = Reader.ReadUInt32();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0)
	{
		return ENetApplyResult::Malformed;
	}
	if (Connection->ClientLoginState != EClientLoginState::LoggingIn)
	{
		return ENetApplyResult::Applied;
	}
	ENetworkFailure::Type Type = ENetworkFailure::NetChecksumMismatch;
	if (ServerProtocol != LocalProtocolVersion)
	{
		Type = ServerProtocol > LocalProtocolVersion ? ENetworkFailure::OutdatedClient : ENetworkFailure::OutdatedServer;
	}
	const FString Text = FString::Printf(TEXT("The host speaks protocol %u (build %08x), this client %u (build %08x)"), ServerProtocol, ServerNetworkVersion,
		LocalProtocolVersion, GetLocalNetworkVersion());
	UE_LOG(LogNet, Warning, TEXT("%s"), *Text);
	NotifyConnectionFailure(Connection, Type, Text);
	Connection->Close();
	return ENetApplyResult::Applied;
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
		return ReceiveClose(Connection, Reader);
	case ENetMessageKind::Upgrade:
		return !bServer ? ReceiveUpgrade(Connection, Reader) : WrongSide;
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


void UNetDriver::NotifyConnectionClosed(UNetConnection* Connection)
{
	if (Connection == ServerConnection)
	{
		UE_LOG(LogNet, Log, TEXT("Lost the connection to the server"));
		// A close without a cause of its own (a malformed packet, an overflowing backlog).
		const bool bJoined = Connection->ClientLoginState == EClientLoginState::ReceivedJoin;
		NotifyConnectionFailure(Connection, bJoined ? ENetworkFailure::ConnectionLost : ENetworkFailure::PendingConnectionFailure, TEXT("Lost the connection to the host"));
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
