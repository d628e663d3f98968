#include "GameplayAbilityTypes.h"

#include "AbilitySystemComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Enum.h"
#include "UObject/UObjectGlobals.h"

void FGameplayAbilityActorInfo::InitFromActor(AActor* InOwnerActor, AActor* InAvatarActor, UAbilitySystemComponent* InAbilitySystemComponent)
{
	OwnerActor = InOwnerActor;
	AvatarActor = InAvatarActor;
	AbilitySystemComponent = InAbilitySystemComponent;
	PlayerController = nullptr;
	// The controller may sit further up: an actor owned by a player controller (or its pawn) is that player's.
	for (AActor* Start : {InAvatarActor, InOwnerActor})
	{
		for (AActor* Actor = Start; Actor != nullptr; Actor = Actor->GetOwner())
		{
			if (APlayerController* AsController = Cast<APlayerController>(Actor))
			{
				PlayerController = AsController;
				return;
			}
			if (APawn* AsPawn = Cast<APawn>(Actor))
			{
				PlayerController = Cast<APlayerController>(AsPawn->GetController());
				if (PlayerController.Get() != nullptr)
				{
					return;
				}
				break;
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

UEnum* FGameplayAbilityInputBinds::GetBindEnum() const
{
	return EnumName.IsEmpty() ? nullptr : FindFirstObject<UEnum>(*EnumName);
}
