/*
 * Gives content a weighted coin toss, rotator arithmetic and a damped vector spring. The spring
 * keeps its velocity and last target in the caller's state struct, so one struct must serve one
 * spring and be passed again on each step.
 */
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
	// The plain difference can leave the range: yaw 170 minus -170 is 340, which Normalize turns
	// into -20.
	FRotator Delta = A - B;
	Delta.Normalize();
	return Delta;
}

FVector UKismetMathLibrary::VectorSpringInterp(FVector Current, FVector Target, FVectorSpringState& SpringState, float Stiffness, float CriticalDampingFactor,
	float DeltaTime, float Mass, float TargetVelocityAmount, bool bClamp, FVector MinValue, FVector MaxValue, bool bInitializeFromTarget)
{
	// Written as negations so that NaN is caught too; SpringState is left as it was.
	if (!(DeltaTime > UE_SMALL_NUMBER) || !(Mass > UE_SMALL_NUMBER) || !(Stiffness > 0.f))
	{
		return Current;
	}
	if (!SpringState.bPrevTargetValid)
	{
		SpringState.bPrevTargetValid = true;
		// Makes the target's velocity 0 on the first step instead of a jump from the origin.
		SpringState.PrevTarget = Target;
		if (bInitializeFromTarget)
		{
			Current = Target;
		}
	}
	const FVector TargetVelocity = (Target - SpringState.PrevTarget) * (TargetVelocityAmount / DeltaTime);
	SpringState.PrevTarget = Target;
	// x'' = -k/m (x - target) - c/m (v - target velocity), c = 2 zeta sqrt(k m), taken in
	// semi-implicit steps short enough to stay stable at any frame time.
	const float Omega = FMath::Sqrt(Stiffness / Mass);
	const float Damping = 2.f * FMath::Max(CriticalDampingFactor, 0.f) * Omega;
	// Stiffness 100, Mass 1 and damping factor 1 give Omega 10 and Damping 20, so 0.03 s gives
	// 2.4, rounded up to 3 steps.
	const int32 Steps = FMath::Clamp(FMath::CeilToInt(DeltaTime * FMath::Max(Omega, Damping) * 4.f), 1, 64);
	const float Step = DeltaTime / Steps;
	FVector Velocity = SpringState.Velocity;
	for (int32 Index = 0; Index < Steps; ++Index)
	{
		const FVector Acceleration = (Target - Current) * (Omega * Omega) + (TargetVelocity - Velocity) * Damping;
		// Velocity must change before Current: the other order is explicit Euler, which adds
		// energy to a spring.
		Velocity += Acceleration * Step;
		Current += Velocity * Step;
	}
	if (bClamp)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (Current[Axis] < MinValue[Axis] || Current[Axis] > MaxValue[Axis])
			{
				Current[Axis] = FMath::Clamp(Current[Axis], MinValue[Axis], MaxValue[Axis]);
				// Stops this axis alone, so the spring does not keep pushing into the limit on
				// later steps.
				Velocity[Axis] = 0.f;
			}
		}
	}
	SpringState.Velocity = Velocity;
	return Current;
}
