/*
 * Combines requests from several systems into one visibility, in-game hiding and collision state
 * for the owner. Each kind has its own list of tags, and a list with any tag in it means hidden or
 * disabled. The Modify methods edit a list, and only when the result flips do they apply it and
 * broadcast. Owner-no-see works per tag instead, because each tag reaches different components.
 */
#include "ActorControllerComponent.h"

#include "Components/PrimitiveComponent.h"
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
		// With votes A and B, adding A returns true and adding B false; withdrawing A returns
		// false and withdrawing B true.
		return (Votes.Num() > 0) != bWasHeld;
	}
}

void UActorControllerComponent::ModifyVisibilityByTag(FName Tag, bool bVisible)
{
	// The flag is inverted because the list holds votes to hide, not to show.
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

void UActorControllerComponent::ModifyOwnerNoSeeByTag(FName Tag, bool bOwnerNoSee)
{
	const bool bWasHeld = OwnerNoSeeByTags.Contains(Tag);
	// A repeated vote or a withdrawal of one not held ends here, without a broadcast.
	if (bWasHeld == bOwnerNoSee)
	{
		return;
	}
	if (bOwnerNoSee)
	{
		OwnerNoSeeByTags.Add(Tag);
	}
	else
	{
		OwnerNoSeeByTags.Remove(Tag);
	}
	// Runs after the list is edited, since ApplyOwnerNoSee reads the list to decide.
	ApplyOwnerNoSee(Tag);
	OnStateChanged.Broadcast(this);
}

void UActorControllerComponent::SetComponentsChanging(bool bChanging, bool bRefresh)
{
	// Components made during the change know nothing of the votes: the owner's state is set again
	// over all of them.
	if (!bChanging && bRefresh)
	{
		// These two are written even with no vote held, and the refresh does not broadcast.
		ApplyVisibility();
		ApplyCollision();
		for (const FName Tag : OwnerNoSeeByTags)
		{
			ApplyOwnerNoSee(Tag);
		}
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

void UActorControllerComponent::ApplyOwnerNoSee(FName Tag) const
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	for (UActorComponent* Component : Owner->GetComponents())
	{
		UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (Primitive != nullptr && Primitive->ComponentTags.Contains(Tag))
		{
			// All the component's tags are checked, not just Tag: withdrawing one vote must leave
			// it hidden while another of its tags still holds one.
			const bool bVoted = Primitive->ComponentTags.ContainsByPredicate([this](FName ComponentTag) { return OwnerNoSeeByTags.Contains(ComponentTag); });
			Primitive->SetOwnerNoSee(bVoted);
		}
	}
}
