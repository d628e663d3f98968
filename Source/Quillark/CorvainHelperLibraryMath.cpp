// The helper library's maths: interpolations that say whether they changed and a line's first hit on a sphere.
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

bool UCorvainHelperLibrary::LineSphereFirstIntersectionPoint(const FVector& Start, const FVector& Direction, const FVector& Center, float Radius,
	FVector& OutPoint, float& OutDistance)
{
	const float G = FVector::DotProduct(Center - Start, Direction);
	const float D2 = Radius * Radius - (FVector::DistSquared(Start, Center) - G * G);
	// Negative or not a number: no crossing.
	if (!(D2 >= 0.f))
	{
		return false;
	}
	float T = G - FMath::Sqrt(D2);
	if (T < 0.f)
	{
		T = G + FMath::Sqrt(D2);
	}
	if (T < 0.f)
	{
		return false;
	}
	OutDistance = T;
	OutPoint = Start + T * Direction;
	return true;
}
