// The run referee's network names of pickups: a co-op client names its copies of dropped coins
// by the order they arrived, so the host's and the client's pickups are matched by the id the
// host gave each collectible. A pooled coin keeps its id over its reuses.
#include "Game/Debug/RunReferee.h"

#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Game/Components/CollectibleBase.h"
#include "Net/NetGUIDCache.h"

FString ARunReferee::DescribePickupOnNet(const ACollectibleBase& Collectible) const
{
	UNetDriver* Driver = GetNetDriver();
	if (Driver == nullptr)
	{
		return FString();
	}
	const uint32 NetId = Driver->GetGuidCache().FindRef(&Collectible).NetId;
	const FString Id = NetId != 0 ? FString::Printf(TEXT("net id %u"), NetId) : FString(TEXT("net id none"));
	if (!Driver->IsServer())
	{
		return Id;
	}
	// The collection reaches the clients its call is sent to, as the driver picks them for a
	// multicast; a client still loading the level is sent none.
	int32 Sent = 0;
	for (const UNetConnection* Connection : Driver->ClientConnections)
	{
		Sent += Connection->State == USOCK_Open && Driver->IsRelevantTo(&Collectible, Connection) && Driver->IsLevelVisibleTo(&Collectible, Connection) ? 1 : 0;
	}
	return FString::Printf(TEXT("%s, sent to %d of %d clients"), *Id, Sent, Driver->ClientConnections.Num());
}
