// Touch damage: an enemy's blocking hit on a character hurts and knocks it back when the enemy's
// settings allow, and the controller's behaviours hear of every hit.
#include "EnemyWorldTest.h"

#include "Game/Components/HealthComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "UObject/UnrealType.h"

namespace
{
// Fixture that sets up enemies through reflected properties and reports hits by calling NotifyHit
// directly, so a touch needs no physics or movement.
class FEnemyTouchDamageTest : public FEnemyWorldTest
{
protected:
	// Writes a property by name from text, which also works for members the test cannot reach
	// directly.
	static void SetProperty(AEnemyBase* Enemy, const TCHAR* Name, const TCHAR* Value)
	{
		const FProperty* Property = AEnemyBase::StaticClass()->FindPropertyByName(Name);
		// In a helper this assertion leaves only the helper: a wrong name marks the test as
		// failed, but the test carries on.
		ASSERT_NE(Property, nullptr) << Name;
		Property->ImportText_InContainer(Value, Enemy, Enemy, 0);
	}

	// The enemy at the origin runs into Other, which stands along +X.
	static void Touch(AEnemyBase* Enemy, AActor* Other)
	{
		FHitResult Hit;
		Hit.bBlockingHit = true;
		Hit.ImpactPoint = FVector(40.f, 0.f, 0.f);
		// The normal points from Other back to the enemy, so a knockback away from the hit goes
		// along +X.
		Hit.ImpactNormal = FVector(-1.f, 0.f, 0.f);
		Enemy->NotifyHit(nullptr, Other, nullptr, true, Hit.ImpactPoint, Hit.ImpactNormal, FVector::ZeroVector, Hit);
	}

	static void SetVelocity(AEnemyBase* Enemy, const FVector& Velocity)
	{
		Enemy->GetCharacterMovement()->Velocity = Velocity;
		// Passes the new velocity on to the moved component, so that the component and the
		// movement agree on the speed without a movement tick.
		Enemy->GetCharacterMovement()->UpdateComponentVelocity();
	}

	// The host's player along +X of the origin, with 100 health.
	APlayerCharacter* PlacePlayer()
	{
		APlayerCharacter* Player = PlaceHost(FVector(100.f, 0.f, 0.f));
		// The ceiling is set first, so that it allows the 100 asked for in the next line.
		Player->GetHealthComponent()->MaximumMaxHealth = 100.f;
		Player->GetHealthComponent()->ResetMaxHealth(100.f);
		return Player;
	}

	static float HealthOf(const ACorvainCharacter* Character) { return Character->GetHealthComponent()->GetHealth(); }
};
}

TEST_F(FEnemyTouchDamageTest, ATouchHurtsAPlayerOnlyAsTheSettingsAllow)
{
	struct FCase
	{
		const TCHAR* Why;
		const TCHAR* Settings;
		float EnemySpeed;
		bool bHurts;
	};
	// The threshold is inclusive: at 100, a speed of 50 does nothing and a speed of 100 hurts. A
	// running override timer lets damage through even when touch damage is off and the enemy
	// stands still.
	const FCase Cases[] = {
		{TEXT("allowed, no speed needed"), TEXT("(bAllowTouchDamage=True)"), 0.f, true},
		{TEXT("not allowed"), TEXT("(bAllowTouchDamage=False)"), 500.f, false},
		{TEXT("too slow"), TEXT("(bAllowTouchDamage=True,VelocityThreshold=100)"), 50.f, false},
		{TEXT("fast enough"), TEXT("(bAllowTouchDamage=True,VelocityThreshold=100)"), 100.f, true},
		{TEXT("an override skips both tests"), TEXT("(bAllowTouchDamage=False,VelocityThreshold=100,AllowDamageOverrideTimer=1)"), 0.f, true},
		{TEXT("players spared"), TEXT("(bAllowTouchDamage=True,bDamagePlayer=False)"), 0.f, false},
	};
	APlayerCharacter* Player = PlacePlayer();
	for (const FCase& Case : Cases)
	{
		// Every case compares with a full 100, so the damage of the case before has to be undone.
		Player->GetHealthComponent()->ResetMaxHealth(100.f);
		AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [&Case](AEnemyTestEnemy* New) {
			SetProperty(New, TEXT("TouchDamageSettings"), Case.Settings);
			SetProperty(New, TEXT("PlayerCollisionDamage"), TEXT("5"));
		});
		// The velocity runs along Y, across the direction to the player: the threshold looks at
		// the speed, not at whether the enemy approaches.
		SetVelocity(Enemy, FVector(0.f, Case.EnemySpeed, 0.f));
		Touch(Enemy, Player);
		// The damage is set to 5, so a hurting touch leaves 100 - 5 = 95.
		EXPECT_FLOAT_EQ(HealthOf(Player), Case.bHurts ? 95.f : 100.f) << Case.Why;
		EXPECT_EQ(Player->bIsKnockback, Case.bHurts) << Case.Why;
		// The next case spawns its enemy at the same spot.
		Enemy->Destroy();
		// Past the hit's invulnerability (2 s) and the knockback.
		Step(150);
	}
}

