/*
 * Both constructors turn replication on, and each GetLifetimeReplicatedProps registers its class's
 * fields with the engine after Super has added the inherited ones.
 */
#include "NetFuzzActor.h"

#include "Net/UnrealNetwork.h"

UNetFuzzComponent::UNetFuzzComponent()
{
	SetIsReplicatedByDefault(true);
}

void UNetFuzzComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UNetFuzzComponent, Level);
}

ANetFuzzActor::ANetFuzzActor()
{
	bReplicates = true;
	Part = CreateDefaultSubobject<UNetFuzzComponent>(TEXT("Part"));
}

void ANetFuzzActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ANetFuzzActor, Health);
	DOREPLIFETIME(ANetFuzzActor, Speed);
	DOREPLIFETIME(ANetFuzzActor, Mode);
	DOREPLIFETIME(ANetFuzzActor, Title);
	DOREPLIFETIME(ANetFuzzActor, Tag);
	DOREPLIFETIME(ANetFuzzActor, Spot);
	DOREPLIFETIME(ANetFuzzActor, Numbers);
	DOREPLIFETIME(ANetFuzzActor, Entries);
	// Single reaches only the connection that owns the actor, so a client never receives it for an
	// actor spawned without an owner.
	DOREPLIFETIME_CONDITION(ANetFuzzActor, Single, COND_OwnerOnly);
	// REPNOTIFY_Always runs OnRep_Partner even when the received value equals the current one.
	DOREPLIFETIME_CONDITION_NOTIFY(ANetFuzzActor, Partner, COND_None, REPNOTIFY_Always);
	// Sent only with the actor's first replication; later changes stay on the server.
	DOREPLIFETIME_CONDITION(ANetFuzzActor, bFlag, COND_InitialOnly);
}
