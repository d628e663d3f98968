// The out-of-bounds manager's frame: warnings, damage and wind outside the bounds.
#include "Game/Damage/OutOfBoundsManager.h"

#include "Components/SplineComponent.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Math/NumericLimits.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageUtil.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/RoomOverseer.h"

// Once initialised and enabled, each tick tests the player against the four nearest boundary
// polygons and ends up safe inside, warned inside near the edge, or outside. TestInside settles
// the two inside cases and leaves bEarlyWarningActive for Tick to read. Outside, TickOutside
// updates wind direction, time, damage, movement direction, band effects and wind strength in that
// order, because later steps read what earlier ones stored. The inside and disabled paths pass a
// distance of 0 to UpdateGameplayEffect so that no band with a threshold of 0 or more applies.
DEFINE_LOG_CATEGORY_STATIC(LogOutOfBounds, Log, All);

namespace OutOfBoundsTickImpl
{
	// Value over the range where a factor becomes full; a range of 0 or less is full at once
	// (a zero tuning value must not make the damage or the wind undefined).
	float Fraction(float Value, float Full)
	{
		// A positive range does not clamp the result, so callers set their own limits:
		// Fraction(150, 100) is 1.5 and Fraction(-20, 100) is -0.2.
		return Full > 0.f ? Value / Full : (Value >= 0.f ? 1.f : 0.f);
	}

	float HorizontalDistance(const FVector& A, const FVector& B)
	{
		// Height is left out, so jumping on the spot does not change the distance.
		return FMath::Sqrt(FMath::Square(A.X - B.X) + FMath::Square(A.Y - B.Y));
	}
}

float AOutOfBoundsManager::FrameDelta() const
{
	// The world's last frame, not the time since the previous (slower) tick of this actor.
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetDeltaSeconds() : 0.f;
}

void AOutOfBoundsManager::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (bDebugAlwaysActive && !bInitialized)
	{
		Initialize();
	}
	if (!bInitialized || !IsValid(PlayerCharacter))
	{
		return;
	}
	if (!bShouldBeEnabled)
	{
		TickDisabled();
		return;
	}
	const USceneComponent* Root = PlayerCharacter->GetRootComponent();
	const FVector P = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	GetNClosestBounds(4, P);
	// With no spline near, wind, effects and tick interval keep their last values. TestInside has
	// to run before the warning flag is read below, since its false means either warned inside or
	// outside every polygon tested.
	if (ClosestBounds.IsEmpty() || TestInside(P))
	{
		return;
	}
	FVector Closest = FVector::ZeroVector;
	float Distance = MAX_flt;
	for (const TPair<USplineComponent*, float>& Entry : ClosestBounds)
	{
		const FVector OnSpline = Entry.Key->FindLocationClosestToWorldLocation(P, ESplineCoordinateSpace::World);
		const float ToSpline = OutOfBoundsTickImpl::HorizontalDistance(P, OnSpline);
		if (ToSpline < Distance)
		{
			Distance = ToSpline;
			Closest = OnSpline;
		}
	}
	if (bEarlyWarningActive)
	{
		// From the edge through the player: inwards.
		CalculateWindDirection(P + (P - Closest), false);
		return;
	}
	TickOutside(P, Closest, Distance);
}

void AOutOfBoundsManager::TickDisabled()
{
	// The wind fades instead of stopping at once: from 0.5, at a rate of 0.25 and a frame of 0.02
	// s, the next value is 0.495.
	WindStrength = FMath::Clamp(WindStrength - MaxWindStrengthChange * FrameDelta(), 0.f, 1.f);
	SetActorTickInterval(TickIntervalWhenSafe);
	TimeOutOfBounds = 0.f;
	UpdateGameplayEffect(0.f);
}

bool AOutOfBoundsManager::TestInside(const FVector& P)
{
	for (const TPair<USplineComponent*, float>& Entry : ClosestBounds)
	{
		// An even count only rules out this polygon, so the search goes on; being inside one of
		// them is enough to be in bounds.
		if (CountCrossings(*Entry.Key, P) % 2 == 0)
		{
			SetEarlyWarning(false);
			continue;
		}
		TimeOutOfBounds = 0.f;
		WindStrength = 0.f;
		UpdateGameplayEffect(0.f);
		const bool bNearDoor = DoorLocations.ContainsByPredicate([&](const FVector& Door) { return OutOfBoundsTickImpl::HorizontalDistance(Door, P) < DoorSafetyRadius; });
		const FVector OnSpline = Entry.Key->FindLocationClosestToWorldLocation(P, ESplineCoordinateSpace::World);
		// Time, wind strength and effects are already cleared for both outcomes. Returning true
		// ends the tick, while the false below lets Tick turn the wind direction inwards.
		if (bNearDoor || OutOfBoundsTickImpl::HorizontalDistance(P, OnSpline) > EarlyWarningDistance)
		{
			SetActorTickInterval(TickIntervalWhenSafe);
			SetEarlyWarning(false);
			return true;
		}
		SetEarlyWarning(true);
		SetActorTickInterval(TickIntervalWhenUnsafe);
		return false;
	}
	return false;
}

