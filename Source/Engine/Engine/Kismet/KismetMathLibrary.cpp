#include "Kismet/KismetMathLibrary.h"

bool UKismetMathLibrary::RandomBoolWithWeight(float Weight)
{
	// Checked first so that a weight of 0 never wins on a draw of exactly 0.
	if (Weight <= 0.f)
	{
		return false;
	}
	return Weight >= FMath::FRandRange(0.f, 1.f);
}

FRotator UKismetMathLibrary::ComposeRotators(FRotator A, FRotator B)
{
	const FQuat AQuat(A);
	const FQuat BQuat(B);
	return FRotator(BQuat * AQuat);
}

FRotator UKismetMathLibrary::NormalizedDeltaRotator(FRotator A, FRotator B)
{
	FRotator Delta = A - B;
	Delta.Normalize();
	return Delta;
}
