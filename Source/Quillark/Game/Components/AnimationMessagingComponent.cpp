/*
 * Queues animation requests on the authority and runs one at a time on every peer. Pending
 * requests sit in AnimationRequests, keyed by their description data; starting one moves it into
 * ActiveRequest by multicast, and the next tick on each machine hands it to the animation
 * instance. Parameters travel separately, in the replicated runtime data objects, so a client
 * waits until the data carries the request's id. Removal is multicast too, frees the slot and
 * tells the request's source. Control flags from the request, the tracked montages and the
 * sub-instance action are merged into one broadcast value.
 */
#include "Game/Components/AnimationMessagingComponent.h"

#include "Engine/ActorChannel.h"
#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "Game/Animation/AnimRequestLogicObject_Base.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyDamagedEvent.h"
#include "Game/Animation/AnimRequestRuntimeData_HitReactionEvent.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RootMotionMovementComponent.h"
#include "Net/UnrealNetwork.h"

UAnimationMessagingComponent::UAnimationMessagingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	SetIsReplicatedByDefault(true);
}

void UAnimationMessagingComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UAnimationMessagingComponent, CachedRuntimeData);
}

bool UAnimationMessagingComponent::ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags)
{
	bool bWroteSomething = Super::ReplicateSubobjects(Channel, Bunch, RepFlags);
	// The replicated array carries only references; the contents of each object reach clients
	// because it is written to the channel here.
	for (UAnimRequestRuntimeData_Base* Data : CachedRuntimeData)
	{
		if (Data != nullptr)
		{
			bWroteSomething |= Channel->ReplicateSubobject(Data, *Bunch, *RepFlags);
		}
	}
	return bWroteSomething;
}

void UAnimationMessagingComponent::RegisterOwner(ACorvainCharacter* OwnerCharacter)
{
	// Registering the same owner again must not add a second set of runtime data objects.
	if (OwnerCharacter == Owner)
	{
		return;
	}
	Owner = OwnerCharacter;
	AnimInstance = OwnerCharacter != nullptr ? OwnerCharacter->GetCharacterAnimInstance() : nullptr;
	// Decides for the rest of the class whether this machine runs the queue. It takes both
	// authority and a valid animation instance at the time of registration.
	bAllowOwnerControl = IsValid(OwnerCharacter) && IsValid(AnimInstance) && OwnerCharacter->GetLocalRole() == ROLE_Authority;
	if (bAllowOwnerControl)
	{
		// Made ahead of the first request that needs them; GetRuntimeDataOfClass creates other
		// classes on demand.
		CachedRuntimeData.Add(NewObject<UAnimRequestRuntimeData_EnemyAction>(this));
		CachedRuntimeData.Add(NewObject<UAnimRequestRuntimeData_HitReactionEvent>(this));
		CachedRuntimeData.Add(NewObject<UAnimRequestRuntimeData_EnemyDamagedEvent>(this));
	}
	URootMotionMovementComponent* RootMotion = IsValid(OwnerCharacter) ? OwnerCharacter->GetRootMotionMovementComponent() : nullptr;
	if (RootMotion != nullptr)
	{
		RootMotion->OnDeltaCorrectionEvent.AddUniqueDynamic(this, &UAnimationMessagingComponent::HandleDeltaCorrectionEvent);
		RootMotion->OnDeltaCorrectionProgress.AddUniqueDynamic(this, &UAnimationMessagingComponent::HandleDeltaCorrectionProgress);
	}
}

// Ids stay within 0 to 32767 and wrap: 32767 + 1 = 32768, and masking with 0x7FFF gives 0. They
// are only compared for equality with TiedRequestID, so the wrap does not upset an order.
int32 UAnimationMessagingComponent::MakeRequestID()
{
	LastRequestID = (LastRequestID + 1) & 0x7FFF;
	return LastRequestID;
}

void UAnimationMessagingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (bAllowOwnerControl)
	{
		ServerUpdate(DeltaTime);
	}
	else
	{
		ClientUpdate(DeltaTime);
	}
	TickTrackedActionInstances(DeltaTime);
}

