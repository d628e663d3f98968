/*
 * Fills in the defaults for out-of-bounds tests: game modes that spawn the real player classes, a
 * spline actor as the outline, and a manager with small round distances. The manager names the
 * spline actor as its bounds class and takes its effects from the test effect classes.
 */
#include "Damage/OutOfBoundsTestTypes.h"

#include "Components/SplineComponent.h"
#include "CorvainGameState.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"

AOutOfBoundsTestGameMode::AOutOfBoundsTestGameMode()
{
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

AOutOfBoundsRoomTestGameMode::AOutOfBoundsRoomTestGameMode()
{
	// Controller, player state and pawn come from the parent constructor; only the game state is
	// added.
	GameStateClass = ACorvainGameState::StaticClass();
}

ADamageTestBoundsSpline::ADamageTestBoundsSpline()
{
	Spline = CreateDefaultSubobject<USplineComponent>(TEXT("Spline"));
	SetRootComponent(Spline);
}

ADamageTestOutOfBoundsManager::ADamageTestOutOfBoundsManager()
{
	BoundsSplineClass = ADamageTestBoundsSpline::StaticClass();
	// Every frame, so a test steps it as it likes.
	TickIntervalWhenSafe = 0.f;
	TickIntervalWhenUnsafe = 0.f;
	DamageStartDistance = 500.f;
	EarlyWarningDistance = 300.f;
	DoorSafetyRadius = 200.f;
	MinimumDamage = 0.1f;
	TimeFactorWeight = 1.f;
	DistanceFactorWeight = 1.f;
	MaxDamageDistance = 1000.f;
	MaxDamageAndVfxTime = 10.f;
	AggressiveDamageStartDistance = 5000.f;
	AggressiveDamageKillDistance = 1000.f;
	MaxWindDirectionChange = 1.f;
	MaxWindStrengthChange = 0.25f;
	MinVfxDistance = 0.f;
	MaxVfxDistance = 1000.f;
	// Each band and the always-on list get an effect class of their own, so a test can tell by
	// class which one is applied.
	Boundaries = {{100.f, {UDamageTestBandEffect::StaticClass()}}, {400.f, {UDamageTestFarBandEffect::StaticClass()}}};
	AlwaysOnGamePlayEffects = {UDamageTestAlwaysOnEffect::StaticClass()};
}
