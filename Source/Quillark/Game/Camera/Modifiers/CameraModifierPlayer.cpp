/*
 * Stateless helpers shared by the camera modifiers: one resolves a view target to a live player
 * character, the others shape blend fractions and replace NaN with a fixed value.
 */
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"

#include "CameraModifier_ZRN.h"
#include "Game/Player/PlayerCharacter.h"

APlayerCharacter* CameraModifierPlayer::Find(const UCameraModifier_ZRN& Modifier, AActor* ViewTarget)
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Modifier.FindFocusTargetActor(ViewTarget != nullptr ? ViewTarget : Modifier.GetViewTarget()));
	return IsValid(Player) && !Player->IsActorBeingDestroyed() ? Player : nullptr;
}

float CameraModifierPlayer::EaseOut(float Alpha, float Exponent)
{
	const float A = FMath::IsNaN(Alpha) ? 0.f : FMath::Clamp(Alpha, 0.f, 1.f);
	const float E = FMath::IsNaN(Exponent) ? 1.f : FMath::Max(Exponent, 0.f);
	return 1.f - FMath::Pow(1.f - A, E);
}

float CameraModifierPlayer::RangeFraction(float Weight, float Lo, float Hi)
{
	// Equal bounds would divide by zero below, so they act as a step.
	if (Lo == Hi)
	{
		return Weight >= Hi ? 1.f : 0.f;
	}
	// Falling case: Lo 10, Hi 2 and Weight 4 give 1 - 2/8 = 0.75.
	const float T = Lo < Hi ? (Weight - Lo) / (Hi - Lo) : 1.f - FMath::Clamp((Weight - Hi) / (Lo - Hi), 0.f, 1.f);
	return FMath::IsNaN(T) ? 0.f : FMath::Clamp(T, 0.f, 1.f);
}
