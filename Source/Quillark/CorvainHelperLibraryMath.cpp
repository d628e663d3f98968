#include "CorvainHelperLibrary.h"

namespace CorvainHelperLibraryMath
{
	bool Moved(const FVector& Before, const FVector& After)
	{
		return FMath::Abs(After.X - Before.X) > 1e-4f || FMath::Abs(After.Y - Before.Y) > 1e-4f || FMath::Abs(After.Z - Before.Z) > 1e-4f;
	}
}

bool UCorvainHelperLibrary::FInterpToCheckChange(float& Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Before = Current;
	Current = FMath::FInterpTo(Current, Target, DeltaTime, InterpSpeed);
	return FMath::Abs(Current - Before) > 1e-8f;
}

bool UCorvainHelperLibrary::FInterpConstantToCheckChange(float& Current, float Target, float DeltaTime, float InterpSpeed)
{
	const float Before = Current;
	Current = FMath::FInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
	return FMath::Abs(Current - Before) > 1e-8f;
}

bool UCorvainHelperLibrary::VInterpToCheckChange(FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Before = Current;
	Current = FMath::VInterpTo(Current, Target, DeltaTime, InterpSpeed);
	return CorvainHelperLibraryMath::Moved(Before, Current);
}

bool UCorvainHelperLibrary::VInterpConstantToCheckChange(FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed)
{
	const FVector Before = Current;
	Current = FMath::VInterpConstantTo(Current, Target, DeltaTime, InterpSpeed);
	return CorvainHelperLibraryMath::Moved(Before, Current);
}
