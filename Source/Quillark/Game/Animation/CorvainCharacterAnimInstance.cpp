/*
 * Connects the animation graph with the owner's messaging component. Play, finish and cancel calls
 * go out to that component, and its reports come back through the request handlers, which alone
 * change bHasActiveRequest and ActiveRequest. Data for the graph flows the other way:
 * PreUpdateAnimation copies it from the character into this instance and its proxy.
 * NativeInitializeAnimation has to find the messaging component first; until then the relays do
 * nothing and the play calls return false.
 */
#include "Game/Animation/CorvainCharacterAnimInstance.h"

#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/RootMotionMovementComponent.h"

// OutMontage is filled even when the anim instance is of another kind, so callers must test the
// returned pointer and not the montage.
UCorvainCharacterAnimInstance* UCorvainCharacterAnimInstance::FromNotify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, UAnimMontage*& OutMontage)
{
	OutMontage = Cast<UAnimMontage>(Animation);
	UCorvainCharacterAnimInstance* AnimInstance = MeshComp != nullptr ? Cast<UCorvainCharacterAnimInstance>(MeshComp->GetAnimInstance()) : nullptr;
	return OutMontage != nullptr && IsValid(AnimInstance) ? AnimInstance : nullptr;
}

void UCorvainCharacterAnimInstance::NativeInitializeAnimation()
{
	Super::NativeInitializeAnimation();
	// Initialization can run again on the same instance; the owner and its component are looked up
	// only the first time.
	if (bCharacterAnimInitialized)
	{
		return;
	}
	bCharacterAnimInitialized = true;
	OwnerCharacter = Cast<ACorvainCharacter>(GetOwningActor());
	MessagingComponent = OwnerCharacter != nullptr ? OwnerCharacter->FindComponentByClass<UAnimationMessagingComponent>() : nullptr;
}

void UCorvainCharacterAnimInstance::PreUpdateAnimation(float DeltaSeconds)
{
	Super::PreUpdateAnimation(DeltaSeconds);
	// The graph reads only the instance's copy, never the character while it moves.
	if (IsValid(OwnerCharacter))
	{
		OwnerLocomotionData = OwnerCharacter->GetLocomotionData();
		OwnerLocomotionAnim = OwnerCharacter->GetRootMotionMovementComponent()->GetCurrentLocomotionAnim();
	}
	// Stands outside the owner check because it also has to empty the proxy's copy when there is
	// no character.
	CopyHitReactionEvents();
}

void UCorvainCharacterAnimInstance::CopyHitReactionEvents()
{
	FCorvainAnimInstanceProxy& Proxy = GetProxyOnGameThread<FCorvainAnimInstanceProxy>();
	if (!Proxy.HasGraph())
	{
		return;
	}
	const ACorvainCharacter* Character = Cast<ACorvainCharacter>(GetOwningActor());
	const UHealthComponent* Health = IsValid(Character) ? Character->GetHealthComponent() : nullptr;
	// Tells a character without a health component from one that merely has no events, since the
	// array is empty in both cases.
	Proxy.bHasHealthComponent = Health != nullptr;
	// Reset and append keep the copy's storage from frame to frame.
	Proxy.HitReactionEvents.Reset();
	if (Health != nullptr)
	{
		Proxy.HitReactionEvents.Append(Health->GetHitReactionEvents());
	}
}

// The static_cast relies on CreateAnimInstanceProxy giving every UCorvainCharacterAnimInstance
// this proxy type. A subclass that overrides it must return a type derived from
// FCorvainAnimInstanceProxy, or this cast and the GetProxyOnGameThread calls would read foreign
// memory.
FCorvainAnimInstanceProxy* FCorvainAnimInstanceProxy::FromProxy(FAnimInstanceProxy* Proxy)
{
	return Proxy != nullptr && Cast<UCorvainCharacterAnimInstance>(Proxy->GetAnimInstanceObject()) != nullptr ? static_cast<FCorvainAnimInstanceProxy*>(Proxy) : nullptr;
}

void UCorvainCharacterAnimInstance::OnMontageInstanceStopped(FAnimMontageInstance& StoppedMontageInstance)
{
	Super::OnMontageInstanceStopped(StoppedMontageInstance);
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->HandleMontageInstanceEnded(StoppedMontageInstance);
	}
}

FAnimInstanceProxy* UCorvainCharacterAnimInstance::CreateAnimInstanceProxy()
{
	// The engine owns the proxy from here and by default deletes it in DestroyAnimInstanceProxy.
	return new FCorvainAnimInstanceProxy(this);
}

