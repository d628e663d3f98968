/*
 * Sets up the actors the damage benchmarks run on, nearly all of it in constructors that fix the
 * tuning values, so runs start from the same figures. The contact hazard and the out-of-bounds
 * manager both apply the held effect, whose duration is infinite.
 */
#include "HazardBenchmarkTypes.h"

#include "Components/BoxComponent.h"
#include "Components/SplineComponent.h"

ADamageBenchContactHazard::ADamageBenchContactHazard()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->SetupAttachment(DefaultRootComponent);
	// The extent is half the size, so the box measures 400 units along each side.
	Box->InitBoxExtent(FVector(200.f, 200.f, 200.f));
	Box->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
	Box->SetGenerateOverlapEvents(true);
	ContactTickInterval = 1.f / 60.f;
	GameplayEffectsToApply = {UDamageBenchHeldEffect::StaticClass()};
}

ADamageBenchBoundsSpline::ADamageBenchBoundsSpline()
{
	Spline = CreateDefaultSubobject<USplineComponent>(TEXT("Spline"));
	SetRootComponent(Spline);
}

ADamageBenchOutOfBoundsManager::ADamageBenchOutOfBoundsManager()
{
	DamageStartDistance = 200.f;
	EarlyWarningDistance = 300.f;
	MinimumDamage = 0.1f;
	TimeFactorWeight = 1.f;
	DistanceFactorWeight = 1.f;
	MaxDamageDistance = 1000.f;
	MaxDamageAndVfxTime = 10.f;
	AggressiveDamageStartDistance = 5000.f;
	AggressiveDamageKillDistance = 1000.f;
	MaxWindDirectionChange = 1.f;
	MaxVfxDistance = 1000.f;
	Boundaries = {{100.f, {UDamageBenchHeldEffect::StaticClass()}}};
}

void ADamageBenchOutOfBoundsManager::Begin(APlayerCharacter* Player, const TArray<USplineComponent*>& Splines)
{
	PlayerCharacter = Player;
	BoundsSplines = Splines;
	bInitialized = true;
	bShouldBeEnabled = true;
}

ADamageBenchMovingLaser::ADamageBenchMovingLaser()
{
	// Starts switched off, with activation by room volume disabled, which leaves the switching to
	// the trigger.
	bUseRoomVolumeToActivate = false;
	bHazardActive = false;
}
