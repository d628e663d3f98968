/*
 * Checks how the place of a hit and the requests of other objects scale the damage a character
 * takes. The fixture hangs a head, a body and a shield on one character and gives each a
 * multiplier by name. Some tests ask the multiplier component directly for a location, others send
 * a hit through the health component and read what is left. The switch for weak points is global,
 * so SetUp turns it on and TearDown puts its default back.
 */
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "DamageWorldTest.h"
#include "Game/Components/DamageMultiplierManagerComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyTweakables.h"

namespace
{
	template <class T>
	T* AddShape(ACorvainCharacter* Character, const TCHAR* Name, const FVector& Location)
	{
		// The name matters: the settings refer to a shape by it. Attaching comes before
		// registering, as SetupAttachment is meant for components not yet registered.
		T* Shape = NewObject<T>(Character, Name);
		Shape->SetupAttachment(Character->GetRootComponent());
		Shape->RegisterComponent();
		Shape->SetWorldLocation(Location);
		return Shape;
	}

	FLocalDamageMultiplier MakeEntry(const TCHAR* ShapeName, float Value)
	{
		FLocalDamageMultiplier Entry;
		Entry.ShapeComponentName = ShapeName;
		Entry.DamageMultiplierValue = Value;
		return Entry;
	}
}

class FDamageMultiplierTest : public FDamageWorldTest
{
protected:
	virtual void SetUp() override
	{
		FDamageWorldTest::SetUp();
		// Changes a value shared by the whole process, which would leak into other tests if
		// TearDown did not restore it.
		EnemyTweakables::WeakPoints.GetMutable() = true;
		Character = SpawnCharacter(100.f);
		AddShape<USphereComponent>(Character, TEXT("Head"), FVector(0.f, 0.f, 50.f))->SetSphereRadius(10.f);
		AddShape<UCapsuleComponent>(Character, TEXT("Body"), FVector::ZeroVector)->SetCapsuleSize(30.f, 60.f);
		AddShape<UBoxComponent>(Character, TEXT("Shield"), FVector(100.f, 0.f, 0.f))->SetBoxExtent(FVector(5.f, 20.f, 20.f));
		FEnemyLocalDamageMultiplierSettings Settings;
		// The first name is in lower case though the shape is called Head: names of type FName
		// compare without regard to case. The shapes already exist here, so each entry can find
		// its own.
		Settings.LocalDamageMultipliers = {MakeEntry(TEXT("head"), 2.f), MakeEntry(TEXT("Body"), 0.5f), MakeEntry(TEXT("Shield"), -1.f)};
		Character->Multipliers->ApplySettings(Settings);
	}

	virtual void TearDown() override
	{
		EnemyTweakables::WeakPoints.GetMutable() = EnemyTweakables::WeakPoints.GetDefault();
		FDamageWorldTest::TearDown();
	}

	ADamageTestCharacter* Character = nullptr;
};

