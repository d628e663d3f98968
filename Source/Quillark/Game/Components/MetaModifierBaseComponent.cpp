/*
 * Carries a modifier from its naming through connection to its removal. BeginPlay or a change of
 * RepData settles the name and values and then calls Attach, which looks up the owner chain for
 * the character and the connection component; DetachFromOwner undoes that. Counters that run out
 * only mark a consumption as pending, and the end of the outermost activation scope or the next
 * tick carries it out. Destruction passes through a server call and a multicast, whose receivers
 * detach before the engine destroys the component.
 */
#include "Game/Components/MetaModifierBaseComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Pickups/ItemDefinitions.h"
#include "Net/UnrealNetwork.h"
#include "Serialization/Archive.h"
#include "TimerManager.h"

UMetaModifierBaseComponent::UMetaModifierBaseComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	// The tick stays off until Attach finds that NeedsTick wants it.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	SetIsReplicatedByDefault(true);
	// A content class is known by its own name.
	if (!GetClass()->HasAnyClassFlags(CLASS_Native))
	{
		CodeName = GetClass()->GetFName();
	}
}

void UMetaModifierBaseComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UMetaModifierBaseComponent, RepData);
	DOREPLIFETIME(UMetaModifierBaseComponent, SpawnParams);
	DOREPLIFETIME(UMetaModifierBaseComponent, ActivationsUntilRemoved);
}

// ---- Finding the owner

template <typename PredicateType>
AActor* UMetaModifierBaseComponent::FindUpOwnerChain(PredicateType&& Test) const
{
	// Owner chains are short; the bound only stops a cycle.
	constexpr int32 MaxChain = 16;
	// The search starts at the direct owner and the nearest match wins; this component's own actor
	// is the first one tested.
	AActor* Actor = GetOwner();
	for (int32 Step = 0; Actor != nullptr && Step < MaxChain; ++Step, Actor = Actor->GetOwner())
	{
		if (Test(*Actor))
		{
			return Actor;
		}
	}
	return nullptr;
}

UMetaModifierConnectionComponent* UMetaModifierBaseComponent::FindChainConnection() const
{
	UMetaModifierConnectionComponent* Found = nullptr;
	// The search itself returns only the actor, so the lambda keeps the component it found.
	FindUpOwnerChain([&Found](AActor& Actor) {
		Found = Actor.FindComponentByClass<UMetaModifierConnectionComponent>();
		return Found != nullptr;
	});
	return Found;
}

// ---- Creation and begin play

void UMetaModifierBaseComponent::InitializeData(FName InCodeName, int32 RandomSeed, const FMetaModifierSpawnParams& Params)
{
	// CodeName is the working copy on this peer and RepData is what reaches clients, so both are
	// set together.
	CodeName = InCodeName;
	RepData.CodeName = InCodeName;
	RepData.RandomSeed = RandomSeed;
	SpawnParams = Params;
}

void UMetaModifierBaseComponent::BeginPlay()
{
	Super::BeginPlay();
	AActor* Owner = GetOwner();
	OwnerComponent = Owner != nullptr ? Owner->FindComponentByClass<UMetaModifierOwnerComponent>() : nullptr;
	if (bRepDataPending)
	{
		bRepDataPending = false;
		// RepData came in before begin play and was only flagged. Passing it as its own old value
		// makes the names equal, so no removal is reported for a modifier that was never added.
		// RepDataUpdated also announces and attaches, hence the return.
		RepDataUpdated(RepData);
		return;
	}
	MetaModBeginPlay();
}

void UMetaModifierBaseComponent::MetaModBeginPlay()
{
	// A modifier that other code made and named on the character carries its name into RepData,
	// so that it attaches and clients know it, as the owner's roads do.
	if (RepData.CodeName.IsNone())
	{
		RepData.CodeName = CodeName;
	}
	CodeName = RepData.CodeName;
	if (IsValid(OwnerComponent))
	{
		OwnerComponent->NotifyModifierAdded(CodeName);
	}
	Attach("UMetaModifierBaseComponent::MetaModBeginPlay", 104);
}

// ---- Attaching and connecting

void UMetaModifierBaseComponent::Attach()
{
	Attach("UMetaModifierBaseComponent::Attach", 0);
}

