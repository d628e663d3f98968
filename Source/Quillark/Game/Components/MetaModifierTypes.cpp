/*
 * Reads a number from an actor's current state and scales and bounds it for a modifier's value
 * record, and tests a combination event for effects and matching tags. Evaluate rejects an
 * unusable record first, then measures, divides, multiplies and bounds. A component or manager
 * that cannot be found measures 0. No result is kept between calls, so a value follows the actor's
 * state at the moment of asking.
 */
#include "Game/Components/MetaModifierTypes.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AltFireComponent.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"

namespace
{
	const UProgressManager* FindProgressManager(const AActor& Actor)
	{
		const UWorld* World = Actor.GetWorld();
		const ACorvainGameState* GameState = World != nullptr ? World->GetGameState<ACorvainGameState>() : nullptr;
		return GameState != nullptr ? GameState->GetProgressManager() : nullptr;
	}

	// Gives the measure before Divisor, Amount and bounds. Flags become 1 or 0, so they scale like
	// counts, and a type without a case measures 0.
	float MeasureRaw(const AActor& Actor, const FMetaModifierValueData& Data)
	{
		switch (Data.Type)
		{
		case EMetaModifierValueDataType::Clarity:
		{
			const UCorvainSocialManager* Social = UCorvainSocialManager::Get(&Actor);
			return Social != nullptr ? Social->GetPlayerState().Clarity : 0.f;
		}
		case EMetaModifierValueDataType::Parasite:
		{
			const UMetaModifierConnectionComponent* Connection = Actor.FindComponentByClass<UMetaModifierConnectionComponent>();
			return Connection != nullptr ? static_cast<float>(Connection->GetMetaModifierCountOfType(EMetaModifierType::Parasite)) : 0.f;
		}
		case EMetaModifierValueDataType::Key:
		{
			const UInventory* Inventory = Actor.FindComponentByClass<UInventory>();
			return Inventory != nullptr ? static_cast<float>(Inventory->GetKeyAmount(Data.KeyType)) : 0.f;
		}
		case EMetaModifierValueDataType::AltFireCooldown:
		{
			const UAltFireComponent* AltFire = Actor.FindComponentByClass<UAltFireComponent>();
			return AltFire != nullptr && AltFire->IsOnCooldown() ? 1.f : 0.f;
		}
		case EMetaModifierValueDataType::RoomCleared:
		case EMetaModifierValueDataType::RoomExplored:
		case EMetaModifierValueDataType::RoomActivation:
		{
			const UProgressManager* Progress = FindProgressManager(Actor);
			if (Progress == nullptr)
			{
				return 0.f;
			}
			return static_cast<float>(Data.Type == EMetaModifierValueDataType::RoomCleared ? Progress->GetTotalClearedRooms()
				: Data.Type == EMetaModifierValueDataType::RoomExplored                    ? Progress->GetTotalExploredRooms()
																						   : Progress->GetTotalCombatRoomActivations());
		}
		default:
			return 0.f;
		}
	}

	float Bound(float Value, float Min, float Max)
	{
		// Min is tested first, so if Min exceeds Max, a value under Min gives Min and any other
		// gives Max.
		return Value < Min ? Min : FMath::Min(Value, Max);
	}
}

float FMetaModifierValueData::Evaluate(const AActor* Actor, EMetaModifierSituationType InSituation, bool bAsMultiplier) const
{
	if (!IsValid(Actor) || Actor->IsActorBeingDestroyed())
	{
		return 0.f;
	}
	// A caller passing None accepts every record, but a record whose own Situation is None matches
	// no specific situation.
	const bool bSituationMatches = InSituation == EMetaModifierSituationType::None || InSituation == Situation;
	// A divisor of 0 or less is a content fault; it gives no value rather than an infinity.
	if (Type == EMetaModifierValueDataType::None || Amount == 0.f || !bSituationMatches || Divisor <= 0)
	{
		// This 0 skips the bounds, so even a Min above 0 does not apply. A measure of 0 further
		// down is still raised to Min.
		return 0.f;
	}
	const float Scaled = MeasureRaw(*Actor, *this) / static_cast<float>(Divisor) * Amount;
	// With 3 parasites, Divisor 2 and Amount 0.5, Scaled is 0.75. In 0 to 1.5 the plain result is
	// 0.75, while the multiplier bounds 1.75 to 1.5 and returns 0.5.
	return bAsMultiplier ? Bound(Scaled + 1.f, Min, Max) - 1.f : Bound(Scaled, Min, Max);
}

bool FMetaModifierCombinationEvent::HasEffect() const
{
	// Changes count in either direction, so a drain is an effect too. Damage, the explosion and
	// property changes are not looked at here.
	return ChildNames.Num() > 0 || ModifyHealth != 0.f || ModifyMaxHealth != 0.f || ModifySanity != 0.f || ModifyMaxSanity != 0.f || ModifyProficiency != 0.f ||
		SpawnRandomMetaModifierModType != EMetaModifierType::None || DestroyThingEventProbability > 0.f || bConsumeActivation;
}

bool FMetaModifierCombinationEvent::PassesTags(const TSet<FName>& Tags) const
{
	const auto Held = [&Tags](const FName& Name) { return Tags.Contains(Name); };
	const bool bMissesRequired = RequiredTags.ContainsByPredicate([&Held](const FName& Name) { return !Held(Name); });
	// An empty list sets no condition. With A required and B or C sufficient, the tags A and C
	// pass, while A alone fails.
	return !bMissesRequired && !ExcludedTags.ContainsByPredicate(Held) && (SufficientTags.IsEmpty() || SufficientTags.ContainsByPredicate(Held));
}
