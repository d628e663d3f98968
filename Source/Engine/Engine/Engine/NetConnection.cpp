/*
 * Carries the messages between this machine and one peer, and owns the channels of the actors
 * replicated over it. Incoming packets pass through the link, which unpacks them into messages for
 * the driver; outgoing messages queue in the link until a flush sends them. The tick drains the
 * send budget, refreshes statistics and closes the connection on a timeout or a failed link.
 * InitConnection must come before ticking, as the tick uses the driver unchecked. Once closed, a
 * connection neither sends nor receives.
 */
#include "Engine/NetConnection.h"

#include "Engine/ActorChannel.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Net/NetLog.h"
#include "Private/Net/NetPacketArchive.h"
#include "Private/Net/NetPacketLink.h"

UNetConnection::UNetConnection(const FObjectInitializer& ObjectInitializer)
	: UPlayer()
	, Link(MakeUnique<FNetPacketLink>())
{
}

UNetConnection::~UNetConnection()
{
	for (auto& Pair : Channels)
	{
		delete Pair.Value;
	}
}

// Both timeouts count from this moment: LastHeardTime moves on with accepted packets, ConnectTime
// stays. The link is owned by this connection, so its callback may hold a bare this. Lost
// properties go back to their channel, and are ignored when that channel has gone.
void UNetConnection::InitConnection(UNetDriver* InDriver, EConnectionState InState)
{
	Driver = InDriver;
	State = InState;
	ClientLoginState = EClientLoginState::LoggingIn;
	CurrentNetSpeed = InDriver->MaxClientRate;
	StatUpdateTime = InDriver->GetElapsedTime();
	LastHeardTime = StatUpdateTime;
	ConnectTime = StatUpdateTime;
	Link->OnPropertiesLost = [this](const FNetPropertyNote& Note)
	{
		if (UActorChannel* Channel = FindChannel(Note.NetId))
		{
			Channel->PropertiesLost(Note);
		}
	};
}

void UNetConnection::ReceivedRawPacket(const uint8* Data, int32 Count)
{
	if (IsClosed() || Driver == nullptr)
	{
		return;
	}
	TArray<FNetMessage> Messages;
	const ENetPacketResult Result = Link->Receive(Data, Count, Driver->GetElapsedTime(), Messages);
	// Harvested before the result is looked at, so the link's counts for dropped and malformed
	// packets are kept too.
	HarvestCounters();
	if (Result == ENetPacketResult::Dropped)
	{
		return;
	}
	if (Result == ENetPacketResult::Malformed)
	{
		UE_LOG(LogNet, Warning, TEXT("Malformed packet (%d bytes) from %s: closing the connection"), Count, *LowLevelGetRemoteAddress());
		Close();
		return;
	}
	// Only an accepted packet counts as a sign of life; a dropped one returned above and does not
	// put off the timeout.
	LastHeardTime = Driver->GetElapsedTime();
	for (FNetMessage& Message : Messages)
	{
		// Handling the previous message may have closed the connection, in which case the rest of
		// the packet is discarded.
		if (IsClosed())
		{
			return;
		}
		if (!Driver->ProcessMessage(this, Message))
		{
			UE_LOG(LogNet, Warning, TEXT("Refused message of kind %d from %s: closing the connection"), Message.Kind, *LowLevelGetRemoteAddress());
			Close();
			return;
		}
	}
	Driver->OnPacketHandled.Broadcast();
}