// Can be called again at any time: it detaches first and then looks up character and connection
// afresh. A modifier without a name does nothing here, not even detach.
void UMetaModifierBaseComponent::Attach(const char* Context, int32 Line)
{
	if (CodeName.IsNone())
	{
		return;
	}
	(void)Context;
	(void)Line;
	DetachFromOwner();
	CachedOwnerCharacter = Cast<ACorvainCharacter>(FindUpOwnerChain([](AActor& Actor) { return Actor.IsA<ACorvainCharacter>(); }));
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	const bool bOwnerLive = IsValid(Owner) && !Owner->IsActorBeingDestroyed();
	if (bOwnerLive)
	{
		// Checked only against a live character; without one the previous result stays, but
		// bOwnerLive then blocks the connection anyway.
		bPrerequisitesOk = CheckOwnerConditions(Owner, true);
	}
	// Runs even when no character was found or its conditions failed, so an override cannot take
	// either for granted.
	OnOwnerAttached();
	if (bOwnerLive && bPrerequisitesOk)
	{
		UMetaModifierConnectionComponent* Found = FindChainConnection();
		if (Found != ConnectionComponent)
		{
			Disconnect();
			// Set before AddMetaModifier and DoConnect, so code they run already sees the new
			// connection.
			ConnectionComponent = Found;
			if (Found != nullptr)
			{
				++ConnectCounter;
				Found->AddMetaModifier(this);
				DoConnect();
			}
		}
	}
	SetComponentTickEnabled(NeedsTick());
	if (bConsumeActivationPending)
	{
		// A consumption asked for before or during the attach happens on the next frame.
		bConsumeActivationPending = false;
		if (UWorld* World = GetWorld())
		{
			// The pending flag is down until the callback raises it, so a tick in between does not
			// spend the activation early. The weak lambda drops the call if the modifier is gone
			// by then.
			World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() {
				bConsumeActivationPending = true;
				ConsumeActivationNow(true);
			}));
		}
	}
}

// With a character that is missing or being destroyed this does nothing: no disconnect, no hook,
// and the cached pointer stays. Otherwise the pointer is cleared last, so that Disconnect and
// OnOwnerDetached can still use the character.
void UMetaModifierBaseComponent::DetachFromOwner()
{
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (!IsValid(Owner) || Owner->IsActorBeingDestroyed())
	{
		return;
	}
	Disconnect();
	OnOwnerDetached();
	CachedOwnerCharacter = nullptr;
}

void UMetaModifierBaseComponent::Disconnect()
{
	UMetaModifierConnectionComponent* Connection = ConnectionComponent;
	if (Connection == nullptr)
	{
		// A modifier that never connected is still listed as disconnected.
		if (UMetaModifierConnectionComponent* Found = FindChainConnection())
		{
			Found->RemoveMetaModifier(this);
		}
		return;
	}
	++DisconnectCounter;
	// DoDisconnect still sees ConnectionComponent, while PostDisconnect runs after it is cleared.
	// Work that needs the connection belongs in the first.
	DoDisconnect();
	UnbindConnectionEvents();
	if (IsValid(Connection))
	{
		Connection->RemoveMetaModifier(this);
	}
	ConnectionComponent = nullptr;
	PostDisconnect();
}

void UMetaModifierBaseComponent::BindConnectionEvents(AActor* Actor)
{
	UMetaModifierConnectionComponent* Found = Actor != nullptr ? Actor->FindComponentByClass<UMetaModifierConnectionComponent>() : nullptr;
	// Binding again to the same component is a no-op. For a different one the old bindings go
	// first, so the modifier listens to one connection component at a time.
	if (Found == nullptr || Found->IsBeingDestroyed() || Found == ConnectionEventsComponent)
	{
		return;
	}
	UnbindConnectionEvents();
	ConnectionEventsComponent = Found;
	Found->OnConnectionsChanged.AddUniqueDynamic(this, &ThisClass::HandleConnectionsChanged);
	Found->OnConnectionAdded.AddUniqueDynamic(this, &ThisClass::HandleConnectionAdded);
	Found->OnConnectionRemoved.AddUniqueDynamic(this, &ThisClass::HandleConnectionRemoved);
	Found->OnModifierChanged.AddUniqueDynamic(this, &ThisClass::HandleConnectedModifierChanged);
}

