/*
 * Reads one integer field of the score data by name through reflection and turns it into points
 * and a count.
 */
#include "Game/Arcade/StatBonusArchetype.h"

#include "UObject/FieldIterator.h"
#include "UObject/NumericProperty.h"

const FNumericProperty* UStatBonusArchetype::FindField() const
{
	// A failed lookup is remembered too, as a null Field, so a wrong name is searched for once.
	if (FieldName != ScoreField)
	{
		FieldName = ScoreField;
		const FNumericProperty* Found = FindFProperty<FNumericProperty>(FSocialChallengeScoreData::StaticStruct(), ScoreField);
		Field = Found != nullptr && Found->IsInteger() ? Found : nullptr;
	}
	return Field;
}

FSocialChallengeBonusCalculateResult UStatBonusArchetype::Calculate_Implementation(const FSocialChallengeScoreData& Data, UCorvainArcadeManager* ArcadeManager)
{
	const FNumericProperty* Property = ScoreField.IsNone() ? nullptr : FindField();
	if (Property == nullptr)
	{
		return {};
	}
	const int64 Units = Property->GetSignedIntPropertyValue(Property->ContainerPtrToValuePtr<void>(&Data));
	const int64 Clamped = FMath::Clamp<int64>(Units, 0, MAX_int32);
	// The product is formed in 64 bits before clamping: 3 units at -50 points give -150 and a
	// count of 3.
	const int64 Points = FMath::Clamp<int64>(Clamped * PointsPerUnit, MIN_int32, MAX_int32);
	return {static_cast<int32>(Points), static_cast<int32>(Clamped)};
}