void UNetConnection::Tick(float DeltaSeconds)
{
	if (IsClosed())
	{
		return;
	}
	// QueuedBytes is what was sent beyond the rate so far. With 5000 queued, a net speed of 10000
	// and a frame of 0.1 s, 4000 remain; the floor at 0 keeps idle time from building up credit.
	QueuedBytes = FMath::Max(0.0, QueuedBytes - double(DeltaSeconds) * double(CurrentNetSpeed));
	AvgLag = static_cast<float>(Link->GetAverageRoundTrip());
	if (PlayerController != nullptr && PlayerController->PlayerState != nullptr)
	{
		PlayerController->PlayerState->ExactPing = AvgLag * 1000.f;
	}
	UpdateStatistics();
	if (Link->HasFailed())
	{
		UE_LOG(LogNet, Warning, TEXT("Reliable backlog of %s overflowed: closing the connection"), *LowLevelGetRemoteAddress());
		Close();
		return;
	}
	const double Now = Driver->GetElapsedTime();
	FString Timeout;
	if (Now - LastHeardTime > Driver->ConnectionTimeout)
	{
		Timeout = FString::Printf(TEXT("Connection to %s timed out"), *LowLevelGetRemoteAddress());
	}
	else if (State == USOCK_Pending && Now - ConnectTime > Driver->InitialConnectTimeout)
	{
		// A slot held by a peer that never joins would lock every real player out, and a client
		// whose server never answers would wait for ever.
		Timeout = Driver->IsServer()
			? FString::Printf(TEXT("%s did not join within %.0f s"), *LowLevelGetRemoteAddress(), Driver->InitialConnectTimeout)
			: FString::Printf(TEXT("%s did not welcome this client within %.0f s"), *LowLevelGetRemoteAddress(), Driver->InitialConnectTimeout);
	}
	if (!Timeout.IsEmpty())
	{
		UE_LOG(LogNet, Warning, TEXT("%s: closing the connection"), *Timeout);
		// The driver is told before Close, while the connection still has its channels and its
		// state.
		Driver->NotifyConnectionFailure(this, ENetworkFailure::ConnectionTimeout, Timeout);
		Close();
	}
}

void UNetConnection::FlushNet()
{
	if (IsClosed())
	{
		return;
	}
	Link->Flush(Driver->GetElapsedTime(), [this](const TArray<uint8>& Packet)
	{
		LowLevelSend(Packet.GetData(), Packet.Num());
		// The packet is charged in full when it is sent, and Tick pays it off over time.
		QueuedBytes += Packet.Num();
	});
	HarvestCounters();
}

// Queues the shortened reason ahead of the empty close message that Close() adds, so both leave in
// the same final flush, the reason first.
void UNetConnection::Close(const FString& Reason)
{
	if (!IsClosed() && Driver != nullptr && State != USOCK_Invalid)
	{
		FNetPacketWriter Writer;
		Writer.WriteString(Reason.Left(UNetDriver::MaxCloseReasonLength));
		Link->QueueReliable(ENetMessageKind::Close, MoveTemp(Writer.Bytes));
	}
	Close();
}

void UNetConnection::Close()
{
	if (IsClosed())
	{
		return;
	}
	if (Driver != nullptr && State != USOCK_Invalid)
	{
		// Best effort: the peer may never hear it and then times out.
		Link->QueueReliable(ENetMessageKind::Close, TArray<uint8>());
		// Must run while the connection is still open, because FlushNet does nothing once it is
		// closed. Setting the state right after it makes any nested Close return at once.
		FlushNet();
	}
	State = USOCK_Closed;
	// On a client the actors the server sent end with their channels, as they end when the
	// server closes one channel: left in the world they would outlive the session and the
	// connection they name, and the next session would spawn its own copies beside them. That
	// includes the client's own actors the server's were bound to (its map's, its world
	// settings): they were the server's, and a client that lost its server leaves the map. Its
	// local player's controller stays until then: the player still reads and answers the screens
	// that tell why the game ended, and those take their input through it.
	TArray<AActor*> Copies;
	const bool bClient = Driver != nullptr && !Driver->IsServer();
	for (auto& Pair : Channels)
	{
		AActor* Actor = bClient ? Pair.Value->GetActor() : nullptr;
		const APlayerController* Controller = Cast<APlayerController>(Actor);
		if (Controller != nullptr && Controller->IsLocalController())
		{
			// The player's own controller loses only its network id here; it is not added to the
			// actors to destroy.
			Driver->GetGuidCache().RemoveActor(Pair.Key);
		}
		else if (IsValid(Actor) && !Actor->IsActorBeingDestroyed())
		{
			Driver->GetGuidCache().RemoveActor(Pair.Key);
			Copies.Add(Actor);
		}
		delete Pair.Value;
	}
	Channels.Empty();
	ChannelIds.Empty();
	// Destroyed only after both maps are empty, so code run by an actor's destruction finds no
	// deleted channel and cannot change the map during the loop above. On a server the list is
	// empty and the actors live on.
	for (AActor* Actor : Copies)
	{
		Actor->Destroy(true);
	}
	if (Driver != nullptr)
	{
		Driver->NotifyConnectionClosed(this);
	}
}

