#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimInstanceProxy.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Animation/CharacterAnimActionTypes.h"
#include "Game/Animation/LocomotionAnimTypes.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Components/RootMotionTypes.h"
#include "CorvainCharacterAnimInstance.generated.h"

class ACorvainCharacter;
class UAnimNotifyState_ActionNamedEvent;
class UAnimNotify_ActionNamedEvent;
class UAnimRequestDescriptionData_Base;
class UAnimSequenceBase;
class UAnimationMessagingComponent;
class UCharacterAnimAction_Composite;
class UCharacterAnimAction_Montage;
class UCharacterAnimAction_SubInstance;
class USkeletalMeshComponent;
struct FTrackedAnimActionInstance_Base;

// A pose a graph saved by name, in local or component space: one transform per bone of the
// mesh's reference skeleton, with the bones' names in bone order.
USTRUCT()
struct QUILLARK_API FCorvainSavedPose
{
	GENERATED_BODY()

	TArray<FTransform> Transforms;
	TArray<FName> BoneNames;
	bool bComponentSpace = false;
};

// The character anim instance's proxy: it keeps the poses the graph saves by name, and the copy
// of the owner's hit-reaction events that the graph reads (made on the game thread before each
// update, so that a worker's update never reads the health component while it changes).
USTRUCT()
struct QUILLARK_API FCorvainAnimInstanceProxy : public FAnimInstanceProxy
{
	GENERATED_BODY()

	FCorvainAnimInstanceProxy() = default;
	explicit FCorvainAnimInstanceProxy(UAnimInstance* InAnimInstance) : FAnimInstanceProxy(InAnimInstance) {}
	virtual ~FCorvainAnimInstanceProxy() override = default;

	// The proxy of a character anim instance, else null.
	static FCorvainAnimInstanceProxy* FromProxy(FAnimInstanceProxy* Proxy);

	TMap<FName, FCorvainSavedPose> SavedPoses;
	TArray<FHitReactionEvent> HitReactionEvents;
	bool bHasHealthComponent = false;
};

/*
 * The native base of every character's animation: the animation side of the request protocol.
 * The messaging component asks it whether a request may be queued (natively never: a character
 * accepts requests only through its animation's override) and tells it when one starts and ends;
 * the animation answers a started request by playing actions through this class. It relays the
 * montages' action notifies and endings to the messaging component and copies the owner's
 * locomotion for the graph before each update.
 */