void UAnimationMessagingComponent::ServerUpdate(float DeltaTime)
{
	// If the pick fills the slot, the block below starts that request in the same tick.
	if (!bHasActiveRequest && AnimationRequests.Num() > 0)
	{
		PickAnimationRequestToStart();
	}
	if (bHasActiveRequest)
	{
		if (!ActiveRequest.IsValidRequest())
		{
			MulticastRemoveActiveAnimationRequest(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestCancelled);
		}
		else if (bShouldHandleNewRequest)
		{
			// Cleared before the handlers run: a request started from inside them raises the flag
			// again, and clearing it afterwards would lose that start.
			bShouldHandleNewRequest = false;
			if (IsValid(AnimInstance))
			{
				AnimInstance->HandleRequestStarted(ActiveRequest);
			}
			ActiveRequest.HandleRequestStarted();
		}
		ActiveRequest.TickRequest(DeltaTime);
	}
	// Advancing happens only on the machine that runs the queue; ClientUpdate has no such step.
	if (TrackedCompositeAction.CompositeAction != nullptr && TrackedCompositeAction.bMarkedForAdvance)
	{
		AdvanceCompositeAction(TrackedCompositeAction.CompositeAction);
	}
}

void UAnimationMessagingComponent::ClientUpdate(float DeltaTime)
{
	if (!bHasActiveRequest)
	{
		return;
	}
	if (bShouldHandleNewRequest)
	{
		// The start arrives by call, the parameters by property: wait until they match.
		const UAnimRequestRuntimeData_Base* Data = ActiveRequest.RuntimeData;
		// If request 12 arrives while the data is still tied to 11, the request is neither started
		// nor ticked until the property catches up. A request without valid runtime data has
		// nothing to wait for and starts at once.
		if (IsValid(Data) && Data->TiedRequestID != ActiveRequest.RequestID)
		{
			return;
		}
		bShouldHandleNewRequest = false;
		if (IsValid(AnimInstance))
		{
			AnimInstance->HandleRequestStarted(ActiveRequest);
		}
		ActiveRequest.HandleRequestStarted();
	}
	ActiveRequest.TickRequest(DeltaTime);
}

bool UAnimationMessagingComponent::AddAnimationRequestFromDescriptor(UObject* Source, const FAnimationRequestDescriptor& Request, bool bOverrideExistingRequests)
{
	// One object serves all requests of a class, so queued requests with the same RuntimeDataClass
	// share their parameters.
	UAnimRequestRuntimeData_Base* RuntimeData = GetRuntimeDataOfClass(Request.RuntimeDataClass);
	const FAnimationRequest Built(Source, Request.DescriptionData, RuntimeData, Request.Priority, Request.LogicObjectClass.Get(), this);
	return AddAnimationRequest(Built, bOverrideExistingRequests);
}

bool UAnimationMessagingComponent::AddAnimationRequest(const FAnimationRequest& Request, bool bOverrideExistingRequests)
{
	if (!Request.IsValidRequest() || !IsValid(AnimInstance) || !AnimInstance->CanAcceptAnimationRequest(Request))
	{
		return false;
	}
	// Untracked requests skip the queue and play on this machine only, which is why this comes
	// before the authority check: clients may play them too.
	if (!Request.DescriptionData->bIsTracked)
	{
		AnimInstance->HandleUntrackedRequestStarted(Request);
		return true;
	}
	// The description data is the key, so each description has at most one pending request. The
	// override flag replaces that one; it does not touch the active request.
	if (!bAllowOwnerControl || (!bOverrideExistingRequests && AnimationRequests.Contains(Request.DescriptionData)))
	{
		return false;
	}
	AnimationRequests.Add(Request.DescriptionData, Request);
	// Tracked requests are only queued at this point; true does not mean that the animation has
	// started.
	return true;
}

// Picks by priority, and the newest wins a tie: with priority 2 made at 1.0 and priority 5 made at
// 1.5 and 3.0, the one from 3.0 starts. Fails while another request is active.
bool UAnimationMessagingComponent::StartHighestPriorityAnimationRequest()
{
	if (!bAllowOwnerControl || bHasActiveRequest)
	{
		return false;
	}
	const FAnimationRequest* Best = nullptr;
	for (const TPair<UAnimRequestDescriptionData_Base*, FAnimationRequest>& Entry : AnimationRequests)
	{
		const FAnimationRequest& Candidate = Entry.Value;
		if (Best == nullptr || Candidate.Priority > Best->Priority || (Candidate.Priority == Best->Priority && Candidate.CreationTime > Best->CreationTime))
		{
			Best = &Candidate;
		}
	}
	return Best != nullptr && StartAnimationRequestOfType(Best->DescriptionData);
}

