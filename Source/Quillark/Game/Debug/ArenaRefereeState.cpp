// The referee's state hashes and summary: what two runs of a fight, or host and client, compare.
#include "Game/Debug/ArenaReferee.h"

#include "Engine/ActorChannel.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/ArenaRefereeHash.h"
#include "Game/Enemies/EnemyBase.h"
#include "GameFramework/Pawn.h"
#include "Net/NetGUIDCache.h"

void AArenaReferee::HashReplicatedStateOnHost()
{
	const ENetMode NetMode = GetNetMode();
	UNetDriver* Driver = GetNetDriver();
	if ((NetMode != NM_ListenServer && NetMode != NM_DedicatedServer) || Driver == nullptr || HashInterval <= 0 || Frame == ServerHashFrame)
	{
		return;
	}
	NoteEnemyNetIds();
	// The number names only the send of its own frame: sent again after a loss it would come
	// with a later state.
	ServerHashFrame = 0;
	bHashDue |= Frame % HashInterval == 0;
	// A numbered send whose fate is still unknown is followed to its end before the next one, so
	// that each number a client misses is told.
	bool bAnyAwaited = false;
	const bool bAnyOwed = FollowHashDeliveries(bAnyAwaited);
	if (!(bHashDue || bAnyOwed) || bAnyAwaited || !CanSendEnemiesWhole())
	{
		return;
	}
	bHashDue = false;
	ServerHashFrame = Frame;
	ServerHashEnemies = Enemies.Num();
	ForceNetUpdate();
	// Every hashed enemy goes out in this frame's send, whatever its update rate, and whole: a
	// change lost in an earlier packet, whose loss is not known yet, is in it too.
	for (const FEnemyRecord& Record : Enemies)
	{
		if (AEnemyBase* Enemy = Record.Enemy.Get())
		{
			Driver->ForceFullNetUpdate(Enemy);
		}
	}
	for (FHashDelivery& Delivery : HashDeliveries)
	{
		if (Delivery.bOwed)
		{
			const UNetConnection* Connection = Delivery.Connection.Get();
			Delivery = {Delivery.Connection, Frame, Connection->GetNextOutPacketId(), 0, Connection->GetSaturationAnalytics().GetNumberOfSaturatedFrames(), true, false};
		}
	}
	UE_LOG(Arena, Log, TEXT("frame %d replicated state %016llx"), Frame, ComputeReplicatedStateHash());
}

bool AArenaReferee::CanSendEnemiesWhole() const
{
	// A channel sends no update before the client acknowledged its open: the client would hash
	// the state the enemy was opened with.
	for (const FHashDelivery& Delivery : HashDeliveries)
	{
		for (const FEnemyRecord& Record : Enemies)
		{
			const UActorChannel* Channel = Delivery.bOwed && Record.Enemy.IsValid() ? Delivery.Connection->FindActorChannel(Record.Enemy.Get()) : nullptr;
			if (Channel != nullptr && !Channel->IsOpenAcked())
			{
				return false;
			}
		}
	}
	return true;
}

bool AArenaReferee::FollowHashDeliveries(bool& bAnyAwaited)
{
	HashDeliveries.RemoveAll([](const FHashDelivery& Delivery) { return !Delivery.Connection.IsValid() || Delivery.Connection->IsClosed(); });
	for (UNetConnection* Connection : GetNetDriver()->ClientConnections)
	{
		const bool bJoined = Connection != nullptr && Connection->State == USOCK_Open && Connection->PlayerController != nullptr;
		if (bJoined && !HashDeliveries.ContainsByPredicate([Connection](const FHashDelivery& Delivery) { return Delivery.Connection == Connection; }))
		{
			HashDeliveries.Add({Connection});
		}
	}
	bool bAnyOwed = false;
	bAnyAwaited = false;
	for (FHashDelivery& Delivery : HashDeliveries)
	{
		if (Delivery.bAwaited)
		{
			FollowHashDelivery(Delivery);
		}
		Delivery.bOwed |= Frame % HashInterval == 0;
		bAnyOwed |= Delivery.bOwed;
		bAnyAwaited |= Delivery.bAwaited;
	}
	return bAnyOwed;
}

void AArenaReferee::FollowHashDelivery(FHashDelivery& Delivery)
{
	const UNetConnection* Connection = Delivery.Connection.Get();
	const TCHAR* Missed = nullptr;
	if (Delivery.EndPacket == 0)
	{
		// The numbered frame's send went out at the end of that frame, unless a saturated link
		// held every update back (the number too).
		Delivery.EndPacket = Connection->GetNextOutPacketId();
		const bool bHeldBack = Connection->GetSaturationAnalytics().GetNumberOfSaturatedFrames() != Delivery.SaturatedFrames;
		Missed = bHeldBack || Delivery.EndPacket == Delivery.FirstPacket ? TEXT("held back") : nullptr;
	}
	for (uint32 Packet = Delivery.FirstPacket; Packet < Delivery.EndPacket && Missed == nullptr; ++Packet)
	{
		const ENetPacketFate Fate = Connection->GetOutPacketFate(Packet);
		if (Fate == ENetPacketFate::InFlight)
		{
			return;
		}
		Missed = Fate != ENetPacketFate::Delivered ? TEXT("lost") : nullptr;
	}
	if (Missed != nullptr)
	{
		UE_LOG(Arena, Log, TEXT("frame %d replicated state did not reach a client (%s): sent again"), Delivery.Frame, Missed);
	}
	Delivery.bAwaited = false;
	Delivery.bOwed |= Missed != nullptr;
}

