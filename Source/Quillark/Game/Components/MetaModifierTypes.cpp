#include "Game/Components/MetaModifierTypes.h"

#include "Game/Player/PlayerCharacter.h"

namespace
{
	float PlayerQuantity(const APlayerCharacter* Player, EMetaModifierValueType Type)
	{
		(void)Player;
		(void)Type;
		return 0.f;
	}
}

float FMetaModifierValueData::Evaluate(const APlayerCharacter* Player, EMetaModifierSituationType InSituation, bool bAsMultiplierOffset) const
{
	const bool bSituationMatches = InSituation == EMetaModifierSituationType::None || InSituation == Situation;
	if (Type == EMetaModifierValueType::None || !bSituationMatches || Amount == 0.f || !IsValid(Player) || Divisor == 0.f)
	{
		return 0.f;
	}
	const float Value = PlayerQuantity(Player, Type) / Divisor * Amount;
	return bAsMultiplierOffset ? FMath::Clamp(1.f + Value, Min, Max) - 1.f : FMath::Clamp(Value, Min, Max);
}

bool FMetaModifierCombinationEvent::HasEffect() const
{
	return ModifyHealth != 0.f || ModifyMaxHealth != 0.f || ModifySanity != 0.f || ModifyMaxSanity != 0.f || ModifyProficiency != 0.f ||
		SpawnRandomMetaModifierModType != EMetaModifierType::None || DestroyThingEventProbability > 0.f || bConsumeActivation;
}

bool FMetaModifierCombinationEvent::PassesTags(const TSet<FName>& Tags) const
{
	const auto Held = [&Tags](const FName& Name) { return Tags.Contains(Name); };
	const bool bMissesRequired = RequiredTags.ContainsByPredicate([&Held](const FName& Name) { return !Held(Name); });
	return !bMissesRequired && !ExcludedTags.ContainsByPredicate(Held) && (SufficientTags.IsEmpty() || SufficientTags.ContainsByPredicate(Held));
}