void UMetaModifierBaseComponent::UnbindConnectionEvents()
{
	UMetaModifierConnectionComponent* Events = ConnectionEventsComponent;
	// Cleared before the validity check, so a dead component is forgotten even though there is
	// nothing to unbind from it.
	ConnectionEventsComponent = nullptr;
	if (!IsValid(Events) || Events->IsBeingDestroyed())
	{
		return;
	}
	Events->OnConnectionsChanged.RemoveDynamic(this, &ThisClass::HandleConnectionsChanged);
	Events->OnConnectionAdded.RemoveDynamic(this, &ThisClass::HandleConnectionAdded);
	Events->OnConnectionRemoved.RemoveDynamic(this, &ThisClass::HandleConnectionRemoved);
	Events->OnModifierChanged.RemoveDynamic(this, &ThisClass::HandleConnectedModifierChanged);
}

void UMetaModifierBaseComponent::HandleConnectionsChanged(UMetaModifierConnectionComponent* ConnectionComp)
{
	OtherModifiersChanged(ConnectionComp, nullptr);
}

void UMetaModifierBaseComponent::HandleConnectionAdded(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModComp)
{
	// The modifier's own connection raises this event too; it is skipped so that only others count
	// as other modifiers.
	if (MetaModComp != this)
	{
		OtherModifierConnected(MetaModComp);
	}
}

void UMetaModifierBaseComponent::HandleConnectionRemoved(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* MetaModComp)
{
	if (MetaModComp != this)
	{
		OtherModifierDisconnected(MetaModComp);
	}
}

void UMetaModifierBaseComponent::HandleConnectedModifierChanged(UMetaModifierConnectionComponent* ConnectionComp, UMetaModifierBaseComponent* ModifierComp)
{
	if (ModifierComp != this)
	{
		OtherModifiersChanged(ConnectionComp, ModifierComp);
	}
}

// ---- Activations and counters

void UMetaModifierBaseComponent::BroadcastModifierChanged()
{
	OnBaseMetaModifierChanged.Broadcast(this);
	if (UMetaModifierComponent* Modifier = Cast<UMetaModifierComponent>(this))
	{
		OnMetaModifierChanged.Broadcast(Modifier);
	}
}

// Spends one activation, on the authority only. A count of 2 becomes 1 and is broadcast; a count
// of 1 becomes 0 and destroys the modifier, at once or on the next tick. A count that is already 0
// or less is never lowered, so such a modifier is not removed here.
void UMetaModifierBaseComponent::ConsumeActivationNow(bool bDestroyAtOnce)
{
	// Read up front, because the modifier may be destroyed before its owner is asked for a net
	// update.
	AActor* Owner = GetOwner();
	if (ActivationsUntilRemoved > 0 && HasModifierAuthority())
	{
		--ActivationsUntilRemoved;
		if (ActivationsUntilRemoved > 0)
		{
			BroadcastModifierChanged();
		}
		else if (bDestroyAtOnce)
		{
			DestroyComponent(false);
		}
		else
		{
			DestroyNextTick();
		}
		if (Owner != nullptr)
		{
			Owner->ForceNetUpdate();
		}
	}
	// Cleared even when nothing was spent, so a peer without authority does not retry the
	// consumption every tick.
	bConsumeActivationPending = false;
}

void UMetaModifierBaseComponent::ConsumeActivation()
{
	ConsumeActivationNow(false);
}

// Returns whether the modifier is to go. It destroys nothing itself, so the calling code can
// finish first.
bool UMetaModifierBaseComponent::HandleRemoval(bool bRemove)
{
	if (bRemove)
	{
		bConsumeActivationPending = true;
		// Drops the remaining activations: with 3 left the count becomes 1, and the pending
		// consumption takes it to 0 and destroys the modifier.
		ActivationsUntilRemoved = 1;
		return true;
	}
	BroadcastModifierChanged();
	if (AActor* Owner = GetOwner())
	{
		Owner->ForceNetUpdate();
	}
	return false;
}

bool UMetaModifierBaseComponent::ConsumeFloatCounter(float& Counter, float Amount)
{
	// Counts only inside an open activation scope. The negated comparisons also turn away NaN,
	// which a plain "<= 0" test would let through.
	if (!IsValid(this) || ActivationScopeDepth <= 0 || !HasModifierAuthority() || !(Counter > 0.f) || !(Amount > 0.f))
	{
		return false;
	}
	// The counter may end below zero: 1.5 less 1 leaves 0.5 and a broadcast, and another 1 leaves
	// -0.5 and asks for removal.
	Counter -= Amount;
	return HandleRemoval(Counter <= 0.f);
}

void UMetaModifierBaseComponent::AttachNextTick()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() { Attach(); }));
	}
}

