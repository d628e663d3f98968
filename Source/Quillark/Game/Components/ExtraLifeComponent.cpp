#include "Game/Components/ExtraLifeComponent.h"

#include "CorvainGameplayStatics.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Kismet/KismetMathLibrary.h"
#include "Game/Components/ExtraLifeObjectComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/UObjectIterator.h"

namespace
{
	bool IsLive(const UObject* Object)
	{
		return IsValid(Object) && !Object->IsPendingKill();
	}

	// A staging object that may take part: a placed one (no class default), in play in World, its
	// owner too.
	bool IsUsableStagingObject(const UExtraLifeObjectComponent& Object, const UWorld* World)
	{
		const AActor* Owner = Object.GetOwner();
		return !Object.IsTemplate() && IsLive(&Object) && Object.GetWorld() == World && IsLive(Owner)
			&& !Owner->IsActorBeingDestroyed() && Object.HasBegunPlay() && Owner->HasActorBegunPlay();
	}
}

bool UExtraLifeComponent::PrepareExtraLifeObject()
{
	UMetaModifierComponent* Modifier = MetaModifierComp;
	if (Modifier == nullptr)
	{
		return false;
	}
	if (!Modifier->bExtraLifeObjectComponentRequired)
	{
		return true;
	}
	UExtraLifeObjectComponent* Object = FindStagingObject(*Modifier);
	if (Object == nullptr)
	{
		return false;
	}
	ExtraLifeObjectComp = Object;
	Object->MetaModifierComp = Modifier;
	Object->ReviveActor = ReviveActor;
	Object->OnPrepareExtraLife.Broadcast(Object);
	return true;
}

UExtraLifeObjectComponent* UExtraLifeComponent::FindStagingObject(const UMetaModifierComponent& Modifier) const
{
	for (TObjectIterator<UExtraLifeObjectComponent> It; It; ++It)
	{
		UExtraLifeObjectComponent* Object = *It;
		if (Object != nullptr && IsUsableStagingObject(*Object, GetWorld()) && Object->Guid == Modifier.ExtraLifeGuid)
		{
			return Object;
		}
	}
	return nullptr;
}

UMetaModifierComponent* UExtraLifeComponent::SelectExtraLifeMetaModifier() const
{
	const ACorvainCharacter* Owner = Cast<ACorvainCharacter>(GetOwner());
	if (!IsActive() || Owner == nullptr)
	{
		return nullptr;
	}
	APlayerCharacter* IgnoredPlayer = Cast<APlayerCharacter>(GetOwner());
	UMetaModifierComponent* Best = nullptr;
	for (UMetaModifierComponent* Modifier : Owner->GetMetaModifiers())
	{
		if (!IsLive(Modifier) || (Modifier->bExtraLifeShared && UCorvainGameplayStatics::AnyPlayersAlive(this, IgnoredPlayer)))
		{
			continue;
		}
		const bool bGrants = Modifier->ExtraLives > 0 || (Modifier->ExtraLifeProbability > 0.f && UKismetMathLibrary::RandomBoolWithWeight(Modifier->ExtraLifeProbability));
		if (bGrants && (Best == nullptr || Modifier->ExtraLifePriority > Best->ExtraLifePriority))
		{
			Best = Modifier;
		}
	}
	return Best;
}

void UExtraLifeComponent::StartExtraLife(UMetaModifierComponent* Modifier, UObject* InReviveActor)
{
	MetaModifierComp = Modifier;
	ReviveActor = InReviveActor;
	ExtraLifeObjectComp = nullptr;
}

bool UExtraLifeComponent::ProcessExtraLife()
{
	UExtraLifeObjectComponent* Object = ExtraLifeObjectComp;
	if (!IsLive(Object))
	{
		return true;
	}
	Object->OnProcessExtraLife.Broadcast(Object);
	return Object->bAutoRevive;
}

// The host spends the life: a counted one goes down by one, a chance-granted one costs nothing.
void UExtraLifeComponent::ConsumeExtraLife()
{
	UMetaModifierComponent* Modifier = MetaModifierComp;
	if (Modifier == nullptr)
	{
		return;
	}
	if (IsLive(ExtraLifeObjectComp))
	{
		ExtraLifeObjectComp->OnConsumeExtraLife.Broadcast(ExtraLifeObjectComp);
	}
	if (GetOwner() != nullptr && GetOwner()->HasAuthority() && Modifier->ExtraLifeProbability <= 0.f)
	{
		Modifier->ExtraLives = FMath::Max(0, Modifier->ExtraLives - 1);
	}
	MetaModifierComp = nullptr;
	ExtraLifeObjectComp = nullptr;
}
