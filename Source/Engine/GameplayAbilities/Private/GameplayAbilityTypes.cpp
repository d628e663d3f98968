#include "GameplayAbilityTypes.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

void FGameplayAbilityActorInfo::InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent)
{
	OwnerActor = InOwnerActor;
	AvatarActor = InAvatarActor;
	AbilitySystemComponent = InAbilitySystemComponent;
	PlayerController = nullptr;
	for (AActor* Actor : {InAvatarActor, InOwnerActor})
	{
		if (APlayerController* AsController = Cast<APlayerController>(Actor))
		{
			PlayerController = AsController;
			return;
		}
		if (APawn* AsPawn = Cast<APawn>(Actor))
		{
			if (APlayerController* Controller = Cast<APlayerController>(AsPawn->GetController()))
			{
				PlayerController = Controller;
				return;
			}
		}
	}
}

void FGameplayAbilityActorInfo::ClearActorInfo()
{
	OwnerActor = nullptr;
	AvatarActor = nullptr;
	PlayerController = nullptr;
}

bool FGameplayAbilityActorInfo::IsLocallyControlled() const
{
	if (const APlayerController* Controller = PlayerController.Get())
	{
		return Controller->IsLocalController();
	}
	for (const AActor* Actor : {AvatarActor.Get(), OwnerActor.Get()})
	{
		if (const APawn* AsPawn = Cast<APawn>(Actor))
		{
			if (AsPawn->GetController() != nullptr)
			{
				return AsPawn->IsLocallyControlled();
			}
		}
	}
	return IsNetAuthority();
}

bool FGameplayAbilityActorInfo::IsNetAuthority() const
{
	const AActor* Owner = OwnerActor.Get();
	return Owner != nullptr && Owner->GetLocalRole() == ROLE_Authority;
}