TEST_F(FDamageMultiplierTest, TheLargestContainingShapeWinsAndANegativeOneGivesNothing)
{
	struct FCase
	{
		const TCHAR* Where;
		FVector Location;
		float Expected;
	};
	// At Z = 52 the point is 2 from the head's centre and also inside the body, and 2 beats 0.5.
	// The body has radius 30 and half height 60, so its lower cap is a sphere around Z = -30. The
	// point at Z = -55 is 25 away and inside, but moved out by 25 in X it is about 35.4 away and
	// outside, where a cylinder or a box would still hold it. The shield's -1 comes out as 0, not
	// as negative damage.
	const FCase Cases[] = {
		{TEXT("head inside the body capsule"), FVector(0.f, 0.f, 52.f), 2.f},
		{TEXT("body only"), FVector(20.f, 0.f, 0.f), 0.5f},
		{TEXT("the body's cap"), FVector(0.f, 0.f, -55.f), 0.5f},
		{TEXT("beside the cap"), FVector(25.f, 0.f, -55.f), 1.f},
		{TEXT("the shield box"), FVector(104.f, 15.f, -15.f), 0.f},
		{TEXT("nowhere"), FVector(0.f, 200.f, 0.f), 1.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(Character->Multipliers->GetLocalDamageMultiplierForLocation(Case.Location), Case.Expected) << Case.Where;
	}
}

TEST_F(FDamageMultiplierTest, ShapesMatchInTheirScaledSize)
{
	USceneComponent* Head = Cast<USceneComponent>(Character->Multipliers->GetLocalDamageMultipliers()[0].ShapeComponent);
	ASSERT_NE(Head, nullptr);
	// Above the body's top cap, 15 from the head's centre: outside radius 10, inside radius 20.
	const FVector Point(0.f, 0.f, 65.f);
	EXPECT_FLOAT_EQ(Character->Multipliers->GetLocalDamageMultiplierForLocation(Point), 1.f) << "outside the unscaled head";
	// The settings are not applied again after scaling, so the size has to be read when the
	// question is asked.
	Head->SetWorldScale3D(FVector(2.f));
	EXPECT_FLOAT_EQ(Character->Multipliers->GetLocalDamageMultiplierForLocation(Point), 2.f);
}

TEST_F(FDamageMultiplierTest, GlobalMultipliersMultiplyAndStopCountingWithTheirRequester)
{
	UObject* Half = NewObject<UDamageTestRecorder>();
	AActor* Triple = World->SpawnActor<AActor>();
	Character->Multipliers->DefaultDamageMultiplier = 2.f;
	// The requests multiply to 0.5 * 3 = 1.5, and the default is not part of that product. It
	// comes in for a location inside no shape: 2 * 1.5 = 3.
	Character->Multipliers->RequestGlobalDamageMultiplier(Half, 0.5f);
	Character->Multipliers->RequestGlobalDamageMultiplier(Triple, 3.f);
	EXPECT_FLOAT_EQ(Character->Multipliers->GetGlobalDamageMultiplier(), 1.5f);
	EXPECT_FLOAT_EQ(Character->Multipliers->GetLocalDamageMultiplierForLocation(FVector(0.f, 200.f, 0.f)), 3.f);
	// The actor never takes its request back. Being destroyed is enough for its factor of 3 to
	// drop out, leaving 0.5.
	Triple->Destroy();
	EXPECT_FLOAT_EQ(Character->Multipliers->GetGlobalDamageMultiplier(), 0.5f);
	Character->Multipliers->RemoveGlobalDamageMultiplier(Half);
	EXPECT_FLOAT_EQ(Character->Multipliers->GetGlobalDamageMultiplier(), 1.f);
}

TEST_F(FDamageMultiplierTest, WithWeakPointsOffALocatedHitTakesTheDefaultTimesTheGlobalProduct)
{
	EnemyTweakables::WeakPoints.GetMutable() = false;
	UObject* Requester = NewObject<UDamageTestRecorder>();
	Character->Multipliers->RequestGlobalDamageMultiplier(Requester, 0.5f);
	// The point lies in the head, yet its factor of 2 is not used: the default of 1 times 0.5
	// remains.
	EXPECT_FLOAT_EQ(Character->Multipliers->GetLocalDamageMultiplierForLocation(FVector(0.f, 0.f, 52.f)), 0.5f);

	FCorvainDamageEvent Hit = MakeHit(20.f);
	Hit.ImpactPoint = FVector(0.f, 0.f, 52.f);
	// The hit names no component, so this flag is what makes its location count. 20 * 0.5 takes 10
	// from 100.
	Hit.Descriptor.ForceLocationMultiplierProcessing = true;
	UHealthComponent* Health = Character->GetHealthComponent();
	ASSERT_TRUE(Health->TakeDamage(Hit));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 90.f) << "a bullet hit on an enemy still hurts";
}

TEST_F(FDamageMultiplierTest, AWeakPointHitTakesTheTypesWeakPointMultiplierToo)
{
	FCorvainDamageEvent Hit = MakeHit(10.f);
	Hit.ImpactPoint = FVector(0.f, 0.f, 52.f);
	// Naming a component makes the hit a located one: 10 times the head's 2 takes 20.
	Hit.Component = Character->GetCapsuleComponent();
	UHealthComponent* Health = Character->GetHealthComponent();
	ASSERT_TRUE(Health->TakeDamage(Hit));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 80.f);

	// Same point and damage but neither a component nor the force flag, so just the plain 10 comes
	// off the 80.
	FCorvainDamageEvent Unlocated = MakeHit(10.f);
	Unlocated.ImpactPoint = FVector(0.f, 0.f, 52.f);
	ASSERT_TRUE(Health->TakeDamage(Unlocated));
	EXPECT_FLOAT_EQ(Health->GetHealth(), 70.f) << "no component, no location multiplier";
}

TEST_F(FDamageMultiplierTest, AnEmptySettingsListKeepsTheComponentsOwn)
{
	// An empty list means no change, not a wish to clear: the three entries from SetUp stay.
	Character->Multipliers->ApplySettings(FEnemyLocalDamageMultiplierSettings());
	EXPECT_EQ(Character->Multipliers->GetLocalDamageMultipliers().Num(), 3);
}
