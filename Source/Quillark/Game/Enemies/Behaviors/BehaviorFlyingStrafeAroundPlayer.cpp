/*
 * Moves the flyer at right angles to the line to the player, recomputed on every Update so that
 * the sideways steps bend into a circle. Nothing here corrects the distance or ends the run.
 */
#include "Game/Enemies/Behaviors/BehaviorFlyingStrafeAroundPlayer.h"

#include "Game/Characters/CorvainFlyingMovementComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Player/PlayerCharacter.h"

void UBehaviorFlyingStrafeAroundPlayer::Enter()
{
	StrafingDirection = FMath::Rand() % 2 == 0 ? -1 : 1;
}

void UBehaviorFlyingStrafeAroundPlayer::Update(float DeltaTime)
{
	AEnemyBase* Enemy = TryGetEnemy();
	const APlayerCharacter* Player = Cast<APlayerCharacter>(GetPerceivedTarget());
	const AEnemyControllerBase* Controller = GetEnemyController();
	if (Enemy == nullptr || Player == nullptr || Controller == nullptr)
	{
		return;
	}
	if (BehaviorSettings.bKeepInView)
	{
		const float Angle = Controller->CalculatePlayerCameraToEnemyAngleDegrees2D(Player);
		if (FMath::Abs(Angle) > Player->GetCameraFOV() * 0.5f * ViewEdgeShare)
		{
			// Set from the angle's sign rather than flipped, so it stays the same on successive
			// updates beyond the edge. With a 90 degree view the edge is 36: an angle of 40 gives
			// -1, and -40 gives +1.
			StrafingDirection = Angle > 0.f ? -1 : 1;
		}
	}
	const FVector ToPlayer = (Player->GetActorLocation() - Enemy->GetActorLocation()).GetSafeNormal();
	if (UCorvainFlyingMovementComponent* Flying = GetEnemyFlyingMovementComponent(Enemy); IsValid(Flying))
	{
		Flying->RequestMoveWithTargetVelocityDir(FVector::CrossProduct(ToPlayer, FVector::UpVector) * StrafingDirection, true);
	}
	Enemy->SetWolfpackState(EEnemyWolfpackState::Circling, 0.25f);
}
