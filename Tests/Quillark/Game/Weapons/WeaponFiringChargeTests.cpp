#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponFiringCharge.h"
#include "ModularGunTestTypes.h"
#include "WeaponTestTypes.h"
#include "WeaponWorldTest.h"

TEST_F(FWeaponWorldTest, TheOlderChargeRulePutsItsChargingEffectOnTheOwnerWhileItCharges)
{
	ARecordingGun* Gun = SpawnHeldGun();
	UWeaponFiringCharge* Rule = NewObject<UWeaponFiringCharge>(Gun, TEXT("Charge"));
	Rule->ChargingGameplayEffect = UTestHeldEffect::StaticClass();
	Rule->MinChargeTime = 0.5f;
	Gun->AddInstanceComponent(Rule);
	Rule->RegisterComponent();
	Step();
	const UCorvainAbilitySystemComponent* Abilities = Cast<UCorvainAbilitySystemComponent>(HostCharacter()->GetAbilitySystemComponent());
	ASSERT_NE(Abilities, nullptr);

	Rule->StartFiring();
	Step(20);
	EXPECT_FALSE(Rule->IsCharging());
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UTestHeldEffect::StaticClass()), 0);
	Step(20);
	ASSERT_TRUE(Rule->IsCharging());
	// Applied once for the whole charge.
	Step(30);
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UTestHeldEffect::StaticClass()), 1);

	// The charged shot ends the charge and takes the effect off again.
	Rule->StopFiring(false);
	EXPECT_FALSE(Rule->IsCharging());
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UTestHeldEffect::StaticClass()), 0);

	// A charge cut short by a cancel does not leave it behind either.
	Step(200);
	Rule->StartFiring();
	Step(45);
	ASSERT_EQ(Abilities->GetGameplayEffectPushCount(UTestHeldEffect::StaticClass()), 1);
	Rule->StopFiring(true);
	Step();
	EXPECT_EQ(Abilities->GetGameplayEffectPushCount(UTestHeldEffect::StaticClass()), 0);
}
