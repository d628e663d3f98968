#include "Game/Animation/PlayerAnimInstance.h"

#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/PlayerConsoleVariables.h"

void UPlayerAnimInstance::NativeInitializeAnimation()
{
	Super::NativeInitializeAnimation();
	OnMontageStarted.AddUniqueDynamic(this, &UPlayerAnimInstance::MontageStarted);
	OnMontageEnded.AddUniqueDynamic(this, &UPlayerAnimInstance::MontageEnded);
	OnMontageBlendingOut.AddUniqueDynamic(this, &UPlayerAnimInstance::MontageBlendingOut);
	OnPlayMontageNotifyBegin.AddUniqueDynamic(this, &UPlayerAnimInstance::OnNotifyBeginReceived);
	OnPlayMontageNotifyEnd.AddUniqueDynamic(this, &UPlayerAnimInstance::OnNotifyEndReceived);
}

void UPlayerAnimInstance::RegisterOwner(ACorvainCharacter* InCharacter, UAnimationMessagingComponent* InMessagingComponent)
{
	Super::RegisterOwner(InCharacter, InMessagingComponent);
	PlayerCharacter = Cast<APlayerCharacter>(InCharacter);
}

void UPlayerAnimInstance::PreUpdateAnimation(float DeltaSeconds)
{
	Super::PreUpdateAnimation(DeltaSeconds);
	FlyingModeBehaviour = PlayerConsoleVariables::CVarAnimFlyingModeBehaviour.GetValueOnGameThread();
	if (!IsValid(PlayerCharacter))
	{
		return;
	}
	if (CurrentHitReactionHeavyCooldown > 0.f)
	{
		CurrentHitReactionHeavyCooldown -= DeltaSeconds;
	}
	CheckInputForStoppingMontage();
}
