/*
 * Checks what an enemy shows and sounds like: particle colour overrides, the bullet colour handed
 * to carried weapons, the footstep switch, and a material parameter animated by a montage notify.
 * SpawnEnemy takes an optional callback, and the tests use it for whatever must be in place before
 * the enemy begins play, such as weapons or mesh materials. After that they call the enemy or the
 * notify directly and read the result back from the weapon, sound component or material instance.
 * MakeColors supplies one shared set of overrides, so its entries and the expected colours in two
 * tests have to change together.
 */
#include "EnemyWorldTest.h"

#include "AkComponent.h"
#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/AnimNotifyState_MaterialProperty.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Weapons/ModularGun.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	using FEnemyLookTest = FEnemyWorldTest;

	FParticleColorOverride Override(bool bUse, FColor Color)
	{
		FParticleColorOverride Result;
		Result.bUseOverride = bUse;
		Result.Color = Color;
		return Result;
	}

	FCustomParticleColorOverride Custom(bool bUse, FColor Color, const TCHAR* Name)
	{
		FCustomParticleColorOverride Result;
		Result.bUseOverride = bUse;
		Result.Color = Color;
		Result.Name = Name;
		return Result;
	}

	// The set covers the cases a lookup must tell apart: an entry in use, an entry present but
	// switched off, a type with no entry at all (AttackPrep), and two custom entries sharing one
	// name with different colours, so that the colour shows which of them answered.
	FEnemyParticleColorOverrideSettings MakeColors()
	{
		FEnemyParticleColorOverrideSettings Colors;
		Colors.Colors.Add(EEnemyParticleColorType::Damaged, Override(true, FColor::Red));
		Colors.Colors.Add(EEnemyParticleColorType::Death, Override(false, FColor::Green));
		Colors.Colors.Add(EEnemyParticleColorType::Bullet, Override(true, FColor::Orange));
		Colors.CustomColors.Add(Custom(false, FColor::Cyan, TEXT("Glow")));
		Colors.CustomColors.Add(Custom(true, FColor::Yellow, TEXT("Spark")));
		Colors.CustomColors.Add(Custom(true, FColor::Blue, TEXT("Spark")));
		Colors.bDisableMeleeParticles = true;
		return Colors;
	}

	FEnemyWeaponInfo WeaponNamed(const TCHAR* Name)
	{
		FEnemyWeaponInfo Info;
		Info.WeaponName = Name;
		return Info;
	}
}

// An entry answers its colour and its use flag; Custom answers the first entry of that name; no
// entry answers false and leaves the colour alone.
TEST_F(FEnemyLookTest, AParticleColorOverrideIsAnsweredByTypeOrByTheFirstCustomEntryOfItsName)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	Enemy->SetParticleColors(MakeColors());
	EXPECT_TRUE(Enemy->GetParticleColors().bDisableMeleeParticles);
	struct FCase
	{
		EEnemyParticleColorType Type;
		const TCHAR* Name;
		bool bExpected;
		FColor Color;
	};
	// Magenta appears nowhere in MakeColors, so finding it after a call proves that the colour
	// argument was not written.
	const FColor Untouched = FColor::Magenta;
	// Death and AttackPrep both answer false but differ in the colour: Death has an entry, so
	// green is written although its flag is off, while AttackPrep has none and magenta stays. The
	// lower-case "spark" still matches "Spark" because FName comparison ignores case, and yellow
	// wins over blue as the earlier entry.
	const FCase Cases[] = {
		{EEnemyParticleColorType::Damaged, TEXT(""), true, FColor::Red},
		{EEnemyParticleColorType::Death, TEXT(""), false, FColor::Green},
		{EEnemyParticleColorType::AttackPrep, TEXT(""), false, Untouched},
		{EEnemyParticleColorType::Custom, TEXT("Glow"), false, FColor::Cyan},
		{EEnemyParticleColorType::Custom, TEXT("spark"), true, FColor::Yellow},
		{EEnemyParticleColorType::Custom, TEXT("Smoke"), false, Untouched},
	};
	for (const FCase& Case : Cases)
	{
		// Reset for each case, or a colour written by the previous case could pass for an
		// untouched one.
		FColor Color = Untouched;
		EXPECT_EQ(Enemy->TryGetParticleColorOverride(Case.Type, Color, FName(Case.Name)), Case.bExpected) << static_cast<int32>(Case.Type) << " " << Case.Name;
		EXPECT_EQ(Color, Case.Color) << static_cast<int32>(Case.Type) << " " << Case.Name;
	}
}

