/*
 * Turns the arrow to the angle the indicator hands in and sets its size, which pulses with the
 * phase time during an attack and is 1 otherwise.
 */
#include "UI/EnemyPointerWidget.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTypes.h"

void UEnemyPointerWidget::OnPositionUpdated_Implementation(const AEnemyBase* TargetEnemy, EAttackPhase EnemyAttackPhase, float TimeInPhase, float SuggestedRotation, float EnemyDistance, float MaxEnemyDistance)
{
	// Between 0.1 and 2.1 while the enemy prepares or runs an attack.
	float Scale = 1.f;
	if (TargetEnemy != nullptr && TargetEnemy->GetAttackPhase() != EAttackPhase::EAP_NotAttacking)
	{
		// The offset of 1.1 exceeds the sine's reach, so the scale stays positive and the arrow
		// never flips; at time 0 it is 1.1.
		Scale = FMath::Sin(TimeInPhase * 20.f) + 1.1f;
	}
	SetRenderScale(FVector2D(Scale, Scale));
	SetRenderTransformAngle(SuggestedRotation);
}
