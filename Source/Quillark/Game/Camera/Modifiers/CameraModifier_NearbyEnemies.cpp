/*
 * Turns the aggressive enemies around the player into a smoothed threat weight that sets how
 * strongly the camera data applies. Pre-processing refills the Enemies set, the enable test needs
 * it non-empty, and the camera pass sums, smooths and maps the weight.
 */
#include "Game/Camera/Modifiers/CameraModifier_NearbyEnemies.h"

#include "Curves/CurveFloat.h"
#include "Game/Camera/Modifiers/CameraModifierPlayer.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Player/PlayerCharacter.h"

namespace NearbyEnemiesImpl
{
	FVector RootLocation(const AActor& Actor)
	{
		const USceneComponent* Root = Actor.GetRootComponent();
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

void UCameraModifier_NearbyEnemies::PreProcessCamera(AActor* ViewTarget, float DeltaTime)
{
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this, ViewTarget);
	// Without a player the set is emptied, which also makes the enable test fail.
	if (Player == nullptr)
	{
		Enemies.Reset();
	}
	else if (const AEnemyManager* Manager = AEnemyManager::Get(Player))
	{
		Manager->GetNearbyEnemiesByPredicate(NearbyEnemiesImpl::RootLocation(*Player), EnemyCheckDistance,
			[](AEnemyBase* Enemy) { return Enemy != nullptr && Enemy->GetAggressionState() > EAggressionState::EAS_Alert; }, Enemies);
	}
	Super::PreProcessCamera(ViewTarget, DeltaTime);
}

bool UCameraModifier_NearbyEnemies::ShouldBeEnabled(AActor* ViewTarget) const
{
	return Super::ShouldBeEnabled(ViewTarget) && !Enemies.IsEmpty();
}

float UCameraModifier_NearbyEnemies::ThreatWeight(const FVector& P, const FVector& Forward) const
{
	const float RadiusSquared = EnemyCheckDistance * EnemyCheckDistance;
	const bool bCurve = DistanceWeightCurve != nullptr;
	float W = 0.f;
	for (const AEnemyBase* Enemy : Enemies)
	{
		if (!IsValid(Enemy))
		{
			continue;
		}
		const FVector D = NearbyEnemiesImpl::RootLocation(*Enemy) - P;
		const float U = D.SizeSquared();
		const float Ratio = RadiusSquared > 0.f ? U / RadiusSquared : 0.f;
		// U / RadiusSquared is already a squared ratio, so squaring it gives the fourth power and
		// weight falls off mainly near the rim. With the defaults and no curve, an enemy at 900 of
		// 1800 has V = 0.0625 and weighs 1.9375.
		const float V = Ratio * Ratio;
		W += EnemyNormalWeight + (bCurve ? DistanceWeightCurve->GetFloatValue(V) : 1.f - V);
		if (EnemyBehindWeight > 0.f)
		{
			// Enemies ahead or level with the player add nothing; one directly behind adds the
			// full EnemyBehindWeight.
			W += FMath::Max(-FVector::DotProduct(D.GetSafeNormal(), Forward), 0.f) * EnemyBehindWeight;
		}
	}
	return W;
}

bool UCameraModifier_NearbyEnemies::ModifyCamera(float DeltaTime, FMinimalViewInfo& InOutPOV)
{
	if (Super::ModifyCamera(DeltaTime, InOutPOV))
	{
		return true;
	}
	const APlayerCharacter* Player = CameraModifierPlayer::Find(*this);
	if (Player == nullptr)
	{
		return false;
	}
	// Only yaw is kept, so looking up or down does not change who counts as behind.
	const FVector Forward = FRotator(0.f, InOutPOV.Rotation.Yaw, 0.f).Vector();
	CurrentThreatWeight = FMath::FInterpTo(CurrentThreatWeight, ThreatWeight(NearbyEnemiesImpl::RootLocation(*Player), Forward), DeltaTime, WeightInterpSpeed);
	float Blend = CameraModifierPlayer::RangeFraction(CurrentThreatWeight, MinThreatWeight, MaxThreatWeight);
	if (WeightCurve != nullptr)
	{
		Blend = WeightCurve->GetFloatValue(Blend);
	}
	ApplyCameraDataWithUnrelatedAlpha(CameraData, Blend, InOutPOV);
	return false;
}
