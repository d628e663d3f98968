#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/TrackedAnimActionInstances.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "Game/Components/RootMotionTypes.h"
#include "AnimationMessagingComponent.generated.h"

class ACorvainCharacter;
class UAnimMontage;
class UAnimNotifyState_ActionNamedEvent;
class UAnimNotify_ActionNamedEvent;
class UAnimRequestDescriptionData_Base;
class UAnimRequestLogicObject_Base;
class UAnimRequestRuntimeData_Base;
class UCharacterAnimAction_Composite;
class UCharacterAnimAction_Montage;
class UCharacterAnimAction_SubInstance;
class UCorvainCharacterAnimInstance;
struct FAnimMontageInstance;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRequestedControlFlagsUpdatedDelegate, ECharacterControlFlags, Flags);

/*
 * The one door through which gameplay asks a character to animate. On the authority, requests
 * wait in a queue keyed by their description; one at a time starts (the highest priority, then
 * the most recent), travels to every machine by a reliable multicast and is handled by the anim
 * instance there, which answers it with tracked actions (montage, sub-instance, composite). A
 * client handles a start only once the request's replicated runtime data carries its id. The
 * component also combines the control flags the playing animation imposes.
 */
UCLASS(ClassGroup = (Corvain), Config = Engine, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAnimationMessagingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAnimationMessagingComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual bool ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// Takes the character and its anim instance; the authority (with an anim instance) decides.
	virtual void RegisterOwner(ACorvainCharacter* OwnerCharacter);

	// --- Requests ---------------------------------------------------------------------------

	// Fetches the runtime data of the descriptor's class and adds the request built from it.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool AddAnimationRequestFromDescriptor(UObject* Source, const FAnimationRequestDescriptor& Request, bool bOverrideExistingRequests);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool RemoveAnimationRequest(UAnimRequestDescriptionData_Base* RequestData, UObject* Source, bool bIncludeActiveRequest);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void RemoveActiveAnimationRequest(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void RemoveAllAnimationRequests();
	// The one object of exactly that class, made on first use.
	UFUNCTION(BlueprintPure, Category = "Animation")
	UAnimRequestRuntimeData_Base* GetRuntimeDataOfClass(TSubclassOf<UAnimRequestRuntimeData_Base> Class);

	ACorvainCharacter* GetOwner() const { return Owner; }
	UFUNCTION(BlueprintPure, Category = "Animation")
	UCorvainCharacterAnimInstance* GetAnimInstance() const { return AnimInstance; }
	bool HasActiveRequest() const { return bHasActiveRequest; }
	const FAnimationRequest& GetActiveRequest() const { return ActiveRequest; }
	bool IsOwnerControlAllowed() const { return bAllowOwnerControl; }
	// A fresh request id: a wrapping counter in 0..32767.
	int32 MakeRequestID();

	// --- Control flags and events -----------------------------------------------------------

	UFUNCTION(BlueprintPure, Category = "Animation")
	ECharacterControlFlags GetControlFlags() const;
	// Replaces (not combines) the flags asked for the active request.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void AddControlFlagRequest(uint8 Flags);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void RemoveControlFlagRequest();
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void SendCharacterAnimationEvent(ECharacterAnimationEvent Event);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void UpdateAnimationSettings();
	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Animation")
	void MulticastMontageJumpToSection(UAnimMontage* Montage, FName SectionName);
	void MulticastMontageJumpToSection_Implementation(UAnimMontage* Montage, FName SectionName);

	UPROPERTY(BlueprintAssignable, Category = "Animation")
	FRequestedControlFlagsUpdatedDelegate OnControlFlagsUpdated;

	// --- Tracked actions --------------------------------------------------------------------

	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool PlayDeltaCorrectedAction(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target, UAnimRequestDescriptionData_Base* TieToRequest,
		float TimeToStartMontageAt);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool StartDeltaCorrectionForTrackedAction(UAnimMontage* ActionMontage, uint8 WindowID, FRootMotionTarget Target);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool StopDeltaCorrectedAction(UAnimMontage* Montage);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void SetCurrentActionSegmentForTrackedAction(UAnimMontage* Montage, int32 SegmentIndex, bool bSnapToSegmentStartTime);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void SetControlFlagOverrideForMontageAction(UAnimMontage* Montage, ECharacterControlFlags Flags, bool bUseOverride);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void OverrideTargetTrackingRequestedForFrame();
	UFUNCTION(BlueprintPure, Category = "Animation")
	bool IsMontageActionPlaying(UCharacterAnimAction_Montage* MontageAction) const;
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool TryGetMontageActionInstanceTiedToRequest(UAnimRequestDescriptionData_Base* RequestData, FTrackedAnimActionInstance_Montage& OutActionInstance) const;
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool HasActionTiedToRequest(UAnimRequestDescriptionData_Base* RequestData) const;

	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool PlaySubInstanceAction(UCharacterAnimAction_SubInstance* Action, UAnimRequestDescriptionData_Base* TieToRequest);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool StopSubInstanceAction(UCharacterAnimAction_SubInstance* Action);

	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool PlayCompositeAction(UCharacterAnimAction_Composite* Action, UAnimRequestDescriptionData_Base* TieToRequest);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool AdvanceCompositeAction(UCharacterAnimAction_Composite* Action);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool StopCompositeAction(UCharacterAnimAction_Composite* Action);
	// The next advance continues at Index + 1.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void SetCompositeActionSequenceIndex(int32 Index);

	// Called by the anim instance from the montages' notifies and endings.
	void HandleTargetTrackingRequestedForFrame(UAnimMontage* Montage);
	void HandleMontageInstanceEnded(FAnimMontageInstance& MontageInstance);
	void HandleAnimationActionSegmentReached(UAnimMontage* Montage, EAnimationActionSegmentType SegmentType);
	void HandleAnimationActionNamedEvent(UAnimMontage* Montage, UAnimNotify_ActionNamedEvent* Event);
	void HandleAnimationStateActionNamedEvent(UAnimMontage* Montage, UAnimNotifyState_ActionNamedEvent* Event, float TotalDuration);
	void HandleAnimationHitboxEvent(UAnimMontage* Montage, EHitboxEventType EventType, int32 EventID);

	// The coming hitbox attacks of the playing montage actions, timed in seconds from now.
	TArray<FAnimHitboxAttackRequest> GetImpendingHitboxAttacks() const;
	FTrackedAnimActionInstance_Montage* GetMontageActionInstanceTiedToRequest(const UAnimRequestDescriptionData_Base* RequestData);
	const FTrackedAnimActionInstance_Montage* GetMontageActionInstanceTiedToRequest(const UAnimRequestDescriptionData_Base* RequestData) const;
	UCharacterAnimAction_Montage* GetMontageActionTiedToRequest(const UAnimRequestDescriptionData_Base* RequestData) const;
	FTrackedAnimActionInstance_SubInstance& GetTrackedSubInstanceAction() { return TrackedSubInstanceAction; }
	const TMap<UAnimMontage*, FTrackedAnimActionInstance_Montage>& GetTrackedMontageActions() const { return TrackedActionMontageInstances; }
	const FTrackedAnimActionInstance_Composite& GetTrackedCompositeAction() const { return TrackedCompositeAction; }

	void TickTrackedActionInstances(float DeltaTime);
	void NotifyAnimationRequestActionSegmentReached(const FTrackedAnimActionInstance_Base& ActionInstance);

	// Pending tracked requests, keyed by their description; the authority's only.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	TMap<UAnimRequestDescriptionData_Base*, FAnimationRequest> AnimationRequests;

	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bHasActiveRequest = false;

	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	FAnimationRequest ActiveRequest;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	ECharacterControlFlags ControlFlagRequest = ECharacterControlFlags::AllowAll;

protected:
	void ServerUpdate(float DeltaTime);
	void ClientUpdate(float DeltaTime);
	bool AddAnimationRequest(const FAnimationRequest& Request, bool bOverrideExistingRequests);

	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void PickAnimationRequestToStart();
	virtual void PickAnimationRequestToStart_Implementation() { StartHighestPriorityAnimationRequest(); }
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool StartHighestPriorityAnimationRequest();
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool StartAnimationRequestOfType(UAnimRequestDescriptionData_Base* RequestData);
	void DeclinePendingRequests();
	void RemoveActiveAnimationRequest_Impl(EAnimationRequestEventType RemovalEventType);
	void HandleControlFlagsUpdated();
	// Without effect: montage ends arrive through the anim instance.
	void HandleAnimationMontageEnded(UAnimMontage* Montage, bool bInterrupted) {}
	// One line per pending request, for the visual logger.
	FString DescribeSelfToVisualLogger() const;

	UFUNCTION(BlueprintCallable, Category = "Animation")
	UAnimRequestDescriptionData_Base* GetActiveAnimationRequestData() const;
	UFUNCTION(BlueprintCallable, Category = "Animation")
	UAnimRequestLogicObject_Base* GetActiveAnimationLogicObject() const;

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartAnimationRequest(const FAnimationRequest& NewRequest);
	void MulticastStartAnimationRequest_Implementation(const FAnimationRequest& NewRequest);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastRemoveActiveAnimationRequest(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType);
	void MulticastRemoveActiveAnimationRequest_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSendCharacterAnimationEvent(ECharacterAnimationEvent Event);
	void MulticastSendCharacterAnimationEvent_Implementation(ECharacterAnimationEvent Event);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastPlayDeltaCorrectedAction(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target, UAnimRequestDescriptionData_Base* TieToRequestData,
		float TimeToStartMontageAt);
	void MulticastPlayDeltaCorrectedAction_Implementation(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target, UAnimRequestDescriptionData_Base* TieToRequestData,
		float TimeToStartMontageAt);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartDeltaCorrectionForTrackedAction(UCharacterAnimAction_Montage* Action, uint8 WindowID, FRootMotionTarget Target);
	void MulticastStartDeltaCorrectionForTrackedAction_Implementation(UCharacterAnimAction_Montage* Action, uint8 WindowID, FRootMotionTarget Target);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastStopDeltaCorrectedAction(UAnimMontage* Montage, bool bMontageEnded);
	void MulticastStopDeltaCorrectedAction_Implementation(UAnimMontage* Montage, bool bMontageEnded);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastPlaySubInstanceAction(UCharacterAnimAction_SubInstance* Action, UAnimRequestDescriptionData_Base* TieToRequestData);
	void MulticastPlaySubInstanceAction_Implementation(UCharacterAnimAction_SubInstance* Action, UAnimRequestDescriptionData_Base* TieToRequestData);
	UFUNCTION(NetMulticast, Reliable)
	void MulticastStopSubInstanceAction(UCharacterAnimAction_SubInstance* Action);
	void MulticastStopSubInstanceAction_Implementation(UCharacterAnimAction_SubInstance* Action);

	void StopDeltaCorrectedAction_Impl(UAnimMontage* Montage);
	void StopSubInstanceAction_Impl(UCharacterAnimAction_SubInstance* Action);
	void StopCompositeAction_Impl(UCharacterAnimAction_Composite* Action);

	UFUNCTION()
	void HandleDeltaCorrectionEvent(UCharacterAnimAction_Montage* Montage, EDeltaCorrectionEvent Event);
	UFUNCTION()
	void HandleDeltaCorrectionProgress(UCharacterAnimAction_Montage* Montage, float TotalDuration, float RemainingProgress);

	UPROPERTY(Transient)
	ACorvainCharacter* Owner = nullptr;

	UPROPERTY(Transient)
	UCorvainCharacterAnimInstance* AnimInstance = nullptr;

	// The active request is set but not yet handled here (anim instance told, logic object made).
	UPROPERTY(Transient)
	bool bShouldHandleNewRequest = false;

	// This machine has authority over the owner; fixed at RegisterOwner.
	UPROPERTY(Transient)
	bool bAllowOwnerControl = false;

	// Target tracking is ignored for the rest of this frame.
	UPROPERTY(Transient)
	bool bOverrideTargetTracking = false;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	TMap<UAnimMontage*, FTrackedAnimActionInstance_Montage> TrackedActionMontageInstances;

	UPROPERTY(Transient)
	FTrackedAnimActionInstance_SubInstance TrackedSubInstanceAction;

	UPROPERTY(Transient)
	FTrackedAnimActionInstance_Composite TrackedCompositeAction;

	// One runtime data object per class, replicated as subobjects.
	UPROPERTY(Replicated, Transient)
	TArray<UAnimRequestRuntimeData_Base*> CachedRuntimeData;

private:
	bool IsActiveRequestData(const UAnimRequestDescriptionData_Base* RequestData) const;
	void SendSourceEvent(const FAnimationRequest& Request, UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) const;
	void CallNamedEvent(const FString& FunctionName, UObject* Notify, float TotalDuration, int32 ExtraParams);
	bool IsTiedToActiveRequest(const FTrackedAnimActionInstance_Base& Record) const;
	void TickTargetTracking(FTrackedAnimActionInstance_Montage& Record);
	// Runs a step of the montage's record; true when the step says its segment changed.
	bool StepMontageRecord(UAnimMontage* Montage, FTrackedAnimActionInstance_Montage& OutRecord, TFunctionRef<bool(FTrackedAnimActionInstance_Montage&)> Step);

	int32 LastRequestID = -1;
	int32 LastSubInstanceID = 0;
	TArray<UAnimMontage*> TrackedMontageScratch;
	// On a client, the montage whose record its own end removed and the request it was tied to:
	// the host's stop for that montage, arriving later, still ends the request.
	TWeakObjectPtr<UAnimMontage> EndedOnClientMontage;
	TWeakObjectPtr<UAnimRequestDescriptionData_Base> EndedOnClientTie;
};
