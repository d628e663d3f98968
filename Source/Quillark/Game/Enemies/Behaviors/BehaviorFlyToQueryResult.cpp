/*
 * Runs an environment query on entry and flies to its answer. Enter starts the query,
 * OnEnvQueryFinished hands the found point to TryFlyTo, and that picks a way of one or two legs
 * and records it in MoveState. Update steers only while MoveState names a leg, and finishes the
 * run at the target. The two Edit methods write into the query asset itself, apart from any run.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyToQueryResult.h"

#include "EnvironmentQuery/EnvQuery.h"
#include "EnvironmentQuery/EnvQueryManager.h"
#include "EnvironmentQuery/EnvQueryOption.h"
#include "EnvironmentQuery/EnvQueryTypes.h"
#include "Game/AI/EnvQuery/EnvQueryGenerator_CameraArc.h"
#include "Game/AI/EnvQuery/EnvQueryTest_VerticalTrace.h"
#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"

void UBehaviorFlyToQueryResult::Enter()
{
	Super::Enter();
	AEnemyBase* Enemy = TryGetEnemy();
	if (!IsValid(EnvQuery) || Enemy == nullptr)
	{
		if (AEnemyControllerBase* Controller = GetEnemyController())
		{
			Controller->ForceStopBehaviour(this);
		}
		return;
	}
	// Update takes an enemy that is not moving as the end of the flight, so the check is reset
	// before a new one.
	Enemy->ResetIsMovingCheck();
	FEnvQueryRequest(EnvQuery, Enemy).Execute(EEnvQueryRunMode::SingleResult, this, &UBehaviorFlyToQueryResult::OnEnvQueryFinished);
}

void UBehaviorFlyToQueryResult::Exit()
{
	Super::Exit();
	MoveState = EFlyToQueryMoveState::Idle;
}

void UBehaviorFlyToQueryResult::FinishRun()
{
	SetBehaviorRunState(EBehaviorRunState::Finished);
}

void UBehaviorFlyToQueryResult::OnEnvQueryFinished(TSharedPtr<FEnvQueryResult> Result)
{
	// The answer comes through a callback, by which time the enemy or its controller may be gone.
	// That ends the run without counting as a failed query.
	if (TryGetEnemy() == nullptr || GetEnemyController() == nullptr)
	{
		FinishRun();
		return;
	}
	if (!Result.IsValid() || !Result->IsSuccessful())
	{
		// The flag outlasts the run: neither Enter, Exit nor a later success clears it, only
		// ResetFoundNoValidResult.
		bFoundNoValidResult = true;
		FinishRun();
		return;
	}
	// The query runs for a single result: that one location is all there is to walk.
	for (int32 Index = 0; Index < Result->Items.Num(); ++Index)
	{
		if (TryFlyTo(Result->GetItemAsLocation(Index)))
		{
			return;
		}
	}
	bFoundNoValidResult = true;
	FinishRun();
}

bool UBehaviorFlyToQueryResult::TryFlyTo(const FVector& Location)
{
	TargetLocation = Location;
	if (IsAtTarget(TargetLocation))
	{
		MoveState = EFlyToQueryMoveState::Arrived;
		return true;
	}
	const UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(TryGetEnemy());
	if (!IsValid(Flying))
	{
		return false;
	}
	bool bFound = false;
	bool bNeedIntermediate = false;
	Flying->GetFlightPathToLocation(TargetLocation, bFound, bNeedIntermediate, IntermediatePosition, false, false);
	if (!bFound)
	{
		return false;
	}
	MoveState = bNeedIntermediate ? EFlyToQueryMoveState::ToIntermediate : EFlyToQueryMoveState::ToTarget;
	// MoveState has to be set before this line, because GetDistanceToTravel reads it and returns 0
	// outside the two moving states. The choice is made once per flight and not changed as the way
	// gets shorter.
	bIsRotatingToFaceTarget = GetDistanceToTravel() > BehaviorSettings.RotateToTargetDistanceThreshold;
	return true;
}

bool UBehaviorFlyToQueryResult::IsAtTarget(const FVector& Location) const
{
	// Height is left out: with the default tolerance of 50, a point 30 units away horizontally and
	// 500 above counts as reached.
	return FVector::Dist2D(GetEnemyPosition(), Location) < BehaviorSettings.DistanceTolerance;
}

float UBehaviorFlyToQueryResult::GetDistanceToTravel() const
{
	if (TryGetEnemy() == nullptr)
	{
		return 0.f;
	}
	const FVector At = GetEnemyPosition();
	switch (MoveState)
	{
	case EFlyToQueryMoveState::ToIntermediate:
		// An intermediate point 300 away with the target 400 beyond it gives 700, even when the
		// target is only 500 away in a straight line.
		return FVector::Dist2D(At, IntermediatePosition) + FVector::Dist2D(IntermediatePosition, TargetLocation);
	case EFlyToQueryMoveState::ToTarget:
		return FVector::Dist2D(At, TargetLocation);
	default:
		return 0.f;
	}
}

void UBehaviorFlyToQueryResult::Update(float DeltaTime)
{
	AEnemyBase* Enemy = TryGetEnemy();
	if (GetEnemyController() == nullptr || Enemy == nullptr)
	{
		return;
	}
	UCorvainFlyingMovementComponent* Flying = Cast<UCorvainFlyingMovementComponent>(Enemy->GetMovementComponent());
	const bool bFlying = IsValid(Flying);
	if (!IsMoving())
	{
		return;
	}
	FVector Destination = MoveState == EFlyToQueryMoveState::ToIntermediate ? IntermediatePosition : TargetLocation;
	if (IsAtTarget(Destination))
	{
		if (MoveState == EFlyToQueryMoveState::ToTarget)
		{
			MoveState = EFlyToQueryMoveState::Arrived;
			FinishRun();
			return;
		}
		// The second leg starts in the same frame, so the move request below already goes to the
		// target and the flyer is not sent back to the point it has reached.
		Destination = TargetLocation;
		MoveState = EFlyToQueryMoveState::ToTarget;
	}
	if (bFlying)
	{
		Flying->RequestMoveTowardsLocation(Destination, true);
	}
	if (bIsRotatingToFaceTarget)
	{
		SendRotationRequest(EEnemyRotationSource::ERS_Movement, (Destination - Enemy->GetActorLocation()).Rotation(), 0.2f);
	}
	// A flyer that has come to a stop counts as arrived wherever it is, which also makes
	// IsRunnable return false.
	if (!Enemy->IsMoving())
	{
		MoveState = EFlyToQueryMoveState::Arrived;
	}
	else if (bFlying)
	{
		Flying->OverrideMovementParameterValue(EFlyingMovementParameter::HeightCorrectionFactor, 0.f, 0.f);
	}
}

void UBehaviorFlyToQueryResult::EditCameraArcQuery(FMinMaxFloat RadialDistance, FMinMaxFloat PitchAngle)
{
	if (!IsValid(EnvQuery))
	{
		return;
	}
	const float Share = BehaviorSettings.HysteresisPercentage;
	// A radial range of 1000 to 2000 with the default share of 0.15 has a margin of 150, so the
	// generators get 1150 to 1850. The margins come from the arguments and not from the asset's
	// present values, so repeated calls do not narrow the range further. A share above 0.5 would
	// put the minimum past the maximum.
	const float RadialMargin = (RadialDistance.Max - RadialDistance.Min) * Share;
	const float PitchMargin = (PitchAngle.Max - PitchAngle.Min) * Share;
	for (UEnvQueryOption* Option : EnvQuery->Options)
	{
		UEnvQueryGenerator_CameraArc* Arc = Option != nullptr ? Cast<UEnvQueryGenerator_CameraArc>(Option->Generator) : nullptr;
		if (Arc == nullptr)
		{
			continue;
		}
		Arc->MinRadialDistance.DefaultValue = RadialDistance.Min + RadialMargin;
		Arc->MaxRadialDistance.DefaultValue = RadialDistance.Max - RadialMargin;
		Arc->MinPitchAngle.DefaultValue = PitchAngle.Min + PitchMargin;
		Arc->MaxPitchAngle.DefaultValue = PitchAngle.Max - PitchMargin;
	}
}

void UBehaviorFlyToQueryResult::EditVerticalTraceTests(float UpDistance, float DownDistance)
{
	if (!IsValid(EnvQuery))
	{
		return;
	}
	for (UEnvQueryOption* Option : EnvQuery->Options)
	{
		if (Option == nullptr)
		{
			continue;
		}
		// The flag starts anew for each option, so the order of the tests within an option
		// decides. With distances of 500 and 2000, the first vertical trace gets 500 and the later
		// ones -2000; both arguments are therefore passed as positive numbers.
		bool bFirst = true;
		for (UEnvQueryTest* Test : Option->Tests)
		{
			if (UEnvQueryTest_VerticalTrace* Trace = Cast<UEnvQueryTest_VerticalTrace>(Test))
			{
				Trace->CastDistance.DefaultValue = bFirst ? UpDistance : -DownDistance;
				bFirst = false;
			}
		}
	}
}