UCLASS(Blueprintable, Transient)
class QUILLARK_API UCorvainCharacterAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	// The character anim instance a notify of a montage should reach, with the montage; null for
	// another kind of anim instance or an animation that is no montage.
	static UCorvainCharacterAnimInstance* FromNotify(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, UAnimMontage*& OutMontage);

	virtual void NativeInitializeAnimation() override;
	virtual void PreUpdateAnimation(float DeltaSeconds) override;
	virtual void OnMontageInstanceStopped(FAnimMontageInstance& StoppedMontageInstance) override;
	virtual FAnimInstanceProxy* CreateAnimInstanceProxy() override;

	// Announces the owner to the animation; the character calls it from its begin-play.
	virtual void RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent);
	// Chooses how much of the animation runs while the mesh is unseen; the owner asks each frame.
	// A plain character always animates fully.
	virtual void EvaluateOptimization() {}

	UFUNCTION(BlueprintNativeEvent, BlueprintCallable, Category = "Animation")
	void GetDeltaCorrectionForCompositeAction(UCharacterAnimAction_Composite* Action, int32 ActionIndex, uint8& OutCorrectionWindowID, FRootMotionTarget& OutCorrectionTarget);
	virtual void GetDeltaCorrectionForCompositeAction_Implementation(UCharacterAnimAction_Composite* Action, int32 ActionIndex, uint8& OutCorrectionWindowID,
		FRootMotionTarget& OutCorrectionTarget);

	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	bool CanAcceptAnimationRequest(const FAnimationRequest& Request);
	virtual bool CanAcceptAnimationRequest_Implementation(const FAnimationRequest& Request) { return false; }

	// From the messaging component.
	void HandleRequestStarted(const FAnimationRequest& Request);
	void HandleRequestEnded(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType);
	void HandleUntrackedRequestStarted(const FAnimationRequest& Request);

	// From the montages' notifies: forwarded to the messaging component.
	void HandleAnimationActionNamedEvent(UAnimMontage* Montage, UAnimNotify_ActionNamedEvent* Event);
	void HandleAnimationActionSegmentStart(UAnimMontage* Montage, EAnimationActionSegmentType SegmentType);
	void HandleAnimationHitboxEvent(UAnimMontage* Montage, EHitboxEventType EventType, int32 EventID);
	void HandleAnimationStateActionNamedEvent(UAnimMontage* Montage, UAnimNotifyState_ActionNamedEvent* Event, float TotalDuration);
	void HandleTargetTrackingRequestedForFrame(UAnimMontage* Montage);

	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void OnRequestActionSegmentReached(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance, EAnimationActionSegmentType SegmentType);
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void HandleCharacterAnimationEvent(ECharacterAnimationEvent Event);
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void UpdateAnimationSettings();

	ACorvainCharacter* GetOwner() const { return OwnerCharacter; }
	ACorvainCharacter* GetOwnerCharacter() const { return OwnerCharacter; }
	UAnimationMessagingComponent* GetMessagingComponent() const { return MessagingComponent; }
	bool HasActiveRequest() const { return bHasActiveRequest; }
	const FAnimationRequest& GetActiveRequest() const { return ActiveRequest; }
	const FCorvainCharacterLocomotionData& GetOwnerLocomotionData() const { return OwnerLocomotionData; }
	const FLocomotionAnim& GetOwnerLocomotionAnim() const { return OwnerLocomotionAnim; }

	UFUNCTION(BlueprintPure, Category = "Animation")
	bool GetBoneFromPose(FName CachedPose, FName BoneName, FTransform& BoneTransform);
	UFUNCTION(BlueprintPure, Category = "Animation")
	void GetCurveValueIfExists(FName CurveName, bool& bValid, float& OutValue) const;
	// -1 without the montage or an active instance of it.
	UFUNCTION(BlueprintPure, Category = "Animation")
	int32 Montage_GetActiveInstanceID(const UAnimMontage* Montage) const;
	// The active instance's blend weight (of the current active montage when none is given);
	// with bIncludeNonActive and no active one, that of the montage's newest instance.
	UFUNCTION(BlueprintPure, Category = "Animation")
	float Montage_GetWeight(const UAnimMontage* Montage, bool bIncludeNonActive) const;

protected:
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool PlayDeltaCorrectedAction(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target, bool TieToActiveRequest, float TimeToStartMontageAt);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool PlaySubInstanceAction(UCharacterAnimAction_SubInstance* Action, bool TieToActiveRequest);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	bool PlayCompositeAction(UCharacterAnimAction_Composite* Action, bool TieToActiveRequest);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void FinishActiveRequest();
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void CancelActiveRequest();
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void AddControlFlagRequest(uint8 Flags);
	UFUNCTION(BlueprintCallable, Category = "Animation")
	void RemoveControlFlagRequest();

	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void OnOwnerRegistered(ACorvainCharacter* Owner);
	// The animation starts its actions for the request here, normally tied to it.
	UFUNCTION(BlueprintNativeEvent, Category = "Animation")
	void OnActiveRequestStarted(UAnimRequestDescriptionData_Base* RequestData);
	virtual void OnActiveRequestStarted_Implementation(UAnimRequestDescriptionData_Base* RequestData) {}
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void OnActiveRequestRemoved(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType RemovalEventType);
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void OnUntrackedRequestStarted(const FAnimationRequest& Request);

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	ACorvainCharacter* OwnerCharacter = nullptr;

	UPROPERTY(BlueprintReadOnly, Instanced, Category = "Animation")
	UAnimationMessagingComponent* MessagingComponent = nullptr;

	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bHasActiveRequest = false;

	UPROPERTY(Transient, VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	FAnimationRequest ActiveRequest;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	FCorvainCharacterLocomotionData OwnerLocomotionData;

	// The owner's root-motion locomotion as its movement picked it, copied each frame like the data above.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Animation")
	FLocomotionAnim OwnerLocomotionAnim;

	// Cancel a started request for which the animation started no action.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	bool bCancelActiveRequestIfNoActionPlayed = true;

private:
	UAnimRequestDescriptionData_Base* TiedRequestData(bool bTieToActiveRequest) const;
	void CopyHitReactionEvents();

	bool bCharacterAnimInitialized = false;
};
