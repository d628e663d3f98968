/*
 * Splits the work in two, linked by CurrentWeight: pre-processing sums and smooths the weight of
 * the player's ledge drops, and the camera pass only maps it to a blend amount. Without a player
 * the weight stays as it was and no data is applied.
 */
#include "Game/Camera/Modifiers/CameraModifier_NearbyLedges.h"

#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Player/PlayerCharacter.h"

float UCameraModifier_NearbyLedges::DropDistanceWeight(float DropDistance) const
{
	float C = 0.f;
	if (FMath::Abs(MaxDropDistance - MinDropDistance) > 1e-8f)
	{
		C = (DropDistance - MinDropDistance) / (MaxDropDistance - MinDropDistance);
	}
	else
	{
		// Equal limits would divide by zero, so the weight switches at that distance instead.
		C = MaxDropDistance <= DropDistance ? 1.f : 0.f;
	}
	// With the defaults, a distance of 275 gives C = 0.5 and a weight of 0.5.
	return FMath::Lerp(MaxDropDistanceWeight, MinDropDistanceWeight, FMath::Clamp(C, 0.f, 1.f));
}

void UCameraModifier_NearbyLedges::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget);
	if (Player != nullptr)
	{
		LedgeDropsNum = Player->LedgeDrops.Num();
		const FVector P = Player->GetActorLocation();
		const FVector C = Player->GetControlRotation().Vector();
		float Sum = 0.f;
		int32 Count = 0;
		for (const FLedgeDropData& Drop : Player->LedgeDrops)
		{
			if (Drop.DropHeight < LedgeDropMinHeight)
			{
				continue;
			}
			// Maps the dot product from -1..1 to 0..1, so 1 is straight ahead and 0 straight
			// behind.
			const float Facing = (FVector::DotProduct((Drop.EdgeLocation - P).GetSafeNormal(), C) + 1.f) * 0.5f;
			Sum += FMath::Lerp(MaxAngleWeight, MinAngleWeight, Facing) + DropDistanceWeight(Drop.DropDistance);
			++Count;
		}
		TargetWeight = Sum;
		ValidLedgeCount = Count;
		// In the air only CurrentWeight holds still; TargetWeight and the counts keep following
		// the drops.
		bUpdateWeight = !(bUpdateLedgesOnlyOnGround && !Player->bIsGrounded);
		if (bUpdateWeight)
		{
			CurrentWeight = FMath::FInterpTo(CurrentWeight, Sum, DeltaTime, IsDisabled() ? WeightInterpSpeedWhenDisabled : WeightInterpSpeed);
		}
	}
	Super::PreProcessCamera(ViewTarget, DeltaTime);
}

bool UCameraModifier_NearbyLedges::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	if (CameraModifierPlayer::Find(*this) != nullptr)
	{
		ApplyCameraDataWithUnrelatedAlpha(CameraData, CameraModifierPlayer::RangeFraction(CurrentWeight, MinTotalWeight, MaxTotalWeight), InOutPOV);
	}
	return false;
}