void AOutOfBoundsManager::SetEarlyWarning(bool bActive)
{
	if (bActive != bEarlyWarningActive)
	{
		UE_LOG(LogOutOfBounds, Log, TEXT("OutOfBounds: warning %s"), bActive ? TEXT("on") : TEXT("off"));
	}
	bEarlyWarningActive = bActive;
}

void AOutOfBoundsManager::TickOutside(const FVector& P, const FVector& Closest, float Distance)
{
	CalculateWindDirection(Closest, true);
	SetActorTickInterval(TickIntervalWhenUnsafe);
	TimeOutOfBounds = FMath::Min(TimeOutOfBounds + FrameDelta(), MaxDamageAndVfxTime);
	// Up to DamageStartDistance the player is outside but unharmed, and the time starts again from
	// 0. Wind and bands still apply in this margin.
	if (Distance <= DamageStartDistance)
	{
		TimeOutOfBounds = 0.f;
	}
	else
	{
		DealDamage(Distance);
	}
	UpdatePlayerMovementDirection();
	UpdateGameplayEffect(Distance);
	UpdateWindStrength(Distance);
}

void AOutOfBoundsManager::DealDamage(float Distance)
{
	using OutOfBoundsTickImpl::Fraction;
	// With a start distance of 100, a full distance of 1000 and both weights 10, a player 600
	// units out after 3 of 30 seconds gets 5 + 1 = 6. A MinimumDamage of 0.2 puts the floor at 20
	// * 0.2 = 4, so 6 stands.
	const float DistancePart = Fraction(FMath::Min(MaxDamageDistance, Distance - DamageStartDistance), MaxDamageDistance) * DistanceFactorWeight;
	const float TimePart = Fraction(TimeOutOfBounds, MaxDamageAndVfxTime) * TimeFactorWeight;
	const float BaseDamage = FMath::Max(DistancePart + TimePart, (DistanceFactorWeight + TimeFactorWeight) * MinimumDamage);
	const int32 Room = ARoomOverseer::GetActorRoomIndex(PlayerCharacter, -1);
	// Being in no room (-1) still counts as exposed, while a known room must have the Desert
	// attribute. Time outside has already been counted when this returns.
	if (Room != -1 && !UCorvainHelperLibrary::HasRoomAttributeByIndex(this, Room, TEXT("Desert")))
	{
		return;
	}
	const UHealthComponent* Health = PlayerCharacter->GetHealthComponent();
	const float MaxHealth = Health->GetMaxHealth();
	// This part has no cap: with 100 maximum health, a start of 2000 and a kill distance of 1000,
	// a distance of 2500 adds 50 and 3500 adds 150.
	const float Extra = Distance > AggressiveDamageStartDistance ? Fraction(Distance - AggressiveDamageStartDistance, AggressiveDamageKillDistance) * MaxHealth : 0.f;
	DamageDescriptor.Damage = Extra + BaseDamage;
	UCorvainDamageUtil::ApplySimpleCorvainDamageFromDescriptor(PlayerCharacter, this, DamageDescriptor);
	UE_LOG(LogOutOfBounds, Log, TEXT("OutOfBounds: damage %.1f at %.0f units after %.1f s, health %.1f"), DamageDescriptor.Damage, Distance, TimeOutOfBounds,
		Health->GetHealth());
}

void AOutOfBoundsManager::UpdateWindStrength(float Distance)
{
	const float TimePart = FMath::Clamp(OutOfBoundsTickImpl::Fraction(TimeOutOfBounds, MaxDamageAndVfxTime) * TimeFactorWeight, 0.f, TimeFactorWeight);
	const float DistancePart = FMath::Clamp(OutOfBoundsTickImpl::Fraction(Distance - MinVfxDistance, MaxVfxDistance - MinVfxDistance), 0.f, DistanceFactorWeight);
	// The cap limits the rise, not the fall. From 0.2, at a rate of 0.25 and a frame of 0.02 s,
	// the strength can reach 0.205, but a lower target takes effect at once.
	const float Cap = WindStrength + MaxWindStrengthChange * FrameDelta();
	WindStrength = Cap < 0.f ? 0.f : FMath::Min(TimePart + DistancePart, Cap);
	const int32 Tenth = FMath::FloorToInt(WindStrength * 10.f);
	if (Tenth != LoggedWindTenth)
	{
		LoggedWindTenth = Tenth;
		UE_LOG(LogOutOfBounds, Log, TEXT("OutOfBounds: wind %.1f towards (%.2f, %.2f) at %.0f units"), WindStrength, WindDirection.X, WindDirection.Y, Distance);
	}
}

