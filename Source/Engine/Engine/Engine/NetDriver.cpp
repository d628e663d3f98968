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
#include "Net/NetLog.h"
#include "Net/NetPacketArchive.h"
#include "Net/NetPacketLink.h"
#include "Net/NetPropertySerializer.h"
#include "Net/RepLayout.h"
#include "Net/RepStateBlock.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Property.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY(LogNet);

namespace
{
	constexpr int32 MaxJoinOptionsLength = 1024;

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
		UClass* Class = ClassPath.IsEmpty() ? nullptr : Cast<UClass>(StaticFindObject(UClass::StaticClass(), nullptr, *ClassPath));
		if (Class == nullptr || !Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
		{
			return nullptr;
		}
		return Class;
	}
}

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
	FNetPacketWriter Writer;
	Writer.WriteUInt32(ProtocolVersion);
	Connection->SendReliable(ENetMessageKind::Hello, MoveTemp(Writer.Bytes));
}

UNetConnection* UNetDriver::AcceptConnection(UNetConnection* Connection)
{
	int32 Open = 0;
	for (UNetConnection* Existing : ClientConnections)
	{
		Open += Existing != nullptr && !Existing->IsClosed() ? 1 : 0;
	}
	if (bShutDown || Open >= MaxClientConnections)
	{
		return nullptr;
	}
	Connection->InitConnection(this, USOCK_Pending);
	ClientConnections.Add(Connection);
	return Connection;
}

void UNetDriver::Shutdown()
{
	if (bShutDown)
	{
		return;
	}
	TArray<UNetConnection*> Connections = ClientConnections;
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
	TArray<UNetConnection*> Connections = ClientConnections;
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
			if (IsValid(Actor) && Actor->GetIsReplicated() && Actor->HasAuthority() && Actor->IsActorInitialized() && !Actor->IsActorBeingDestroyed())
			{
				NetworkObjects.FindOrAdd(Actor, GuidCache.AssignActorId(Actor));
				OutActors.Add(Actor);
			}
		}
	}
}

void UNetDriver::CloseStaleChannels(UNetConnection* Connection)
{
	TArray<UActorChannel*> Channels;
	Connection->GetChannels(Channels);
	for (UActorChannel* Channel : Channels)
	{
		const AActor* Actor = Channel->GetActor();
		if (Actor != nullptr && !Actor->IsActorBeingDestroyed() && Actor->GetIsReplicated() && IsRelevantTo(Actor, Connection))
		{
			continue;
		}
		FNetPacketWriter Writer;
		Writer.WriteUInt32(Channel->NetId);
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
	TArray<UNetConnection*> Connections;
	for (UNetConnection* Connection : ClientConnections)
	{
		if (Connection->State == USOCK_Open && Connection->PlayerController != nullptr)
		{
			Connections.Add(Connection);
		}
	}
	TArray<uint32> RemovedIds;
	NetworkObjects.RemoveStale(RemovedIds);
	TArray<AActor*> Actors;
	CollectNetworkActors(Actors);
	for (UNetConnection* Connection : Connections)
	{
		CloseStaleChannels(Connection);
	}
	for (uint32 NetId : RemovedIds)
	{
		GuidCache.RemoveActor(NetId);
	}

	TArray<bool> Saturated;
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
		for (int32 Index = 0; Index < Connections.Num(); ++Index)
		{
			UNetConnection* Connection = Connections[Index];
			if (Connection->IsClosed() || !IsRelevantTo(Actor, Connection))
			{
				continue;
			}
			if (UActorChannel* Channel = Connection->FindActorChannel(Actor))
			{
				Channel->ReplicateActor(!Saturated[Index]);
			}
			else if (!Saturated[Index])
			{
				OpenChannel(Connection, Actor);
			}
		}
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
				if (Connection->State == USOCK_Open && IsRelevantTo(Actor, Connection))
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
	const bool bServer = IsServer();
	switch (Message.Kind)
	{
	case ENetMessageKind::Hello:
		return bServer && ReceiveHello(Connection, Reader);
	case ENetMessageKind::Welcome:
		return !bServer && ReceiveWelcome(Connection, Reader);
	case ENetMessageKind::Join:
		return bServer && ReceiveJoin(Connection, Reader);
	case ENetMessageKind::Close:
		UE_LOG(LogNet, Log, TEXT("%s closed the connection"), *Connection->LowLevelGetRemoteAddress());
		Connection->Close();
		return true;
	case ENetMessageKind::ActorOpen:
		return !bServer && ReceiveActorOpen(Connection, Reader);
	case ENetMessageKind::ActorUpdate:
		return !bServer && ReceiveActorUpdate(Connection, Reader);
	case ENetMessageKind::ActorClose:
		return !bServer && ReceiveActorClose(Connection, Reader);
	case ENetMessageKind::SubobjectOpen:
		return !bServer && ReceiveSubobjectOpen(Connection, Reader);
	case ENetMessageKind::SubobjectClose:
		return !bServer && ReceiveSubobjectClose(Connection, Reader);
	case ENetMessageKind::Rpc:
		return ReceiveRemoteCall(Connection, Reader);
	default:
		return false;
	}
}

bool UNetDriver::ReceiveHello(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 Version = Reader.ReadUInt32();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0)
	{
		return false;
	}
	if (Version != ProtocolVersion)
	{
		UE_LOG(LogNet, Warning, TEXT("%s speaks protocol %u, not %u"), *Connection->LowLevelGetRemoteAddress(), Version, ProtocolVersion);
		Connection->Close();
		return true;
	}
	if (Connection->State != USOCK_Pending)
	{
		return true;
	}
	FNetPacketWriter Writer;
	Writer.WriteString(World ? World->GetMapName() : FString());
	Connection->SendReliable(ENetMessageKind::Welcome, MoveTemp(Writer.Bytes));
	return true;
}