// At begin of play a bullet override colours the player-type weapons the enemy carries, from the
// first one to the first gap; other guns and the weapons past the gap keep their colour.
TEST_F(FEnemyLookTest, ABulletColourOverrideReachesThePlayerWeaponsTheEnemyCarriesUpToTheFirstGap)
{
	APlayerWeapon* First = World->SpawnActor<AModularGun>();
	AEnemyTestGun* Gun = World->SpawnActor<AEnemyTestGun>();
	APlayerWeapon* Second = World->SpawnActor<AModularGun>();
	APlayerWeapon* Gone = World->SpawnActor<AModularGun>();
	APlayerWeapon* PastTheGap = World->SpawnActor<AModularGun>();
	ASSERT_TRUE(First && Gun && Second && Gone && PastTheGap);
	SpawnEnemy(FVector::ZeroVector, [&](AEnemyTestEnemy* Enemy) {
		Enemy->SetParticleColors(MakeColors());
		UWeaponManagerComponent* Weapons = Enemy->GetWeaponManagerComponent();
		// The order is the point of the test. The gun in second place is skipped without ending
		// the walk, since Second behind it is still coloured; the fourth slot is the gap that ends
		// it.
		for (AGunBase* Weapon : TArray<AGunBase*>{First, Gun, Second, Gone, PastTheGap})
		{
			Weapons->AddReadyWeapon(WeaponNamed(TEXT("Gun")), Weapon);
		}
		// Destroyed only after it was added, so the manager holds a slot whose weapon is gone
		// rather than a shorter list.
		Gone->Destroy();
	});
	for (const APlayerWeapon* Weapon : {First, Second})
	{
		EXPECT_TRUE(Weapon->bOverrideBulletColor);
		EXPECT_EQ(Weapon->BulletColorOverride, FColor::Orange);
	}
	EXPECT_FALSE(PastTheGap->bOverrideBulletColor);
}

TEST_F(FEnemyLookTest, AFootstepSetsTheCharacterSwitchOnlyWhileTheEnemyLives)
{
	AEnemyTestEnemy* Enemy = SpawnEnemy();
	UAkComponent* Sounds = Enemy->GetSoundsComponent();
	Enemy->PlayFootstep();
	ASSERT_NE(Sounds->FindSwitchState(TEXT("Character")), nullptr);
	EXPECT_EQ(*Sounds->FindSwitchState(TEXT("Character")), TEXT("Enemy_Light"));

	// Clears the switch remembered from the living enemy's step; otherwise the old value would
	// still be found below and hide whether the dead enemy set one.
	Sounds->ResetCachedValues();
	Enemy->GetHealthComponent()->ModifyHealth(-1.e6f);
	ASSERT_FALSE(Enemy->GetHealthComponent()->IsAlive());
	Enemy->PlayFootstep();
	EXPECT_EQ(Sounds->FindSwitchState(TEXT("Character")), nullptr);
}