void UMetaModifierBaseComponent::DestroyNextTick()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().SetTimerForNextTick(FTimerDelegate::CreateWeakLambda(this, [this]() { DestroyComponent(false); }));
	}
}

void UMetaModifierBaseComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickModifier(DeltaTime);
	if (bConsumeActivationPending)
	{
		ConsumeActivationNow(true);
	}
	// The consumption above may have destroyed the component, so that is checked before the tick
	// is touched.
	if (!IsBeingDestroyed() && !NeedsTick())
	{
		SetComponentTickEnabled(false);
	}
}

// ---- Destruction

void UMetaModifierBaseComponent::DestroyMetaModifier()
{
	DestroyComponent(false);
}

// Replaces the engine's immediate destruction with a request to the server, so on a client the
// component may still exist when this returns.
void UMetaModifierBaseComponent::DestroyComponent(bool bPromoteChildren)
{
	if (IsBeingDestroyed())
	{
		return;
	}
	Server_DestroyComponent(bPromoteChildren);
}

bool UMetaModifierBaseComponent::Server_DestroyComponent_Validate(bool bPromoteChildren)
{
	return true;
}

void UMetaModifierBaseComponent::Server_DestroyComponent_Implementation(bool bPromoteChildren)
{
	// The owner component may turn the request down; the modifier then stays as it is on every
	// peer.
	if (IsValid(OwnerComponent) && !OwnerComponent->AcceptsRemoteDestroy(*this))
	{
		return;
	}
	Multicast_DestroyComponent(bPromoteChildren);
}

void UMetaModifierBaseComponent::Multicast_DestroyComponent_Implementation(bool bPromoteChildren)
{
	if (IsBeingDestroyed())
	{
		return;
	}
	ACorvainCharacter* Owner = CachedOwnerCharacter;
	if (!(IsValid(Owner) && Owner->IsActorBeingDestroyed()))
	{
		DetachFromOwner();
		// With the pointer cleared, the detach that EndPlay runs later finds no character and does
		// not call the hooks a second time.
		CachedOwnerCharacter = nullptr;
	}
	// The qualified call is needed: the override would send the server request again instead of
	// destroying the component.
	UActorComponent::DestroyComponent(false);
}

void UMetaModifierBaseComponent::DetachAndReportRemoval()
{
	DetachFromOwner();
	if (IsValid(OwnerComponent))
	{
		OwnerComponent->NotifyModifierRemoved(CodeName);
	}
}

void UMetaModifierBaseComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	DetachAndReportRemoval();
	// A modifier that goes is no longer held as disconnected either.
	if (UMetaModifierConnectionComponent* Connection = FindChainConnection())
	{
		// Must follow the detach, because disconnecting hands the modifier to RemoveMetaModifier,
		// which lists it as disconnected.
		Connection->ForgetDisconnected(this);
	}
	OnMetaModifierDestroyed.Broadcast(this);
	Super::EndPlay(EndPlayReason);
}

// ---- Replication

void UMetaModifierBaseComponent::OnRep_RepData(const FMetaModifierRepData& OldRepData)
{
	// Before begin play OwnerComponent is not yet looked up, so the update is only flagged and
	// BeginPlay applies it.
	if (HasBegunPlay())
	{
		RepDataUpdated(OldRepData);
		return;
	}
	bRepDataPending = true;
}

void UMetaModifierBaseComponent::RepDataUpdated(const FMetaModifierRepData& OldRepData)
{
	if (RepData.CodeName != OldRepData.CodeName)
	{
		// Comes before CodeName is overwritten, so the removal is reported under the old name and
		// the addition below under the new one.
		DetachAndReportRemoval();
	}
	CodeName = RepData.CodeName;
	ApplyRepDataValues();
	if (IsValid(OwnerComponent))
	{
		OwnerComponent->NotifyModifierAdded(CodeName);
	}
	Attach("UMetaModifierBaseComponent::MetaModBeginPlay", 104);
}

void UMetaModifierBaseComponent::ApplyRepDataValues()
{
	if (const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(CodeName))
	{
		// Uses the replicated seed, not one drawn on this peer.
		UMetaModifierOwnerComponent::ApplySpawnArgs(*this, *Definition, static_cast<uint32>(RepData.RandomSeed));
		return;
	}
	// No definition: a modifier made by class is known by its object's path.
	if (CodeName.IsNone())
	{
		return;
	}
	// FindObject loads nothing, so a template that is not in memory leaves the values as they are.
	// The class check makes sure that this object has the template's properties.
	const UMetaModifierBaseComponent* Template = FindObject<UMetaModifierBaseComponent>(nullptr, *CodeName.ToString());
	if (Template != nullptr && Template != this && GetClass()->IsChildOf(Template->GetClass()))
	{
		UMetaModifierOwnerComponent::CopyPropertiesBeyond(*Template, *this, UZRNActorComponent::StaticClass());
	}
}

