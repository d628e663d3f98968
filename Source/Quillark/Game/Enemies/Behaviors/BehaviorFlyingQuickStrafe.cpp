/*
 * Picks a dash point once in Enter and flies to it in Update until it is close enough. The point
 * stays fixed even if the target moves. A run that finds no point finishes in Enter.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingQuickStrafe.h"

#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

void UBehaviorFlyingQuickStrafe::Enter()
{
	Super::Enter();
	const AEnemyControllerBase* Controller = GetEnemyController();
	const AEnemyBase* Enemy = TryGetEnemy();
	const ACorvainCharacter* Target = Controller != nullptr ? Controller->GetTargetCharacter(true) : nullptr;
	if (Controller == nullptr || Enemy == nullptr)
	{
		return;
	}
	if (!IsValid(Target))
	{
		SetBehaviorRunState(EBehaviorRunState::Finished);
		return;
	}
	const FVector From = Enemy->GetActorLocation();
	const FVector To = Target->GetActorLocation();
	const FVector Forward = (To - From).GetSafeNormal();
	const FMinMaxFloat& Distance = BehaviorSettings.StrafeDistance;
	FVector Offset = FVector::CrossProduct(Forward, FVector::UpVector) * FMath::Lerp(Distance.Min, Distance.Max, FMath::FRand());
	// FRand can return exactly 1, which would give quadrant 4, so the index is capped at 3.
	const int32 First = FMath::Min(static_cast<int32>(FMath::FRand() * NumQuadrants), NumQuadrants - 1);
	const float Variance = BehaviorSettings.MaxAngleVariance;
	// The offset starts level and is turned about the line to the target, so 45 degrees plus
	// quarter turns lands on the diagonals. Quadrant 2 without variance gives 225 degrees.
	// Distance and variance are drawn once and shared by all tries.
	Offset = Offset.RotateAngleAxis(45.f + 90.f * First + FMath::Lerp(-Variance, Variance, FMath::FRand()), Forward);
	// The quarter turn sits in the loop header so that it also happens on continue, keeping Offset
	// in step with Quadrant. Starting at 2, the order is 2, 3, 0, 1.
	for (int32 Try = 0; Try < NumQuadrants; ++Try, Offset = Offset.RotateAngleAxis(90.f, Forward))
	{
		const int32 Quadrant = (First + Try) % NumQuadrants;
		if (Quadrant == LastDirIndex)
		{
			continue;
		}
		TargetPosition = From + Offset;
		if (IsLineClear(From, TargetPosition, nullptr) && IsLineClear(TargetPosition, To, Target))
		{
			LastDirIndex = Quadrant;
			return;
		}
	}
	SetBehaviorRunState(EBehaviorRunState::Finished);
	// Forgetting the last quadrant lets the next run try all four, including the one barred this
	// time.
	LastDirIndex = -1;
}

bool UBehaviorFlyingQuickStrafe::IsLineClear(const FVector& From, const FVector& To, const AActor* Target) const
{
	const UWorld* World = GetWorld();
	FHitResult Hit;
	FCollisionQueryParams Params(TEXT("FlyingQuickStrafe"), false, TryGetEnemy());
	// The line to the target ends inside its body, which does not hide it.
	Params.AddIgnoredActor(Target);
	return World != nullptr && !World->LineTraceSingleByChannel(Hit, From, To, ECC_Visibility, Params);
}

bool UBehaviorFlyingQuickStrafe::IsAtTarget() const
{
	// Height is ignored: a 300 dash at 45 degrees on level ground ends about 212 to the side, and
	// only that part is measured.
	return FVector::Dist2D(GetEnemyPosition(), TargetPosition) < BehaviorSettings.DistanceTolerance;
}

void UBehaviorFlyingQuickStrafe::Update(float DeltaTime)
{
	UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(TryGetEnemy());
	if (!IsValid(Flying))
	{
		return;
	}
	if (IsAtTarget())
	{
		SetBehaviorRunState(EBehaviorRunState::Finished);
		return;
	}
	Flying->RequestMoveTowardsLocation(TargetPosition, true);
	// The dash sets its own height: no pull back into the band.
	Flying->OverrideMovementParameterValue(EFlyingMovementParameter::HeightCorrectionFactor, 0.f, 0.f);
}