// Returns the sequence number to pass to IsReliableDelivered, or 0 when nothing was queued, either
// because the connection is closed or because the link refused the message.
uint32 UNetConnection::SendReliable(uint8 Kind, TArray<uint8>&& Body)
{
	if (IsClosed())
	{
		return 0;
	}
	const uint32 Seq = Link->QueueReliable(Kind, MoveTemp(Body));
	if (Seq == 0)
	{
		UE_LOG(LogNet, Error, TEXT("A reliable message of kind %d to %s could not be queued"), Kind, *LowLevelGetRemoteAddress());
	}
	return Seq;
}

bool UNetConnection::SendUnreliable(uint8 Kind, TArray<uint8>&& Body)
{
	return SendUnreliable(Kind, MoveTemp(Body), FNetPropertyNote());
}

bool UNetConnection::SendUnreliable(uint8 Kind, TArray<uint8>&& Body, FNetPropertyNote&& Note)
{
	return !IsClosed() && Link->QueueUnreliable(Kind, MoveTemp(Body), MoveTemp(Note));
}

bool UNetConnection::IsReliableDelivered(uint32 ReliableSeq) const
{
	return Link->IsReliableDelivered(ReliableSeq);
}

uint32 UNetConnection::GetNextOutPacketId() const
{
	return Link->GetNextOutSeq();
}

ENetPacketFate UNetConnection::GetOutPacketFate(uint32 PacketId) const
{
	return Link->GetSentPacketFate(PacketId);
}

bool UNetConnection::HasUndeliveredData() const
{
	return !IsClosed() && Link->IsAwaitingAcknowledgement();
}

UActorChannel* UNetConnection::FindActorChannel(const AActor* Actor) const
{
	const uint32* NetId = ChannelIds.Find(Actor);
	if (NetId == nullptr)
	{
		return nullptr;
	}
	UActorChannel* Channel = FindChannel(*NetId);
	// The id map is keyed by a bare pointer, so the channel has the last word: one that no longer
	// holds this actor counts as none.
	return Channel && Channel->GetActor() == Actor ? Channel : nullptr;
}

UActorChannel* UNetConnection::FindChannel(uint32 NetId) const
{
	UActorChannel* const* Channel = Channels.Find(NetId);
	return Channel ? *Channel : nullptr;
}

// Replaces any channel already under this id, which also drops the old actor's entry. That keeps
// at most one actor entry for an id, which RemoveChannel relies on when it stops at the first
// match.
UActorChannel* UNetConnection::AddChannel(uint32 NetId, AActor* Actor)
{
	RemoveChannel(NetId);
	UActorChannel* Channel = new UActorChannel(this, NetId, Actor);
	Channels.Add(NetId, Channel);
	ChannelIds.Add(Actor, NetId);
	return Channel;
}

void UNetConnection::RemoveChannel(uint32 NetId)
{
	UActorChannel** Channel = Channels.Find(NetId);
	if (Channel == nullptr)
	{
		return;
	}
	UActorChannel* Removed = *Channel;
	Channels.Remove(NetId);
	// The map runs from actor to id, so removal by id has to search the values. The channel leaves
	// both maps before it is deleted, so a lookup during its destruction cannot return it.
	for (auto It = ChannelIds.CreateIterator(); It; ++It)
	{
		if (It.Value() == NetId)
		{
			It.RemoveCurrent();
			break;
		}
	}
	delete Removed;
}

