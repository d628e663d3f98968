/*
 * Turns animation callbacks into short strings in the order they arrive, so a test can compare a
 * whole run of events with a list. The notify state writes to Calls and the montage listener to
 * Heard. Where a callback has an optional hook, the string is added first, so whatever the hook
 * sets off is listed after its cause.
 */
#include "PresentationTestTypes.h"

#include "Components/SkeletalMeshComponent.h"

void UTestWindowNotifyState::NotifyBegin(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float TotalDuration)
{
	Calls.Add(FString::Printf(TEXT("Begin(%.2f)"), TotalDuration));
}

void UTestWindowNotifyState::NotifyTick(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation, float FrameDeltaTime)
{
	UAnimInstance* Instance = MeshComp != nullptr ? MeshComp->GetAnimInstance() : nullptr;
	const UAnimMontage* Montage = Cast<UAnimMontage>(Animation);
	// Records the montage position rather than the frame time; -1 means there was no anim instance
	// to ask.
	Calls.Add(FString::Printf(TEXT("Tick(%.2f)"), Instance != nullptr ? Instance->Montage_GetPosition(Montage) : -1.f));
}

void UTestWindowNotifyState::NotifyEnd(USkeletalMeshComponent* MeshComp, UAnimSequenceBase* Animation)
{
	Calls.Add(TEXT("End"));
	if (OnEnd)
	{
		OnEnd(MeshComp);
	}
}

void UTestMontageListener::HandleBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
	Heard.Add(bInterrupted ? TEXT("BlendingOut:Interrupted") : TEXT("BlendingOut:Completed"));
}

void UTestMontageListener::HandleEnded(UAnimMontage* Montage, bool bInterrupted)
{
	Heard.Add(bInterrupted ? TEXT("Ended:Interrupted") : TEXT("Ended:Completed"));
	if (OnEnded)
	{
		OnEnded();
	}
}

void UTestMontageListener::HandleEndedOnce(UAnimMontage* Montage, bool bInterrupted)
{
	Heard.Add(TEXT("EndedOnce"));
	// Needs Source, so Listen must have run first.
	Source->OnMontageEnded.RemoveDynamic(this, &UTestMontageListener::HandleEndedOnce);
}

void UTestMontageListener::HandleNotifyBegin(FName NotifyName, const FBranchingPointNotifyPayload& Payload)
{
	const FAnimNotifyEvent* Event = Payload.NotifyEvent;
	// Without an event both times read -1.00.
	Heard.Add(FString::Printf(TEXT("Begin:%s@%d(%.2f..%.2f)"), *NotifyName.ToString(), Payload.MontageInstanceID, Event ? Event->GetTriggerTime() : -1.f, Event ? Event->GetEndTriggerTime() : -1.f));
}

void UTestMontageListener::HandleNotifyEnd(FName NotifyName, const FBranchingPointNotifyPayload& Payload)
{
	Heard.Add(FString::Printf(TEXT("End:%s@%d%s"), *NotifyName.ToString(), Payload.MontageInstanceID, Payload.bReachedEnd ? TEXT(" at the end") : TEXT("")));
}

void UTestMontageListener::Listen(UAnimInstance* Instance)
{
	// Binds two handlers only; HandleEndedOnce and the notify handlers have to be bound
	// separately.
	Source = Instance;
	Instance->OnMontageBlendingOut.AddDynamic(this, &UTestMontageListener::HandleBlendingOut);
	Instance->OnMontageEnded.AddDynamic(this, &UTestMontageListener::HandleEnded);
}