void AArenaReferee::HashReplicatedStateOnClient()
{
	// Called after each packet from the host: the one that carried a new frame number was just
	// applied, and nothing since has changed what it carried. The first number seen may have
	// come with the referee's first state, sent whenever the client joined rather than in that
	// frame's send: only a change from a number seen before tells of that frame's send.
	if (GetNetMode() != NM_Client)
	{
		return;
	}
	// A copy's id goes before the copy does: noted after every packet, it is known for each
	// enemy whose channel stayed open over a packet's end.
	NoteEnemyNetIds();
	if (ServerHashFrame <= 0 || ServerHashFrame == LastClientHashFrame)
	{
		return;
	}
	const bool bFirstSeen = LastClientHashFrame == 0;
	LastClientHashFrame = ServerHashFrame;
	if (bFirstSeen)
	{
		UE_LOG(Arena, Log, TEXT("server frame %d not compared: the first number seen"), ServerHashFrame);
		return;
	}
	if (ServerHashEnemies != Enemies.Num())
	{
		UE_LOG(Arena, Log, TEXT("server frame %d not compared: %d of the host's %d enemies here"), ServerHashFrame, Enemies.Num(), ServerHashEnemies);
		return;
	}
	UE_LOG(Arena, Log, TEXT("server frame %d replicated state %016llx"), ServerHashFrame, ComputeReplicatedStateHash());
}

void AArenaReferee::NoteEnemyNetIds()
{
	UNetDriver* Driver = GetNetDriver();
	if (Driver == nullptr)
	{
		return;
	}
	FNetGUIDCache& Guids = Driver->GetGuidCache();
	const bool bHost = GetNetMode() != NM_Client;
	for (FEnemyRecord& Record : Enemies)
	{
		AEnemyBase* Enemy = Record.NetId == 0 ? Record.Enemy.Get() : nullptr;
		if (Enemy != nullptr)
		{
			// An enemy the host hashes before its first send (one a portal released this frame)
			// has no id yet: the host gives it the one that send will carry.
			Record.NetId = bHost ? Guids.AssignActorId(Enemy) : Guids.FindRef(Enemy).NetId;
		}
	}
}

uint64 AArenaReferee::ComputeStateHash() const
{
	ArenaRefereeHash::FHasher Hasher;
	for (const FPlayerRecord& Player : Players)
	{
		Hasher.Player(Player.Pawn.Get());
	}
	for (const FEnemyRecord& Record : Enemies)
	{
		Hasher.Int(Record.EnemyID);
		Hasher.Int(Record.bKilled ? 1 : 0);
		if (const AEnemyBase* Enemy = Record.Enemy.Get(); Enemy != nullptr && !Record.bKilled)
		{
			Hasher.Vector(Enemy->GetActorLocation());
			Hasher.Float(Enemy->GetActorRotation().Yaw);
			Hasher.Float(ArenaRefereeHash::HealthOf(Enemy));
		}
	}
	Hasher.LiveBullets(this);
	return Hasher.Value;
}

uint64 AArenaReferee::ComputeReplicatedStateHash() const
{
	TArray<const FEnemyRecord*> ByNetId;
	for (const FEnemyRecord& Record : Enemies)
	{
		ByNetId.Add(&Record);
	}
	// By network id, which the host hands out and the client is sent: the enemy manager's IDs
	// are the host's only, and a spawned enemy's name is each machine's own (a client numbers
	// its copies in the order their channels opened, which a loaded link may change).
	ByNetId.Sort([](const FEnemyRecord& A, const FEnemyRecord& B) { return A.NetId != B.NetId ? A.NetId < B.NetId : A.Name < B.Name; });
	ArenaRefereeHash::FHasher Hasher;
	for (const FEnemyRecord* Record : ByNetId)
	{
		const AEnemyBase* Enemy = Record->Enemy.Get();
		const UHealthComponent* Health = Enemy != nullptr ? Enemy->GetHealthComponent() : nullptr;
		const bool bAlive = Health != nullptr && Health->IsAlive() && !Enemy->IsActorBeingDestroyed();
		Hasher.Int(static_cast<int32>(Record->NetId));
		Hasher.Int(bAlive ? 1 : 0);
		if (bAlive)
		{
			Hasher.Float(Health->GetHealth());
			Hasher.Vector(Enemy->HasAuthority() ? Enemy->GetActorLocation() : Enemy->GetReplicatedMovement().Location);
		}
	}
	return Hasher.Value;
}

FString AArenaReferee::MakeSummary() const
{
	const double Seconds = ClearedTime >= 0.0 ? ClearedTime : GetWorld()->GetTimeSeconds();
	const APawn* Player = GetFirstPlayerPawn();
	FString Summary = FString::Printf(TEXT("%d of %d enemies killed in %.2f s, shots fired %d, hits %d, player health %.0f"), Kills, Enemies.Num(), Seconds,
		Shots, Hits, Player != nullptr ? ArenaRefereeHash::HealthOf(Player) : 0.f);
	if (HitsTaken > 0)
	{
		Summary += FString::Printf(TEXT(", hits taken %d"), HitsTaken);
	}
	return Summary;
}

void AArenaReferee::LogSummaryOnce()
{
	if (bSummaryLogged || GetWorld() == nullptr)
	{
		return;
	}
	bSummaryLogged = true;
	UE_LOG(Arena, Log, TEXT("%s"), *MakeSummary());
}
