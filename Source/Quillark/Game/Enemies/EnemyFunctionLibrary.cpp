#include "Game/Enemies/EnemyFunctionLibrary.h"

#include "Animation/AnimMontage.h"

namespace
{
	// Below this the projectile and the target are as fast as each other: the meeting time
	// solves a linear equation, not the quadratic (whose 1/(s^2 - m) would blow up).
	constexpr float EqualSpeedsEpsilon = 1e-4f;

	// The meeting time t > 0 of (s^2 - m) t^2 + r t - o = 0, or 0 when there is none.
	float SolveMeetingTime(float Quadratic, float Linear, float Constant)
	{
		if (FMath::Abs(Quadratic) < EqualSpeedsEpsilon)
		{
			return Linear > 0.f ? Constant / Linear : 0.f;
		}
		const float Discriminant = Linear * Linear + 4.f * Constant * Quadratic;
		if (Discriminant < 0.f)
		{
			return 0.f;
		}
		const float Q = FMath::Sqrt(Discriminant);
		const float K = 0.5f / Quadratic;
		const float T1 = (Q - Linear) * K;
		const float T2 = (-Linear - Q) * K;
		if (T1 > 0.f && T2 > 0.f)
		{
			return FMath::Max(T1, T2);
		}
		return T1 > 0.f ? T1 : (T2 > 0.f ? T2 : 0.f);
	}
}

FVector UEnemyFunctionLibrary::GetPredictiveProjectileDirection(FVector TargetPositionInitial, FVector TargetVelocityInitial,
	FVector ProjectilePositionInitial, float ProjectileSpeed, FVector& OutputLocation)
{
	const FVector& P = TargetPositionInitial;
	const FVector& V = TargetVelocityInitial;
	const float M = V.SizeSquared();
	const float O = FVector::DistSquared(P, ProjectilePositionInitial);
	const float R = 2.f * FVector::DotProduct(ProjectilePositionInitial - P, V);
	const float T = SolveMeetingTime(ProjectileSpeed * ProjectileSpeed - M, R, O);
	if (!(T > 0.f) || !FMath::IsFinite(T))
	{
		return P;
	}
	OutputLocation = P + V * T;
	return (P - ProjectilePositionInitial) / T + V;
}

int32 UEnemyFunctionLibrary::GetSectionIndexFromMontage(UAnimMontage* AnimMontage, FName InSectionName)
{
	return AnimMontage != nullptr ? AnimMontage->GetSectionIndex(InSectionName) : INDEX_NONE;
}

float UEnemyFunctionLibrary::GetSectionLengthFromMontage(UAnimMontage* AnimMontage, int32 SectionIndex)
{
	return AnimMontage != nullptr ? AnimMontage->GetSectionLength(SectionIndex) : 0.f;
}

TArray<UAnimMetaData*> UEnemyFunctionLibrary::GetSectionMetaDataFromMontage(UAnimMontage* AnimMontage, FName SectionName, bool bIncludeSequence, FName SlotName)
{
	return AnimMontage != nullptr ? AnimMontage->GetSectionMetaData(SectionName, bIncludeSequence, SlotName) : TArray<UAnimMetaData*>();
}
