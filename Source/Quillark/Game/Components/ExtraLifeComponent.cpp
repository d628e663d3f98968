#include "Game/Components/ExtraLifeComponent.h"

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