void UCorvainCharacterAnimInstance::RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent)
{
	// The event carries the character cached by NativeInitializeAnimation, so initialization has
	// to come first.
	OnOwnerRegistered(OwnerCharacter);
}

void UCorvainCharacterAnimInstance::GetDeltaCorrectionForCompositeAction_Implementation(UCharacterAnimAction_Composite* Action, int32 ActionIndex, uint8& OutCorrectionWindowID,
	FRootMotionTarget& OutCorrectionTarget)
{
	// Both outputs are overwritten, so a caller never reads leftovers from an earlier action.
	OutCorrectionWindowID = 255;
	OutCorrectionTarget = FRootMotionTarget();
}

void UCorvainCharacterAnimInstance::HandleRequestStarted(const FAnimationRequest& Request)
{
	// The state is set before the event because the animation plays its actions from inside it:
	// TiedRequestData reads ActiveRequest, and finishing or cancelling needs the flag.
	bHasActiveRequest = true;
	ActiveRequest = Request;
	OnActiveRequestStarted(Request.DescriptionData);
	// The flag is tested again since the request may have ended during the event. Only tied
	// actions count: an animation that answers with an untied action still has its request
	// cancelled.
	if (bHasActiveRequest && bCancelActiveRequestIfNoActionPlayed && IsValid(MessagingComponent) && !MessagingComponent->HasActionTiedToRequest(ActiveRequest.DescriptionData))
	{
		CancelActiveRequest();
	}
}

void UCorvainCharacterAnimInstance::HandleRequestEnded(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType)
{
	// Cleared before the event, so a finish or cancel call made from it does nothing.
	bHasActiveRequest = false;
	OnActiveRequestRemoved(RequestData, RemovalEventType);
	ActiveRequest = FAnimationRequest();
}

// Leaves bHasActiveRequest and ActiveRequest alone, so an active request carries on and tied
// actions still belong to that one.
void UCorvainCharacterAnimInstance::HandleUntrackedRequestStarted(const FAnimationRequest& Request)
{
	OnUntrackedRequestStarted(Request);
}

// This handler and the four after it keep no state; without a messaging component the event is
// dropped.
void UCorvainCharacterAnimInstance::HandleAnimationActionNamedEvent(UAnimMontage* Montage, UAnimNotify_ActionNamedEvent* Event)
{
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->HandleAnimationActionNamedEvent(Montage, Event);
	}
}

void UCorvainCharacterAnimInstance::HandleAnimationActionSegmentStart(UAnimMontage* Montage, EAnimationActionSegmentType SegmentType)
{
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->HandleAnimationActionSegmentReached(Montage, SegmentType);
	}
}

void UCorvainCharacterAnimInstance::HandleAnimationHitboxEvent(UAnimMontage* Montage, EHitboxEventType EventType, int32 EventID)
{
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->HandleAnimationHitboxEvent(Montage, EventType, EventID);
	}
}

void UCorvainCharacterAnimInstance::HandleAnimationStateActionNamedEvent(UAnimMontage* Montage, UAnimNotifyState_ActionNamedEvent* Event, float TotalDuration)
{
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->HandleAnimationStateActionNamedEvent(Montage, Event, TotalDuration);
	}
}

void UCorvainCharacterAnimInstance::HandleTargetTrackingRequestedForFrame(UAnimMontage* Montage)
{
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->HandleTargetTrackingRequestedForFrame(Montage);
	}
}

bool UCorvainCharacterAnimInstance::GetBoneFromPose(FName CachedPose, FName BoneName, FTransform& BoneTransform)
{
	// Poses are saved by the graph's evaluation, which finishes within the mesh's pose tick on
	// the game thread here: there is no parallel evaluation to wait for.
	const FCorvainAnimInstanceProxy& Proxy = GetProxyOnGameThread<FCorvainAnimInstanceProxy>();
	if (const FCorvainSavedPose* Pose = Proxy.SavedPoses.Find(CachedPose))
	{
		// The two arrays run in parallel, so the name's position picks the transform. It comes in
		// whichever space the pose was saved, as bComponentSpace is not consulted here.
		const int32 Index = Pose->BoneNames.IndexOfByKey(BoneName);
		if (Index != INDEX_NONE && Pose->Transforms.IsValidIndex(Index))
		{
			BoneTransform = Pose->Transforms[Index];
			return true;
		}
	}
	// An unknown pose or bone still writes the output, so a caller that ignores the result gets
	// identity and not a stale transform.
	BoneTransform = FTransform::Identity;
	return false;
}

