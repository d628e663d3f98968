#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMetaData.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "Camera/CameraShakeBase.h"
#include "Engine/DataTable.h"
#include "PresentationTestTypes.generated.h"

UCLASS()
class UTestShotShake : public UCameraShakeBase
{
	GENERATED_BODY()

public:
	UTestShotShake() { Duration = 0.25f; }
};

UCLASS()
class UTestRumbleShake : public UCameraShakeBase
{
	GENERATED_BODY()

public:
	UTestRumbleShake() { bSingleInstance = true; }
};

USTRUCT()
struct FTestKillComboRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Combo")
	int32 KillCount = 0;

	UPROPERTY(EditAnywhere, Category = "Combo")
	float Multiplier = 1.f;

	UPROPERTY(EditAnywhere, Category = "Combo")
	FString Label;

	UPROPERTY(EditAnywhere, Category = "Combo")
	bool bAnnounce = false;

	UPROPERTY(EditAnywhere, Category = "Combo")
	TArray<FString> Tags;
};

USTRUCT()
struct FTestOtherRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Other")
	int32 Value = 0;
};

// Section metadata with a tag to tell the entries apart.
UCLASS()
class UTestSectionMetaData : public UAnimMetaData
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FName Tag;
};

// Records what a notify window was told, as "Begin(duration)", "Tick(position)", "End".
UCLASS()
class UTestWindowNotifyState : public UAnimNotifyState
{
	GENERATED_BODY()

public:
	virtual void NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration) override;
	virtual void NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime) override;
	virtual void NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation) override;

	TArray<FString> Calls;
	TFunction<void(USkeletalMeshComponent*)> OnEnd;
};

// An anim instance that handles (and so swallows) the instant notifies named in Swallowed.
UCLASS()
class UTestSwallowingAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	virtual bool HandleNotify(const FAnimNotifyEvent& AnimNotifyEvent) override
	{
		Asked.Add(AnimNotifyEvent.NotifyName);
		return Swallowed.Contains(AnimNotifyEvent.NotifyName);
	}

	TArray<FName> Swallowed;
	TArray<FName> Asked;
};

// Records the montage broadcasts it hears, as "BlendingOut:Interrupted" or "Ended:Completed".
UCLASS()
class UTestMontageListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleBlendingOut(UAnimMontage* Montage, bool bInterrupted);
	UFUNCTION()
	void HandleEnded(UAnimMontage* Montage, bool bInterrupted);
	// Unbinds itself from the instance's ended event when it hears it.
	UFUNCTION()
	void HandleEndedOnce(UAnimMontage* Montage, bool bInterrupted);
	// "Begin:Name@instance(trigger..end)" and "End:Name@instance", the times from the payload's event.
	UFUNCTION()
	void HandleNotifyBegin(FName NotifyName, const FBranchingPointNotifyPayload& Payload);
	UFUNCTION()
	void HandleNotifyEnd(FName NotifyName, const FBranchingPointNotifyPayload& Payload);
	// The instance's own delegates, recorded as "Instance:BlendingOut" and "Instance:Ended".
	void HandleInstanceBlendingOut(UAnimMontage* Montage, bool bInterrupted) { Heard.Add(TEXT("Instance:BlendingOut")); }
	void HandleInstanceEnded(UAnimMontage* Montage, bool bInterrupted) { Heard.Add(TEXT("Instance:Ended")); }

	void Listen(UAnimInstance* Instance);
	void Ping() { ++Pings; }
	int32 Pings = 0;

	UPROPERTY()
	UAnimInstance* Source = nullptr;

	TArray<FString> Heard;
	TFunction<void()> OnEnded;
};
