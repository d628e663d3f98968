/*
 * Answers whether a difficulty rule applies: whether its condition is reached, the game tags
 * permit it and an actor qualifies. The checks only read the rule and what they are passed and
 * keep no state, so they can be called in any order. Progress comes from the difficulty manager's
 * counters and its player's components.
 */
#include "Game/Enemies/DataAsset_Difficulty.h"

#include "Game/Components/AdrenalineComponent.h"
#include "Game/Components/DifficultyManagerComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "UObject/SoftObjectPath.h"

namespace
{
const APlayerCharacter* LivingPlayerOf(const UDifficultyManagerComponent& Manager)
{
	const APlayerCharacter* Player = Manager.PlrCharacter;
	return IsValid(Player) && !Player->IsActorBeingDestroyed() ? Player : nullptr;
}
}

// None holds even without a manager. An unmeasurable value of -1 fails any ConditionValue of zero
// or above.
bool FDifficultyEffectCondition::IsMet(const UDifficultyManagerComponent* Manager) const
{
	return ConditionType == EDifficultyEffectConditionType::None || MeasuredValue(Manager) >= ConditionValue;
}

int32 FDifficultyEffectCondition::MeasuredValue(const UDifficultyManagerComponent* Manager) const
{
	if (Manager == nullptr)
	{
		return -1;
	}
	const APlayerCharacter* Player = LivingPlayerOf(*Manager);
	switch (ConditionType)
	{
	case EDifficultyEffectConditionType::EnemyKills:
		return Manager->EnemyKillCounter;
	case EDifficultyEffectConditionType::RoomActivations:
		return Manager->RoomActivationCounter;
	case EDifficultyEffectConditionType::Scripted:
		return Manager->ScriptedCounter;
	case EDifficultyEffectConditionType::Step:
		return Manager->Step;
	case EDifficultyEffectConditionType::AdrenalineLevel:
		return Player != nullptr ? Player->AdrenalineComponent->GetAdrenalineLevel() : -1;
	case EDifficultyEffectConditionType::ProficiencyLevel:
		return Player != nullptr ? Player->ProficiencyComponent->Level : -1;
	case EDifficultyEffectConditionType::Time:
		return Manager->ActiveTime;
	default:
		return -1;
	}
}

// The parameter hides the member of the same name: the tags tested are the caller's, not this
// element's own.
bool FDifficultyElement::IsAllowedByGameTags(const TSet<FName>& GameTags) const
{
	for (const FName& Required : RequiredGameTags)
	{
		if (!GameTags.Contains(Required))
		{
			return false;
		}
	}
	for (const FName& Ignored : IgnoredGameTags)
	{
		if (GameTags.Contains(Ignored))
		{
			return false;
		}
	}
	return true;
}

bool FDifficultyEffect::IsActorAllowed(const AActor* Actor) const
{
	if (Actor == nullptr)
	{
		return false;
	}
	if (!AllowedActorClasses.IsEmpty())
	{
		// Comparing paths leaves the listed classes unloaded, and matches the exact class only.
		const FSoftObjectPath Own(Actor->GetClass());
		bool bListed = false;
		for (const TSoftClassPtr<AActor>& Allowed : AllowedActorClasses)
		{
			bListed |= Allowed.ToSoftObjectPath() == Own;
		}
		if (!bListed)
		{
			return false;
		}
	}
	if (!AllowedActorTags.IsEmpty())
	{
		bool bTagged = false;
		for (const FName& Tag : AllowedActorTags)
		{
			bTagged |= Actor->ActorHasTag(Tag);
		}
		if (!bTagged)
		{
			return false;
		}
	}
	// Runs last and overrides the allowances: an actor with both an allowed and a blocked tag is
	// refused.
	for (const FName& Blocked : BlockedActorTags)
	{
		if (Actor->ActorHasTag(Blocked))
		{
			return false;
		}
	}
	return true;
}