bool UAnimationMessagingComponent::StartAnimationRequestOfType(UAnimRequestDescriptionData_Base* RequestData)
{
	if (!bAllowOwnerControl || bHasActiveRequest)
	{
		return false;
	}
	const FAnimationRequest* Found = AnimationRequests.Find(RequestData);
	if (Found == nullptr)
	{
		return false;
	}
	// Copied because Remove destroys the entry that Found points to. A request that has become
	// invalid thus leaves the queue as well.
	const FAnimationRequest Request = *Found;
	AnimationRequests.Remove(RequestData);
	if (!Request.IsValidRequest())
	{
		return false;
	}
	if (IsValid(Request.RuntimeData))
	{
		// Stamped at the start and not when queued, since the object may be shared; clients
		// compare this id with the request's before they begin.
		Request.RuntimeData->TiedRequestID = Request.RequestID;
	}
	// On the authority the multicast also runs locally before it returns, so ActiveRequest already
	// holds the new request on the next line.
	MulticastStartAnimationRequest(Request);
	SendSourceEvent(ActiveRequest, ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestBegan);
	DeclinePendingRequests();
	return true;
}

void UAnimationMessagingComponent::MulticastStartAnimationRequest_Implementation(const FAnimationRequest& NewRequest)
{
	if (bHasActiveRequest)
	{
		// The authority starts only into a free slot, but a peer may still hold an older request.
		// Calling the implementation directly ends it on this machine alone.
		MulticastRemoveActiveAnimationRequest_Implementation(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestCancelled);
	}
	bHasActiveRequest = true;
	ActiveRequest = NewRequest;
	// The animation instance is not told here; ServerUpdate or ClientUpdate does it on a later
	// pass.
	bShouldHandleNewRequest = true;
}

// Clears the queue once a request has started, except for entries whose description sets
// bCanBeDeclined to false; those wait for the next free slot. Entries with an invalid key go
// without an event.
void UAnimationMessagingComponent::DeclinePendingRequests()
{
	// Keys are gathered first because the map must not change while it is being iterated.
	TArray<UAnimRequestDescriptionData_Base*> Keys;
	for (const TPair<UAnimRequestDescriptionData_Base*, FAnimationRequest>& Entry : AnimationRequests)
	{
		if (!IsValid(Entry.Key) || Entry.Key->bCanBeDeclined)
		{
			Keys.Add(Entry.Key);
		}
	}
	for (UAnimRequestDescriptionData_Base* Key : Keys)
	{
		// Looked up again because the handler of an earlier key may have removed this entry.
		const FAnimationRequest* Entry = AnimationRequests.Find(Key);
		if (IsValid(Key) && Entry != nullptr && Entry->GetSourceObject() != nullptr)
		{
			// A handler may change the queue: the event goes out from a copy.
			const FAnimationRequest Declined = *Entry;
			IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Declined.GetSourceObject(), Key, EAnimationRequestEventType::RequestDeclined);
		}
		AnimationRequests.Remove(Key);
	}
}

// Null RequestData stands for whichever request is active. Pending requests are not affected.
void UAnimationMessagingComponent::RemoveActiveAnimationRequest(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType)
{
	if (bAllowOwnerControl && bHasActiveRequest && (RequestData == nullptr || RequestData == ActiveRequest.DescriptionData))
	{
		MulticastRemoveActiveAnimationRequest(ActiveRequest.DescriptionData, RemovalEventType);
	}
}

void UAnimationMessagingComponent::MulticastRemoveActiveAnimationRequest_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType)
{
	// A removal that names a request no longer active here does nothing, so it cannot end its
	// successor.
	if (!bHasActiveRequest || RequestData != ActiveRequest.DescriptionData)
	{
		return;
	}
	// Tracked actions tied to the request are stopped before the slot is emptied, as the
	// comparison below still needs ActiveRequest.
	if (TrackedSubInstanceAction.GetCurrentSegmentType() != EAnimationActionSegmentType::Invalid && TrackedSubInstanceAction.TiedRequest == RequestData)
	{
		StopSubInstanceAction_Impl(nullptr);
	}
	for (const TPair<UAnimMontage*, FTrackedAnimActionInstance_Montage>& Entry : TrackedActionMontageInstances)
	{
		if (Entry.Value.TiedRequest != nullptr && Entry.Value.TiedRequest == ActiveRequest.DescriptionData)
		{
			StopDeltaCorrectedAction_Impl(Entry.Key);
			// Leaves the loop straight after the stop, which may change the map being walked.
			break;
		}
	}
	RemoveActiveAnimationRequest_Impl(RemovalEventType);
}