TEST_F(FEnemyTouchDamageTest, AKnockbackCarriesTheEnemysSpeedAwayFromTheHitAtLeastItsMinimum)
{
	APlayerCharacter* Player = PlacePlayer();
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) {
		SetProperty(New, TEXT("TouchDamageSettings"), TEXT("(bAllowTouchDamage=True)"));
		SetProperty(New, TEXT("MinImpactVelocityMagnitude"), TEXT("100"));
	});
	// 40 % of 1000 is above the minimum; the launch leaves along minus the normal, lifted by 100.
	SetVelocity(Enemy, FVector(1000.f, 0.f, 0.f));
	Touch(Enemy, Player);
	ASSERT_TRUE(Player->bIsKnockback);
	// 0.4 * 1000 = 400, where the minimum would have given 100. The normal lies flat along X, so Y
	// stays 0 and Z holds the lift alone.
	EXPECT_NEAR(Player->CurrentKnockbackVelocity.X, 400.f, 1e-3f);
	EXPECT_NEAR(Player->CurrentKnockbackVelocity.Y, 0.f, 1e-3f);
	EXPECT_NEAR(Player->CurrentKnockbackVelocity.Z, 100.f, 1e-3f);
}

TEST_F(FEnemyTouchDamageTest, AnEnemyHurtsAnotherOnlyWhenAllowedAndTheRunningBehavioursHearOfEveryHit)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* New) {
		// The class has to be set in this callback, before the enemy gets its controller; the cast
		// below depends on it.
		New->AIControllerClass = AEnemyTestController::StaticClass();
		SetProperty(New, TEXT("TouchDamageSettings"), TEXT("(bAllowTouchDamage=True)"));
	});
	AEnemyTestEnemy* Other = SpawnEnemy(FVector(100.f, 0.f, 0.f));
	AEnemyTestController* Controller = Cast<AEnemyTestController>(Enemy->GetEnemyController());
	ASSERT_NE(Controller, nullptr);
	// Only A is wanted, and the update starts it at once. B stays idle as the counterpart that
	// must not hear the hit.
	Controller->Wanted = {Controller->A};
	Controller->UpdateBehaviorComponents(DeltaSeconds);
	ASSERT_TRUE(Controller->A->IsRunning());
	const float Full = HealthOf(Other);

	Touch(Enemy, Other);
	EXPECT_FLOAT_EQ(HealthOf(Other), Full) << "enemies are spared by default";
	// The hit is reported although it did no damage, so behaviours hear of touches that the
	// settings keep harmless.
	EXPECT_EQ(Controller->A->HitActors, TArray<AActor*>({Other}));
	EXPECT_TRUE(Controller->B->HitActors.IsEmpty()) << "only running behaviours hear";

	// The settings change on a living enemy and count from the next touch, so they are read at
	// each hit.
	SetProperty(Enemy, TEXT("TouchDamageSettings"), TEXT("(bAllowTouchDamage=True,bDamageEnemies=True)"));
	Touch(Enemy, Other);
	EXPECT_FLOAT_EQ(HealthOf(Other), Full - 1.f) << "the default touch costs 1";
}
