/*
 * Supplies a replicated actor, component and payload object that log what reaches them, so that
 * the state of two peers can be compared. The GetLifetimeReplicatedProps overrides register what
 * travels. When a value or call arrives, the OnRep functions and _Implementation bodies write to
 * plain members that are not replicated, so each peer keeps its own log.
 */
#include "NetTestActor.h"

#include "Engine/ActorChannel.h"
#include "Engine/NetDriver.h"

#include "Net/UnrealNetwork.h"

void UNetTestPayload::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UNetTestPayload, Value);
}

UNetTestComponent::UNetTestComponent()
{
	SetIsReplicatedByDefault(true);
	Fixed = CreateDefaultSubobject<UNetTestPayload>(TEXT("Fixed"));
}

void UNetTestComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UNetTestComponent, Level);
	DOREPLIFETIME(UNetTestComponent, Payloads);
}

// Registering Payloads as a property sends only the references; this call sends the contents of
// the objects, such as Value.
bool UNetTestComponent::ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags)
{
	bool bWroteSomething = Super::ReplicateSubobjects(Channel, Bunch, RepFlags);
	for (UNetTestPayload* Payload : Payloads)
	{
		if (Payload != nullptr)
		{
			// The compound assignment does not short-circuit, so later payloads are still
			// replicated after one has written something.
			bWroteSomething |= Channel->ReplicateSubobject(Payload, *Bunch, *RepFlags);
		}
	}
	return bWroteSomething;
}

void UNetTestComponent::OnRep_Level()
{
	SeenLevels.Add(Level);
}

void UNetTestComponent::ServerBump_Implementation(int32 Amount)
{
	ServerBumps += Amount;
}

ANetTestActor::ANetTestActor()
{
	bReplicates = true;
	Stats = CreateDefaultSubobject<UNetTestComponent>(TEXT("Stats"));
}

void ANetTestActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ANetTestActor, Health);
	DOREPLIFETIME(ANetTestActor, Armor);
	// REPNOTIFY_Always runs OnRep_Pulse even when the received value equals the one already held,
	// so PulseNotifies counts arrivals, not differences.
	DOREPLIFETIME_CONDITION_NOTIFY(ANetTestActor, Pulse, COND_None, REPNOTIFY_Always);
	DOREPLIFETIME_CONDITION(ANetTestActor, OwnerOnlyValue, COND_OwnerOnly);
	DOREPLIFETIME_CONDITION(ANetTestActor, SkipOwnerValue, COND_SkipOwner);
	DOREPLIFETIME_CONDITION(ANetTestActor, SimulatedOnlyValue, COND_SimulatedOnly);
	// Sent only with the actor's first replication, so a later change on the server does not reach
	// a client that already has the actor.
	DOREPLIFETIME_CONDITION(ANetTestActor, InitialOnlyValue, COND_InitialOnly);
	DOREPLIFETIME(ANetTestActor, Mode);
	DOREPLIFETIME(ANetTestActor, Numbers);
	DOREPLIFETIME(ANetTestActor, Record);
	DOREPLIFETIME(ANetTestActor, Records);
	DOREPLIFETIME(ANetTestActor, Title);
	DOREPLIFETIME(ANetTestActor, Spot);
	DOREPLIFETIME(ANetTestActor, Partner);
	DOREPLIFETIME(ANetTestActor, Parts);
	DOREPLIFETIME(ANetTestActor, Link);
}

void ANetTestActor::BeginPlay()
{
	// Taken before Super::BeginPlay, to capture what had arrived by the time play began. A level
	// of -1 means there was no Stats component, or that BeginPlay has not run.
	HealthAtBeginPlay = Health;
	StatsLevelAtBeginPlay = Stats ? Stats->Level : -1;
	Super::BeginPlay();
}

void ANetTestActor::OnRep_Health(int32 OldHealth)
{
	// Health already holds the new value here. Armor is logged beside it to show whether it was
	// applied before this notify ran.
	HealthNotifies.Add(FHealthNotify{OldHealth, Health, Armor});
}

void ANetTestActor::OnRep_Pulse()
{
	++PulseNotifies;
}

void ANetTestActor::OnRep_Parts()
{
	++PartsNotifies;
}

void ANetTestActor::OnRep_Partner()
{
	++PartnerNotifies;
}

void ANetTestActor::ServerAdd_Implementation(int32 Amount, const FString& Note)
{
	ServerAdds.Add(Amount);
	ServerNotes.Add(Note);
	// Both lookups run inside the ServerAdd body, but the second names a different function, so
	// the two logs show whether the answer depends on the call named.
	ServerAddSenders.Add(UNetDriver::FindRemoteCallSender(this, FName(TEXT("ServerAdd"))));
	OtherCallSenders.Add(UNetDriver::FindRemoteCallSender(this, FName(TEXT("ServerChecked"))));
}

bool ANetTestActor::ServerChecked_Validate(int32 Amount)
{
	// Runs before the implementation: -1 fails and never reaches ServerChecks, while 0 passes.
	return Amount >= 0;
}

void ANetTestActor::ServerChecked_Implementation(int32 Amount)
{
	ServerChecks.Add(Amount);
}

void ANetTestActor::ServerSetMode_Implementation(ENetTestMode NewMode)
{
	ServerModes.Add(NewMode);
}

void ANetTestActor::ClientTell_Implementation(int32 Value)
{
	ClientTells.Add(Value);
}

void ANetTestActor::MulticastMet_Implementation(ANetTestActor* Other)
{
	// Added without a null check, so a reference this peer could not resolve still leaves an
	// entry.
	Met.Add(Other);
}

void ANetTestActor::MulticastOrdered_Implementation(int32 Value)
{
	Ordered.Add(Value);
	// Shares its index with Ordered, which shows whether a Health change had been applied before
	// the call ran.
	HealthAtOrdered.Add(Health);
}

void ANetTestActor::MulticastLoose_Implementation(int32 Value)
{
	Loose.Add(Value);
}
