#include "ActorControllerComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

namespace
{
	// Adds or withdraws Tag's vote; whether the outcome (any vote held) changed.
	bool ChangeVote(TArray<FName>& Votes, FName Tag, bool bVote)
	{
		const bool bWasHeld = Votes.Num() > 0;
		if (bVote)
		{
			Votes.AddUnique(Tag);
		}
		else
		{
			Votes.Remove(Tag);
		}
		return (Votes.Num() > 0) != bWasHeld;
	}
}

void UActorControllerComponent::ModifyVisibilityByTag(FName Tag, bool bVisible)
{
	if (ChangeVote(HiddenByTags, Tag, !bVisible))
	{
		ApplyVisibility();
		OnStateChanged.Broadcast(this);
	}
}

void UActorControllerComponent::ModifyHiddenInGameByTag(FName Tag, bool bHidden)
{
	if (ChangeVote(HiddenInGameByTags, Tag, bHidden))
	{
		ApplyHiddenInGame();
		OnStateChanged.Broadcast(this);
	}
}

void UActorControllerComponent::ModifyCollisionEnabledByTag(FName Tag, bool bEnabled)
{
	if (ChangeVote(CollisionDisabledByTags, Tag, !bEnabled))
	{
		ApplyCollision();
		OnStateChanged.Broadcast(this);
	}
}

void UActorControllerComponent::SetComponentsChanging(bool bChanging, bool bRefresh)
{
	// Components made during the change know nothing of the votes: the owner's state is set again
	// over all of them.
	if (!bChanging && bRefresh)
	{
		ApplyVisibility();
		ApplyCollision();
		// Only a held vote is set again: others hide actors in game too (the pool does).
		if (IsHiddenInGameByTags())
		{
			ApplyHiddenInGame();
		}
	}
}

void UActorControllerComponent::ApplyHiddenInGame() const
{
	if (AActor* Owner = GetOwner())
	{
		Owner->SetActorHiddenInGame(IsHiddenInGameByTags());
	}
}

void UActorControllerComponent::ApplyVisibility() const
{
	if (USceneComponent* Root = GetOwner() != nullptr ? GetOwner()->GetRootComponent() : nullptr)
	{
		Root->SetVisibility(IsVisible(), true);
	}
}

void UActorControllerComponent::ApplyCollision() const
{
	if (AActor* Owner = GetOwner())
	{
		Owner->SetActorEnableCollision(IsCollisionEnabled());
	}
}