void UCorvainCharacterAnimInstance::GetCurveValueIfExists(FName CurveName, bool& bValid, float& OutValue) const
{
	// Zeroed first so that a missing curve reads as 0, whatever the caller passed in.
	OutValue = 0.f;
	bValid = GetCurveValue(CurveName, OutValue);
}

int32 UCorvainCharacterAnimInstance::Montage_GetActiveInstanceID(const UAnimMontage* Montage) const
{
	const FAnimMontageInstance* Instance = Montage != nullptr ? GetActiveInstanceForMontage(Montage) : nullptr;
	return Instance != nullptr ? Instance->GetInstanceID() : -1;
}

float UCorvainCharacterAnimInstance::Montage_GetWeight(const UAnimMontage* Montage, bool bIncludeNonActive) const
{
	const UAnimMontage* Asked = Montage != nullptr ? Montage : GetCurrentActiveMontage();
	if (Asked == nullptr)
	{
		return 0.f;
	}
	if (const FAnimMontageInstance* Active = GetActiveInstanceForMontage(Asked))
	{
		return Active->GetWeight();
	}
	if (!bIncludeNonActive)
	{
		return 0.f;
	}
	const TArray<TSharedPtr<FAnimMontageInstance>>& Instances = GetMontageInstances();
	// Reached when the montage has no active instance, for example while a stopped one blends out.
	// New instances are appended, so walking from the end meets the newest first when several
	// remain.
	for (int32 Index = Instances.Num() - 1; Index >= 0; --Index)
	{
		if (Instances[Index]->Montage == Asked)
		{
			return Instances[Index]->GetWeight();
		}
	}
	return 0.f;
}

// The request's data is what HandleRequestStarted later asks the component about when it looks for
// a tied action; null leaves the action independent of any request.
UAnimRequestDescriptionData_Base* UCorvainCharacterAnimInstance::TiedRequestData(bool bTieToActiveRequest) const
{
	return bTieToActiveRequest ? ActiveRequest.DescriptionData : nullptr;
}

bool UCorvainCharacterAnimInstance::PlayDeltaCorrectedAction(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target, bool TieToActiveRequest,
	float TimeToStartMontageAt)
{
	// The && skips the call without a messaging component, so false can mean that as well as a
	// refusal by the component; the two play methods below work alike.
	return IsValid(MessagingComponent) && MessagingComponent->PlayDeltaCorrectedAction(Action, CorrectionWindowID, Target, TiedRequestData(TieToActiveRequest), TimeToStartMontageAt);
}

bool UCorvainCharacterAnimInstance::PlaySubInstanceAction(UCharacterAnimAction_SubInstance* Action, bool TieToActiveRequest)
{
	return IsValid(MessagingComponent) && MessagingComponent->PlaySubInstanceAction(Action, TiedRequestData(TieToActiveRequest));
}

bool UCorvainCharacterAnimInstance::PlayCompositeAction(UCharacterAnimAction_Composite* Action, bool TieToActiveRequest)
{
	return IsValid(MessagingComponent) && MessagingComponent->PlayCompositeAction(Action, TiedRequestData(TieToActiveRequest));
}

// Only asks for the removal; the flag and the stored request change in HandleRequestEnded.
void UCorvainCharacterAnimInstance::FinishActiveRequest()
{
	if (bHasActiveRequest && IsValid(MessagingComponent))
	{
		MessagingComponent->RemoveActiveAnimationRequest(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestFulfilled);
	}
}

// Also used by HandleRequestStarted for a request that got no action; it differs from
// FinishActiveRequest only in the event type it reports.
void UCorvainCharacterAnimInstance::CancelActiveRequest()
{
	if (bHasActiveRequest && IsValid(MessagingComponent))
	{
		MessagingComponent->RemoveActiveAnimationRequest(ActiveRequest.DescriptionData, EAnimationRequestEventType::RequestCancelled);
	}
}

void UCorvainCharacterAnimInstance::AddControlFlagRequest(uint8 Flags)
{
	if (IsValid(MessagingComponent))
	{
		MessagingComponent->AddControlFlagRequest(Flags);
	}
}

void UCorvainCharacterAnimInstance::RemoveControlFlagRequest()
{
	if (IsValid(MessagingComponent))
	{
		// No flags are passed and none are remembered here, so what is undone is up to the
		// component.
		MessagingComponent->RemoveControlFlagRequest();
	}
}