bool UNetDriver::ReceiveWelcome(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const FString MapName = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0)
	{
		return false;
	}
	if (Connection->State != USOCK_Pending)
	{
		return true;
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
	return true;
}

bool UNetDriver::ReceiveJoin(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const FString Options = Reader.ReadString();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || Options.Len() > MaxJoinOptionsLength)
	{
		return false;
	}
	if (Connection->State != USOCK_Pending || Connection->PlayerController != nullptr || World == nullptr)
	{
		return true;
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
		return true;
	}
	Connection->State = USOCK_Open;
	UE_LOG(LogNet, Log, TEXT("%s joined as %s"), *Connection->LowLevelGetRemoteAddress(), *PC->GetName());
	return true;
}

bool UNetDriver::ReceiveActorOpen(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const FString ClassPath = Reader.ReadString();
	const uint8 Role = Reader.ReadByte();
	const uint8 Flags = Reader.ReadByte();
	FVector Location;
	FRotator Rotation;
	Reader << Location.X << Location.Y << Location.Z << Rotation.Pitch << Rotation.Yaw << Rotation.Roll;
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0 || NetId == 0 || !IsRemoteRole(Role) || Flags > 1
		|| States.IsEmpty() || States[0].SubId != 0 || States[0].bOpen)
	{
		return false;
	}
	for (float Value : {Location.X, Location.Y, Location.Z, Rotation.Pitch, Rotation.Yaw, Rotation.Roll})
	{
		if (!IsFiniteValue(Value))
		{
			return false;
		}
	}
	if (World == nullptr || Connection->FindChannel(NetId) != nullptr)
	{
		return true;
	}
	UClass* Class = FindActorClass(ClassPath);
	if (Class == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Actor %u of unknown class %s dropped"), NetId, *ClassPath);
		return true;
	}
	FActorSpawnParameters SpawnParameters;
	SpawnParameters.bRemoteOwned = true;
	SpawnParameters.bNoFail = true;
	SpawnParameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AActor* Actor = World->SpawnActor(Class, &Location, &Rotation, SpawnParameters);
	if (Actor == nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("Actor %u of class %s could not be spawned"), NetId, *ClassPath);
		return true;
	}
	Actor->SetRole(static_cast<ENetRole>(Role));
	Actor->SetRemoteRoleForBackwardsCompat(ROLE_Authority);
	if (!GuidCache.RegisterActor(NetId, Actor))
	{
		Actor->Destroy(true);
		return false;
	}
	UActorChannel* Channel = Connection->AddChannel(NetId, Actor);
	APlayerController* PC = Cast<APlayerController>(Actor);
	if (PC != nullptr && (Flags & 1) != 0)
	{
		Connection->HandleClientPlayer(PC);
	}
	const ENetApplyResult Result = Channel->ApplyState(States);
	if (Result == ENetApplyResult::Malformed)
	{
		return false;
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
	return true;
}

bool UNetDriver::ReceiveActorUpdate(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint8 Role = Reader.ReadByte();
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0 || !IsRemoteRole(Role))
	{
		return false;
	}
	for (const FRepObjectState& State : States)
	{
		if (State.bOpen)
		{
			return false;
		}
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	AActor* Actor = Channel ? Channel->GetActor() : nullptr;
	if (Actor == nullptr)
	{
		return true;
	}
	if (Actor->GetLocalRole() != Role)
	{
		Actor->SetRole(static_cast<ENetRole>(Role));
	}
	return Channel->ApplyState(States) != ENetApplyResult::Malformed;
}