void UNetConnection::GetChannels(TArray<UActorChannel*>& OutChannels) const
{
	OutChannels.Reset();
	for (const auto& Pair : Channels)
	{
		OutChannels.Add(Pair.Value);
	}
}

// Makes the controller the server sent the one this client plays with. Without a local player it
// is still bound to the connection, but gets no player and reports no levels.
void UNetConnection::HandleClientPlayer(APlayerController* PC)
{
	PC->SetRole(ROLE_AutonomousProxy);
	PC->NetConnection = this;
	ClientLoginState = EClientLoginState::ReceivedJoin;
	PlayerController = PC;
	OwningActor = PC;
	UWorld* World = Driver ? Driver->GetWorld() : nullptr;
	UGameInstance* GameInstance = World ? World->GetGameInstance() : nullptr;
	ULocalPlayer* LocalPlayer = GameInstance ? GameInstance->GetFirstGamePlayer() : nullptr;
	if (LocalPlayer == nullptr)
	{
		return;
	}
	APlayerController* Previous = LocalPlayer->PlayerController;
	// The local player's earlier controller is replaced only when it lives in this same world; one
	// from another world is left alone.
	if (Previous != nullptr && Previous != PC && Previous->GetWorld() == World)
	{
		Previous->Destroy();
	}
	PC->SetPlayer(LocalPlayer);
	if (World != nullptr)
	{
		for (const ULevel* Level : World->GetLevels())
		{
			// Streamed levels that became visible before this controller arrived are reported now,
			// since the report goes through the controller. The persistent level is left out.
			if (Level != nullptr && Level != World->PersistentLevel && Level->bIsVisible)
			{
				PC->ServerUpdateLevelVisibility(Level->GetOutermost()->GetFName(), true);
			}
		}
	}
}

void UNetConnection::BeginDestroy()
{
	for (auto& Pair : Channels)
	{
		delete Pair.Value;
	}
	// Emptied after the deletion because the destructor walks the same map and would otherwise
	// delete each channel twice.
	Channels.Empty();
	ChannelIds.Empty();
	Super::BeginDestroy();
}

// Moves the link's counts into the current statistics period and clears them at the source, so no
// packet is counted twice however often this runs.
void UNetConnection::HarvestCounters()
{
	FNetPacketCounters& Fresh = Link->Counters;
	InPackets += Fresh.InPackets;
	OutPackets += Fresh.OutPackets;
	InPacketsLost += Fresh.InPacketsLost;
	OutPacketsLost += Fresh.OutPacketsLost;
	InBytes += Fresh.InBytes;
	OutBytes += Fresh.OutBytes;
	Fresh = FNetPacketCounters();
}

void UNetConnection::UpdateStatistics()
{
	const double Now = Driver->GetElapsedTime();
	const double Elapsed = Now - StatUpdateTime;
	// The second test matters when StatPeriod is 0: it keeps the divisions below from dividing by
	// zero.
	if (Elapsed < StatPeriod || Elapsed <= 0.0)
	{
		return;
	}
	// Dividing by the time really passed keeps rates right when a tick comes late: 3000 bytes over
	// 1.5 s give 2000 per second.
	InBytesPerSecond = static_cast<int32>(InBytes / Elapsed);
	OutBytesPerSecond = static_cast<int32>(OutBytes / Elapsed);
	InPacketsPerSecond = static_cast<int32>(InPackets / Elapsed);
	OutPacketsPerSecond = static_cast<int32>(OutPackets / Elapsed);
	InTotalPackets += InPackets;
	OutTotalPackets += OutPackets;
	InTotalPacketsLost += InPacketsLost;
	OutTotalPacketsLost += OutPacketsLost;
	// Cleared only after the totals took the counts over; the next period then starts from zero at
	// Now.
	InPackets = OutPackets = InPacketsLost = OutPacketsLost = InBytes = OutBytes = 0;
	StatUpdateTime = Now;
}