// Over its window of a playing montage the notify drives the parameter of every material
// instance along its curve, and its end gives back what each had at the begin; on a plain
// sequence it changes nothing, and its end still restores.
TEST_F(FEnemyLookTest, TheMaterialNotifyDrivesTheParameterAlongItsCurveAndRestoresItAtTheEnd)
{
	const FName Parameter(TEXT("Dissolve"));
	// Two materials are set before play begins so that the enemy ends up with two material
	// instances, which lets the test see that the notify reaches more than the first.
	AEnemyTestEnemy* Enemy = SpawnEnemy(FVector::ZeroVector, [](AEnemyTestEnemy* Enemy) {
		Enemy->GetMesh()->SetMaterial(0, NewObject<UMaterial>(Enemy));
		Enemy->GetMesh()->SetMaterial(1, NewObject<UMaterial>(Enemy));
	});
	const TArray<UMaterialInstanceDynamic*>& Materials = Enemy->GetMaterialInstances();
	ASSERT_EQ(Materials.Num(), 2);
	// The start values differ so that a restore giving both instances the same value would fail.
	// Both are exact in binary, which allows the plain equality checks after NotifyEnd.
	Materials[0]->SetScalarParameterValue(Parameter, 0.25f);
	Materials[1]->SetScalarParameterValue(Parameter, 0.75f);

	USkeletalMeshComponent* Mesh = Enemy->GetMesh();
	Mesh->SetAnimInstanceClass(UCorvainCharacterAnimInstance::StaticClass());
	UCorvainCharacterAnimInstance* AnimInstance = Cast<UCorvainCharacterAnimInstance>(Mesh->GetAnimInstance());
	ASSERT_NE(AnimInstance, nullptr);
	AnimInstance->RegisterOwner(Enemy, Enemy->GetAnimationMessagingComponent());

	UAnimNotifyState_MaterialProperty* Notify = NewObject<UAnimNotifyState_MaterialProperty>();
	Notify->ParameterName = Parameter;
	// A straight line from 0 to 10 over a normalised window, so the expected value is ten times
	// the fraction of the window that has passed.
	Notify->CustomCurve.EditorCurveData.AddKey(0.f, 0.f);
	Notify->CustomCurve.EditorCurveData.AddKey(1.f, 10.f);
	UAnimMontage* Montage = NewObject<UAnimMontage>();
	Montage->SequenceLength = 2.f;
	// The window runs from 0.5 s to 1.5 s inside the 2 s montage. The notify reads its progress
	// against this event, so the event must refer to the same Notify object that is called below.
	FAnimNotifyEvent& Window = Montage->Notifies.AddDefaulted_GetRef();
	Window.TriggerTime = 0.5f;
	Window.Duration = 1.f;
	Window.NotifyStateClass = Notify;

	// The montage has to be playing before the tick, because the notify takes its position from
	// the anim instance. Begin, tick and end are called by hand, so no world step is needed.
	AnimInstance->Montage_Play(Montage);
	Notify->NotifyBegin(Mesh, Montage, 1.f);
	// At 0.8 s the window is (0.8 - 0.5) / 1 = 0.3 through, and the curve gives 3 there.
	AnimInstance->Montage_SetPosition(Montage, 0.8f);
	Notify->NotifyTick(Mesh, Montage, 1.f / 60.f);
	for (const UMaterialInstanceDynamic* Material : Materials)
	{
		EXPECT_NEAR(Material->K2_GetScalarParameterValue(Parameter), 3.f, 1e-4f);
	}
	Notify->NotifyTick(Mesh, NewObject<UAnimMontage>(), 1.f / 60.f);
	EXPECT_NEAR(Materials[0]->K2_GetScalarParameterValue(Parameter), 3.f, 1e-4f) << "a montage that is not playing changes nothing";
	Notify->NotifyEnd(Mesh, Montage);
	EXPECT_EQ(Materials[0]->K2_GetScalarParameterValue(Parameter), 0.25f);
	EXPECT_EQ(Materials[1]->K2_GetScalarParameterValue(Parameter), 0.75f);

	UAnimSequence* Sequence = NewObject<UAnimSequence>();
	Notify->NotifyBegin(Mesh, Sequence, 1.f);
	// Changed by hand between begin and end, since the tick on a sequence moves nothing and a
	// restore would otherwise be invisible. The end brings back the 0.75 captured at this second
	// begin.
	Materials[1]->SetScalarParameterValue(Parameter, 5.f);
	Notify->NotifyTick(Mesh, Sequence, 1.f / 60.f);
	EXPECT_EQ(Materials[0]->K2_GetScalarParameterValue(Parameter), 0.25f);
	Notify->NotifyEnd(Mesh, Sequence);
	EXPECT_EQ(Materials[1]->K2_GetScalarParameterValue(Parameter), 0.75f);
}