bool UNetDriver::ReceiveActorClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0)
	{
		return false;
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	if (Channel == nullptr)
	{
		return true;
	}
	AActor* Actor = Channel->GetActor();
	Connection->RemoveChannel(NetId);
	GuidCache.RemoveActor(NetId);
	if (Actor != nullptr)
	{
		Actor->Destroy(true);
	}
	return true;
}

bool UNetDriver::ReceiveSubobjectOpen(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	TArray<FRepObjectState> States;
	if (!UE::Net::ReadStateBlock(Reader, States) || Reader.GetBytesLeft() != 0)
	{
		return false;
	}
	for (const FRepObjectState& State : States)
	{
		if (!State.bOpen)
		{
			return false;
		}
	}
	UActorChannel* Channel = Connection->FindChannel(NetId);
	if (Channel == nullptr || Channel->GetActor() == nullptr)
	{
		return true;
	}
	if (Channel->ApplyState(States) == ENetApplyResult::Malformed)
	{
		return false;
	}
	RetryUnmapped(Connection);
	return true;
}

bool UNetDriver::ReceiveSubobjectClose(UNetConnection* Connection, FNetPacketReader& Reader)
{
	const uint32 NetId = Reader.ReadUInt32();
	const uint16 SubId = Reader.ReadUInt16();
	if (Reader.IsError() || Reader.GetBytesLeft() != 0 || SubId == 0)
	{
		return false;
	}
	if (UActorChannel* Channel = Connection->FindChannel(NetId))
	{
		Channel->RemoveSubobject(SubId);
	}
	return true;
}

bool UNetDriver::ReceiveRemoteCall(UNetConnection* Connection, FNetPacketReader& Reader)
{
	FNetObjectRef Ref;
	Ref.NetId = Reader.ReadUInt32();
	Ref.SubId = Reader.ReadUInt16();
	const uint16 FunctionIndex = Reader.ReadUInt16();
	if (Reader.IsError())
	{
		return false;
	}
	UObject* Target = GuidCache.FindObject(Ref);
	AActor* Actor = GuidCache.FindActor(Ref.NetId);
	if (Target == nullptr || Actor == nullptr || Actor->IsActorBeingDestroyed())
	{
		return true;
	}
	UFunction* Function = FRepLayout::Get(Target->GetClass()).FindRemoteFunction(FunctionIndex);
	if (Function == nullptr)
	{
		return false;
	}
	if (IsServer())
	{
		if (!Function->HasAnyFunctionFlags(FUNC_NetServer) || Actor->GetNetConnection() != Connection)
		{
			UE_LOG(LogNet, Warning, TEXT("Refused call %s on %s from %s: not a server call of an actor it owns"), *Function->GetName(), *Actor->GetName(), *Connection->LowLevelGetRemoteAddress());
			return true;
		}
	}
	else if (!Function->HasAnyFunctionFlags(FUNC_NetClient | FUNC_NetMulticast))
	{
		UE_LOG(LogNet, Warning, TEXT("Refused call %s on %s: the server may not make it"), *Function->GetName(), *Actor->GetName());
		return true;
	}
	TArray<const FProperty*> Params;
	if (!UE::Net::GetRemoteCallParams(Function, Params))
	{
		return true;
	}
	FNetParmsBuffer Parms(Function);
	FNetReadContext Context(GuidCache);
	for (const FProperty* Param : Params)
	{
		for (int32 Element = 0; Element < Param->ArrayDim; ++Element)
		{
			if (!UE::Net::ReadNetValue(Param, Param->ContainerPtrToValuePtr<void>(Parms.Get(), Element), Reader, Context))
			{
				return false;
			}
		}
	}
	if (Reader.GetBytesLeft() != 0)
	{
		return false;
	}
	if (Context.bRejected)
	{
		return true;
	}
	RPC_ConsumeValidateFailure();
	Target->ProcessEvent(Function, Parms.Get());
	if (RPC_ConsumeValidateFailure())
	{
		UE_LOG(LogNet, Warning, TEXT("%s failed validation of %s: closing the connection"), *Connection->LowLevelGetRemoteAddress(), *Function->GetName());
		return false;
	}
	return true;
}

void UNetDriver::RetryUnmapped(UNetConnection* Connection)
{
	TArray<UActorChannel*> Channels;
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
