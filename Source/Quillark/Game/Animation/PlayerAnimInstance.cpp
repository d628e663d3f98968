/*
 * Prepares the player's animation state on the game thread before each update and decides which
 * sequence notifies may run. Initialization hooks the montage delegates, and RegisterOwner
 * supplies the player that most of the update depends on. PreUpdateAnimation then steps through
 * cooldown, early montage stop, capsule height and foot IK, where the ground probes must be read
 * before the floor correction uses them.
 */
#include "Game/Animation/PlayerAnimInstance.h"

#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "CorvainAnimationUtil.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "Game/Player/PlayerTweakables.h"

void UPlayerAnimInstance::NativeInitializeAnimation()
{
	Super::NativeInitializeAnimation();
	// The unique form keeps a repeated initialization from binding a handler twice.
	OnMontageStarted.AddUniqueDynamic(this, &UPlayerAnimInstance::MontageStarted);
	OnMontageEnded.AddUniqueDynamic(this, &UPlayerAnimInstance::MontageEnded);
	OnMontageBlendingOut.AddUniqueDynamic(this, &UPlayerAnimInstance::MontageBlendingOut);
	OnPlayMontageNotifyBegin.AddUniqueDynamic(this, &UPlayerAnimInstance::OnNotifyBeginReceived);
	OnPlayMontageNotifyEnd.AddUniqueDynamic(this, &UPlayerAnimInstance::OnNotifyEndReceived);
	// The mesh poses after its actor has moved.
	if (USkeletalMeshComponent* Mesh = GetOwningComponent())
	{
		Mesh->AddTickPrerequisiteActor(GetOwningActor());
	}
}

void UPlayerAnimInstance::RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent)
{
	Super::RegisterOwner(InCharacter, InMessagingComponent);
	PlayerCharacter = Cast<APlayerCharacter>(InCharacter);
	if (PlayerCharacter != nullptr)
	{
		BindPlayerEvents(*PlayerCharacter);
	}
}

void UPlayerAnimInstance::PreUpdateAnimation(float DeltaSeconds)
{
	Super::PreUpdateAnimation(DeltaSeconds);
	FlyingModeBehaviour = PlayerConsoleVariables::CVarAnimFlyingModeBehaviour.GetValueOnGameThread();
	if (!IsValid(PlayerCharacter))
	{
		return;
	}
	// The last step may end slightly below zero, so readers should test for a positive value: 0.01
	// less a frame of 0.016 leaves -0.006, which then stays.
	if (CurrentHitReactionHeavyCooldown > 0.f)
	{
		CurrentHitReactionHeavyCooldown -= DeltaSeconds;
	}
	CheckInputForStoppingMontage();
	UpdateFloatingCapsule(DeltaSeconds);
	if (!PlayerTweakables::AnimFootIKUseCppVersion.Get())
	{
		return;
	}
	ProcessSceneQueries();
	float FootLock = 0.f;
	// Both feet share the local variable, so the explicit 0 for a missing curve also keeps the
	// left foot's value from reaching the right.
	LeftFootData.FootLockValue = GetCurveValue(TEXT("FootLock_L"), FootLock) ? FootLock : 0.f;
	RightFootData.FootLockValue = GetCurveValue(TEXT("FootLock_R"), FootLock) ? FootLock : 0.f;
	UpdateFloorCorrection(DeltaSeconds);
}

bool UPlayerAnimInstance::HandleNotify(const FAnimNotifyEvent& AnimNotifyEvent)
{
	// A notify state has no Notify object, and a notify placed on a montage has no sequence as its
	// outer, so both fall through to the base class.
	if (IsValid(PlayerCharacter) && PlayerCharacter->IsInCinematicMode() && PlayerTweakables::AnimInCinematicFireOnlyMontageNotifiers.Get() && AnimNotifyEvent.Notify != nullptr)
	{
		if (const UAnimSequence* Sequence = Cast<UAnimSequence>(AnimNotifyEvent.Notify->GetOuter()))
		{
			// Swallowed (handled) unless a montage plays it now.
			return !IsPlayedByActiveMontage(Sequence);
		}
	}
	return Super::HandleNotify(AnimNotifyEvent);
}

bool UPlayerAnimInstance::IsPlayedByActiveMontage(const UAnimSequenceBase* Sequence) const
{
	// Several montages can be active at once, so one whose sequence at its current position
	// matches is enough.
	for (const TSharedPtr<FAnimMontageInstance>& Instance : GetMontageInstances())
	{
		float SequenceTime = 0.f;
		if (Instance->IsActive() && UCorvainAnimationUtil::GetAnimDataFromMontage(Instance->Montage, Instance->GetPosition(), 0, SequenceTime) == Sequence)
		{
			return true;
		}
	}
	return false;
}