void UAnimationMessagingComponent::RemoveActiveAnimationRequest_Impl(EAnimationRequestEventType RemovalEventType)
{
	// The request ends whether or not an anim instance hears of it: a character without one
	// must still free the slot for the next request and tell the source.
	bHasActiveRequest = false;
	bShouldHandleNewRequest = false;
	// Also drops flags set through AddControlFlagRequest; limits from tracked actions stay in the
	// broadcast value.
	ControlFlagRequest = ECharacterControlFlags::AllowAll;
	HandleControlFlagsUpdated();
	// The request is moved out and the slot blanked before anyone is told, so a handler finds the
	// slot free and can start another request without this code overwriting it. Ended keeps the
	// old one alive for the calls below.
	FAnimationRequest Ended = MoveTemp(ActiveRequest);
	ActiveRequest = FAnimationRequest();
	Ended.HandleRequestEnded();
	if (IsValid(AnimInstance))
	{
		AnimInstance->HandleRequestEnded(Ended.DescriptionData, RemovalEventType);
	}
	SendSourceEvent(Ended, Ended.DescriptionData, RemovalEventType);
}

// Withdraws a request on behalf of its source; a request of another source is left alone. Null
// RequestData means whichever request the source has. An active one ends with RequestCancelled, a
// pending one with RequestDeclined.
bool UAnimationMessagingComponent::RemoveAnimationRequest(UAnimRequestDescriptionData_Base* RequestData, UObject* Source, bool bIncludeActiveRequest)
{
	if (!bAllowOwnerControl)
	{
		return false;
	}
	// A match with the active request settles the call: if it may not be included, the result is
	// false and the queue is not searched.
	if (bHasActiveRequest && (RequestData == nullptr || RequestData == ActiveRequest.DescriptionData) && Source == ActiveRequest.GetSourceObject())
	{
		if (!bIncludeActiveRequest)
		{
			return false;
		}
		MulticastRemoveActiveAnimationRequest(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestCancelled);
		return true;
	}
	UAnimRequestDescriptionData_Base* Key = RequestData;
	if (Key == nullptr)
	{
		// Takes the first entry found for the source, so one call withdraws at most one request.
		for (const TPair<UAnimRequestDescriptionData_Base*, FAnimationRequest>& Entry : AnimationRequests)
		{
			if (Entry.Value.GetSourceObject() == Source)
			{
				Key = Entry.Key;
				break;
			}
		}
	}
	const FAnimationRequest* Entry = Key != nullptr ? AnimationRequests.Find(Key) : nullptr;
	if (Entry == nullptr || Entry->GetSourceObject() != Source)
	{
		return false;
	}
	// Copied because Entry dangles after Remove, and removed before the event so the handler can
	// queue the same description again.
	const FAnimationRequest Removed = *Entry;
	AnimationRequests.Remove(Key);
	if (IsValid(Source) && Removed.GetSourceObject() != nullptr)
	{
		IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Source, Removed.DescriptionData, EAnimationRequestEventType::RequestDeclined);
	}
	return true;
}

void UAnimationMessagingComponent::RemoveAllAnimationRequests()
{
	if (!bAllowOwnerControl)
	{
		return;
	}
	if (bHasActiveRequest)
	{
		MulticastRemoveActiveAnimationRequest(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestCancelled);
	}
	// Pending requests vanish without an event to their sources. Running after the cancellation,
	// this also drops what its handlers have queued on this machine.
	AnimationRequests.Reset();
}

UAnimRequestRuntimeData_Base* UAnimationMessagingComponent::GetRuntimeDataOfClass(TSubclassOf<UAnimRequestRuntimeData_Base> Class)
{
	UClass* DataClass = Class.Get();
	if (DataClass == nullptr || !DataClass->IsChildOf(UAnimRequestRuntimeData_Base::StaticClass()))
	{
		return nullptr;
	}
	for (UAnimRequestRuntimeData_Base* Data : CachedRuntimeData)
	{
		// Matches the exact class; an object of a derived class is not reused for its base.
		if (IsValid(Data) && Data->GetClass() == DataClass)
		{
			return Data;
		}
	}
	// The server's runtime data replicates under the names its own counter gave them; data made on
	// a client (its hit reactions run locally too) is named apart, so the two never share a name.
	const FName Name = GetOwnerRole() == ROLE_Authority ? NAME_None : MakeUniqueObjectName(this, DataClass, FName(*(TEXT("Local") + DataClass->GetName())));
	UAnimRequestRuntimeData_Base* Created = NewObject<UAnimRequestRuntimeData_Base>(this, DataClass, Name);
	CachedRuntimeData.Add(Created);
	return Created;
}