void AOutOfBoundsManager::CalculateWindDirection(const FVector& Target, bool bInterpolate)
{
	const USceneComponent* Root = PlayerCharacter->GetRootComponent();
	const FVector P = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FVector Wanted(Target.X - P.X, Target.Y - P.Y, 0.f);
	const FQuat To = Wanted.ToOrientationQuat();
	if (!bInterpolate)
	{
		WindDirection = To.GetForwardVector();
		return;
	}
	const FQuat From = WindDirection.ToOrientationQuat();
	// Squaring the dot product gives a quaternion and its negative, which are the same rotation,
	// the same angle. The clamp keeps rounding from taking Acos out of its domain.
	const float Angle = FMath::Acos(FMath::Clamp(2.f * FMath::Square(From | To) - 1.f, -1.f, 1.f));
	// The share of the remaining turn allowed now: 1.5 radians left, at 1 radian per second and a
	// frame of 0.03 s, gives 0.02. An angle of 0 would otherwise divide by zero.
	const float Alpha = Angle > 0.f ? FMath::Clamp(FrameDelta() * MaxWindDirectionChange / Angle, 0.f, 1.f) : 0.f;
	FQuat Turned = FQuat::Slerp_NotNormalized(From, To, Alpha);
	Turned = Turned.SizeSquared() < 1e-8f ? FQuat::Identity : Turned.GetNormalized();
	WindDirection = Turned.GetForwardVector();
}

// A dot product above 0.5, within 60 degrees of the wind, gives -1: floor(0.5 - 0.8) is -1. At
// -0.5 or below the result is 1, and between them 0. Standing still gives 0, as Moved stays near
// zero.
void AOutOfBoundsManager::UpdatePlayerMovementDirection()
{
	const USceneComponent* Root = PlayerCharacter->GetRootComponent();
	const FVector P = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	FVector Moved = P - LastPlayerLocation;
	if (Moved.SizeSquared() > 1e-8f)
	{
		Moved.Normalize();
	}
	// -1 with the wind (back towards the edge), 1 against it, 0 across it.
	MovementDirection = FMath::FloorToInt(0.5f - FVector::DotProduct(Moved, WindDirection));
	LastPlayerLocation = P;
}

void AOutOfBoundsManager::UpdateGameplayEffect(float Distance)
{
	if (Boundaries.IsEmpty())
	{
		return;
	}
	// Searches down from the farthest band for a threshold strictly below Distance, which is why
	// they must be in increasing order. With 0, 500 and 1000, a distance of 600 gives band 1, 500
	// gives band 0 and 0 gives -1, no band.
	int32 Band = Boundaries.Num() - 1;
	while (Band >= 0 && !(Boundaries[Band].DistanceThreshold < Distance))
	{
		--Band;
	}
	if (Band != CurrentBoundaryIndex)
	{
		UE_LOG(LogOutOfBounds, Log, TEXT("OutOfBounds: band %d at %.0f units"), Band, Distance);
		if (Band == -1)
		{
			RemoveBandEffects(true, AlwaysOnEffectHandle);
		}
		else if (!AlwaysOnGamePlayEffects.IsEmpty() && !AlwaysOnEffectHandle.AbilityActor.IsValid())
		{
			ApplyBandEffects(AlwaysOnGamePlayEffects, true, AlwaysOnEffectHandle);
		}
	}
	// Removal comes before the push below, which would otherwise overwrite the one handle to the
	// old effects. Moving from band 0 to 1 without walking back does both in this call; turning
	// away from the wind later puts the same band's effects on again.
	if ((Band != CurrentBoundaryIndex || MovementDirection == -1) && bBoundaryEffectsApplied)
	{
		RemoveBandEffects(false, BoundaryEffectHandle);
		bBoundaryEffectsApplied = false;
	}
	if (Band >= 0 && MovementDirection != -1 && !bBoundaryEffectsApplied)
	{
		ApplyBandEffects(Boundaries[Band].GameplayEffects, false, BoundaryEffectHandle);
		bBoundaryEffectsApplied = true;
	}
	// Stored last, because the tests above compare with the previous band.
	CurrentBoundaryIndex = Band;
}

void AOutOfBoundsManager::ApplyBandEffects(const TArray<TSubclassOf<UGameplayEffect>>& Effects, bool bAlwaysOnEffects, FCorvainGameplayEffectHandle& Handle)
{
	Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(PlayerCharacter, Effects, EGameplayEffectStackType::DefaultStack);
	if (!HasAuthority())
	{
		SendRemoteApply(Effects, bAlwaysOnEffects);
	}
}

void AOutOfBoundsManager::RemoveBandEffects(bool bAlwaysOnEffects, FCorvainGameplayEffectHandle& Handle)
{
	if (Handle.AbilityActor.IsValid())
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
	// The host is asked even when the local handle holds nothing, since it keeps separate handles
	// for remote effects.
	if (!HasAuthority())
	{
		SendRemoteRemove(bAlwaysOnEffects);
	}
}
