#pragma once

#include "CoreMinimal.h"
#include "Game/Animation/AnimRequestLogicObject_Base.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Animation/TrackedAnimActionInstances.h"
#include "Game/Characters/CorvainCharacter.h"
#include "AnimationTestTypes.generated.h"

class UAnimMontage;
class UAnimSequence;
class UCharacterAnimAction_Montage;

// A requester that writes down what it hears.
UCLASS()
class UAnimTestSource : public UObject, public IAnimationRequestSource
{
	GENERATED_BODY()

public:
	struct FHeard
	{
		UAnimRequestDescriptionData_Base* Request = nullptr;
		EAnimationRequestEventType Event = EAnimationRequestEventType::RequestBegan;
	};

	virtual void HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType) override;
	virtual void OnRequestActionSegmentReached_Implementation(UAnimRequestDescriptionData_Base* RequestData, const FTrackedAnimActionInstance_Base& ActionInstance,
		EAnimationActionSegmentType SegmentType) override;
	virtual bool HandleDeltaCorrectionTargetTracking_Implementation(UAnimRequestDescriptionData_Base* RequestData, FRootMotionTarget& outNewTarget) override;

	// Named events by their functions' shapes: none, the (notify, request) pair, the pair with a
	// duration, and one parameter only (which is never to be called).
	UFUNCTION()
	void ANE_Bare() { Calls.Add(TEXT("ANE_Bare")); }
	UFUNCTION()
	void ANE_Pair(UObject* Notify, UObject* Request) { Calls.Add(FString::Printf(TEXT("ANE_Pair %s"), Request != nullptr ? *Request->GetName() : TEXT("None"))); }
	UFUNCTION()
	void ANE_One(UObject* Notify) { Calls.Add(TEXT("ANE_One")); }
	UFUNCTION()
	void ANSE_Window(UObject* Notify, UObject* Request, float TotalDuration) { Calls.Add(FString::Printf(TEXT("ANSE_Window %.2f"), TotalDuration)); }

	TArray<FHeard> Heard;
	TArray<EAnimationActionSegmentType> Segments;
	TArray<FString> Calls;
	bool bAnswerTracking = false;
	FRootMotionTarget TrackingTarget;
	int32 TrackingAsked = 0;
};

// What the test anim instance does when a request starts.
enum class EAnimTestAnswer : uint8
{
	Nothing,
	PlayMontageAction,
	PlaySubInstanceAction,
	PlayCompositeAction,
};

// A character animation that accepts what the test says and answers a started request with the
// test's action, tied to it.
UCLASS(Transient)
class UAnimTestAnimInstance : public UCorvainCharacterAnimInstance
{
	GENERATED_BODY()

public:
	virtual bool CanAcceptAnimationRequest_Implementation(const FAnimationRequest& Request) override { return bAccept; }
	virtual void OnActiveRequestStarted_Implementation(UAnimRequestDescriptionData_Base* RequestData) override;

	using UCorvainCharacterAnimInstance::PlayDeltaCorrectedAction;
	using UCorvainCharacterAnimInstance::AddControlFlagRequest;
	using UCorvainCharacterAnimInstance::CancelActiveRequest;
	void SetCancelIfNoActionPlayed(bool bCancel) { bCancelActiveRequestIfNoActionPlayed = bCancel; }
	FCorvainAnimInstanceProxy& Proxy() { return GetProxyOnGameThread<FCorvainAnimInstanceProxy>(); }

	bool bAccept = true;
	EAnimTestAnswer Answer = EAnimTestAnswer::Nothing;
	UPROPERTY()
	UObject* AnswerAction = nullptr;
	int32 StartsSeen = 0;
};

// A character whose mesh runs the test anim instance.
UCLASS()
class AAnimTestCharacter : public ACorvainCharacter
{
	GENERATED_BODY()

public:
	AAnimTestCharacter();
};

// The same character with the native character anim instance, which no content overrides.
UCLASS()
class AAnimTestNativeCharacter : public AAnimTestCharacter
{
	GENERATED_BODY()

public:
	AAnimTestNativeCharacter();
};

// The same character without an anim instance.
UCLASS()
class AAnimTestBareCharacter : public AAnimTestCharacter
{
	GENERATED_BODY()

public:
	AAnimTestBareCharacter();
};

namespace AnimTest
{
	// A 2 s montage cut by segment markers at 0 (start-up) and 1 s (active), with a hitbox
	// activation at 0.5 s under id 3, and its montage action, cache built.
	UCharacterAnimAction_Montage* MakeTwoSegmentAction(UObject* Outer, float Length = 2.f);
	// Adds an instant notify to a montage.
	void AddNotify(UAnimMontage* Montage, UAnimNotify* Notify, float Time);
	// Plays the whole sequence once from the start of the montage's first track.
	void SetSequence(UAnimMontage* Montage, UAnimSequence* Sequence);
}

// A logic object whose events the tests count through script overrides.
UCLASS()
class UAnimTestLogicObject : public UAnimRequestLogicObject_Base
{
	GENERATED_BODY()
};

// A locomotion requirement that is alike another of its class when both carry the same value.
UCLASS()
class ULocomotionTestSpecialInfo : public ULocomotionSpecialCharacterInfo_Base
{
	GENERATED_BODY()

public:
	virtual float GetSimilarityScore_Implementation(ULocomotionSpecialCharacterInfo_Base* OtherInfo) const override
	{
		const ULocomotionTestSpecialInfo* Other = Cast<ULocomotionTestSpecialInfo>(OtherInfo);
		return Other != nullptr && Other->Value == Value ? 1.f : 0.f;
	}

	int32 Value = 0;
};

// Writes down the delta-correction events a root-motion component broadcasts.
UCLASS()
class UDeltaCorrectionListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnEvent(UCharacterAnimAction_Montage* Montage, EDeltaCorrectionEvent Event) { Events.Add(Event); }
	UFUNCTION()
	void OnProgress(UCharacterAnimAction_Montage* Montage, float TotalDuration, float TimeRemaining) { Progress.Add(TimeRemaining); }

	TArray<EDeltaCorrectionEvent> Events;
	TArray<float> Progress;
};