UAnimRequestDescriptionData_Base* UAnimationMessagingComponent::GetActiveAnimationRequestData() const
{
	return bHasActiveRequest ? ActiveRequest.DescriptionData : nullptr;
}

UAnimRequestLogicObject_Base* UAnimationMessagingComponent::GetActiveAnimationLogicObject() const
{
	return bHasActiveRequest ? ActiveRequest.LogicObject : nullptr;
}

// Merges with a bitwise OR, so no contributor can clear another's bits: 1 from the request and 2
// from a montage give 3.
ECharacterControlFlags UAnimationMessagingComponent::GetControlFlags() const
{
	uint8 Flags = static_cast<uint8>(ControlFlagRequest);
	for (const TPair<UAnimMontage*, FTrackedAnimActionInstance_Montage>& Entry : TrackedActionMontageInstances)
	{
		Flags |= static_cast<uint8>(Entry.Value.GetControlFlags());
	}
	if (TrackedSubInstanceAction.GetCurrentSegmentType() != EAnimationActionSegmentType::Invalid)
	{
		Flags |= static_cast<uint8>(TrackedSubInstanceAction.ControlFlags);
	}
	return static_cast<ECharacterControlFlags>(Flags);
}

// Replaces the previous request flags and does not merge with them: 1 followed by 4 leaves 4, not
// 5.
void UAnimationMessagingComponent::AddControlFlagRequest(uint8 Flags)
{
	ControlFlagRequest = static_cast<ECharacterControlFlags>(Flags);
	HandleControlFlagsUpdated();
}

void UAnimationMessagingComponent::RemoveControlFlagRequest()
{
	ControlFlagRequest = ECharacterControlFlags::AllowAll;
	HandleControlFlagsUpdated();
}

// Listeners receive the merged value, so lifting the request's flags does not release what a
// running action still holds.
void UAnimationMessagingComponent::HandleControlFlagsUpdated()
{
	OnControlFlagsUpdated.Broadcast(GetControlFlags());
}

// Ignored away from the authority; there it reaches the animation instance on each peer through
// the multicast.
void UAnimationMessagingComponent::SendCharacterAnimationEvent(ECharacterAnimationEvent Event)
{
	if (bAllowOwnerControl)
	{
		MulticastSendCharacterAnimationEvent(Event);
	}
}

void UAnimationMessagingComponent::MulticastSendCharacterAnimationEvent_Implementation(ECharacterAnimationEvent Event)
{
	if (IsValid(AnimInstance))
	{
		AnimInstance->HandleCharacterAnimationEvent(Event);
	}
}

void UAnimationMessagingComponent::UpdateAnimationSettings()
{
	if (IsValid(AnimInstance))
	{
		AnimInstance->UpdateAnimationSettings();
	}
}

void UAnimationMessagingComponent::MulticastMontageJumpToSection_Implementation(UAnimMontage* Montage, FName SectionName)
{
	if (IsValid(AnimInstance) && IsValid(Montage))
	{
		AnimInstance->Montage_JumpToSection(SectionName, Montage);
	}
}

// Lists pending requests only; the active one has already left the map.
FString UAnimationMessagingComponent::DescribeSelfToVisualLogger() const
{
	FString Text;
	if (!IsValid(Owner))
	{
		return Text;
	}
	for (const TPair<UAnimRequestDescriptionData_Base*, FAnimationRequest>& Entry : AnimationRequests)
	{
		Text += FString::Printf(TEXT("\n %s"), *Entry.Value.ToString());
	}
	return Text;
}

bool UAnimationMessagingComponent::IsActiveRequestData(const UAnimRequestDescriptionData_Base* RequestData) const
{
	// The null check keeps a null argument from matching an active request that has no description
	// data.
	return bHasActiveRequest && RequestData != nullptr && RequestData == ActiveRequest.DescriptionData;
}

void UAnimationMessagingComponent::SendSourceEvent(const FAnimationRequest& Request, UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) const
{
	UObject* Source = Request.GetSourceObject();
	// The source may be destroyed while its request waits or runs; the event is then dropped.
	if (IsValid(Source))
	{
		IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Source, RequestData, EventType);
	}
}
