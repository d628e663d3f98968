#include "Game/Arcade/CorvainArcadePlayMode.h"

#include "Curves/CurveFloat.h"

void UCorvainArcadePlayMode::ChangeMultiplier(EArcadeMultiplierChange Kind, float Value, int32 Count)
{
	const float Amount = Value * static_cast<float>(Count);
	switch (Kind)
	{
	case EArcadeMultiplierChange::Set:
		RawMultiplier = Amount;
		break;
	case EArcadeMultiplierChange::Add:
		RawMultiplier += Amount;
		break;
	default:
		break;
	}
	// The lower bound wins when the bounds cross.
	RawMultiplier = FMath::Max(FMath::Min(RawMultiplier, MaxMultiplier), MinMultiplier);
	const float Before = Multiplier;
	Multiplier = IsValid(MultiplierCurve) ? 1.f + MultiplierCurve->GetFloatValue(RawMultiplier) : RawMultiplier;
	if (Multiplier < Before)
	{
		OnMultiplierReset.Broadcast();
	}
	else if (Multiplier > Before)
	{
		OnMultiplierIncrease.Broadcast();
	}
	SampleMultiplier();
}
