#include "Engine/NetSerialization.h"

FVector FVector_NetQuantize::Quantize(const FVector& InVector, float Scale)
{
	// Non-finite values stay as they are: the receiver's checks refuse them whole.
	auto Round = [Scale](float Value) { return FMath::IsFinite(Value) ? FMath::RoundToFloat(Value * Scale) / Scale : Value; };
	return FVector(Round(InVector.X), Round(InVector.Y), Round(InVector.Z));
}
