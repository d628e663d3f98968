/*
 * Implements an actor that replicates its spawn arguments as a property and, when the multicast
 * runs, records the arguments and the tag it received.
 */
#include "SpawnArgTestTypes.h"

#include "Net/UnrealNetwork.h"

ASpawnArgNetActor::ASpawnArgNetActor()
{
	bReplicates = true;
	bAlwaysRelevant = true;
}

void ASpawnArgNetActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ASpawnArgNetActor, Args);
}

void ASpawnArgNetActor::MulticastArgs_Implementation(const TArray<FSpawnArg>& InArgs, int32 Tag)
{
	Received = InArgs;
	ReceivedTags.Add(Tag);
}