void UMetaModifierBaseComponent::OnRep_UntilRemoved()
{
	// Gives clients the same change event that the authority raises when it spends an activation.
	BroadcastModifierChanged();
}

// ---- The state record

void UMetaModifierBaseComponent::SerializeState(FArchive& Ar)
{
	// Saving writes the version and three counters; loading reads them into locals first, so a
	// failed read leaves the members untouched.
	int32 Version = StateVersion;
	Ar << Version;
	int32 Activations = ActivationsUntilRemoved;
	int32 Connects = ConnectCounter;
	int32 Disconnects = DisconnectCounter;
	// Can only differ while loading. Nothing more is read from such a record, and the current
	// counters stay.
	if (Version != StateVersion)
	{
		return;
	}
	Ar << Activations << Connects << Disconnects;
	if (Ar.IsLoading() && Ar.IsError())
	{
		return;
	}
	ActivationsUntilRemoved = Activations;
	ConnectCounter = Connects;
	DisconnectCounter = Disconnects;
}

// ---- Descriptions

FText UMetaModifierBaseComponent::PropertifyText(FText Text) const
{
	const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(CodeName);
	if (Definition == nullptr)
	{
		return Text;
	}
	FFormatNamedArguments Arguments;
	// Values come from this object's properties, not from the definition, so the text shows the
	// modifier as it is now. An int of 3 reads "3" and a float of 0.5 reads "0.500000"; arguments
	// of other kinds get no value.
	for (const FSpawnArg& Arg : Definition->SpawnArgs)
	{
		if (Arg.Type != ESpawnArgType::Number)
		{
			continue;
		}
		const FProperty* Property = GetClass()->FindPropertyByName(Arg.Name);
		if (const FIntProperty* Int = CastField<FIntProperty>(Property))
		{
			Arguments.Add(Arg.Name.ToString(), FText::FromString(FString::Printf(TEXT("%d"), Int->GetPropertyValue_InContainer(this))));
		}
		else if (const FFloatProperty* Float = CastField<FFloatProperty>(Property))
		{
			Arguments.Add(Arg.Name.ToString(), FText::FromString(FString::Printf(TEXT("%f"), Float->GetPropertyValue_InContainer(this))));
		}
	}
	return FText::Format(Text, Arguments);
}

// ---- Activation scopes

FMetaModifierActivationScope::FMetaModifierActivationScope(UMetaModifierBaseComponent* InModifier)
	: Modifier(InModifier)
{
	if (Modifier.IsValid())
	{
		// Scopes on one modifier may nest, so a depth is kept instead of a flag.
		++Modifier->ActivationScopeDepth;
	}
}

FMetaModifierActivationScope::~FMetaModifierActivationScope()
{
	UMetaModifierBaseComponent* Target = Modifier.Get();
	// The modifier may have been destroyed while the scope was open; the weak pointer then yields
	// null and nothing is left to settle.
	if (!IsValid(Target))
	{
		return;
	}
	// The depth always drops first, and only the outermost scope consumes: 2 to 1 returns, 1 to 0
	// goes on if a consumption is pending. This keeps the modifier alive for code still running in
	// an outer scope.
	if (--Target->ActivationScopeDepth > 0 || !Target->bConsumeActivationPending)
	{
		return;
	}
	Target->ConsumeActivationNow(true);
}

bool FMetaModifierActivationScope::MayCount() const
{
	const UMetaModifierBaseComponent* Target = Modifier.Get();
	return IsValid(Target) && Target->ActivationScopeDepth > 0 && Target->HasModifierAuthority();
}

// Int counterpart of ConsumeFloatCounter. With By 2, a counter of 3 becomes 1 and is broadcast;
// the next call makes it -1 and marks the modifier for removal, which happens when the outermost
// scope closes.
void FMetaModifierActivationScope::CountDown(int32& Counter, int32 By) const
{
	if (MayCount() && Counter > 0 && By > 0)
	{
		Counter -= By;
		Modifier->HandleRemoval(Counter < 1);
	}
}
