/*
 * Sets up what the damage benchmarks run on: a ring spline with fixed slicing, and an attacker
 * whose claw spheres, hitbox groups and attacks are all made in its constructor.
 */
#include "DamageBenchmarkTypes.h"

#include "Components/SphereComponent.h"
#include "Components/SplineComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Damage/CorvainDamageType.h"

void ADamageBenchRingSpline::Draw(float OutlineRadius)
{
	Radius = 40.f;
	NumSlices = 100;
	TArray<FVector> Points;
	for (int32 I = 0; I < 8; ++I)
	{
		// Points lie 45 degrees apart, so a radius of 600 puts I = 1 near (424, 424, 0). The first
		// point is not repeated at the end, as the closed loop joins the last back to it.
		Points.Add(OutlineRadius * FVector(FMath::Cos(I * PI / 4.f), FMath::Sin(I * PI / 4.f), 0.f));
	}
	// False puts off the spline's update, which SetSplinePoints then does once.
	Spline->SetClosedLoop(true, false);
	Spline->SetSplinePoints(Points, ESplineCoordinateSpace::World);
	BuildInternalData();
}

void UDamageBenchHitboxManager::Configure(const TArray<FHitboxGroup>& Groups, const TArray<FHitboxAttack>& InAttacks)
{
	HitboxGroups = Groups;
	Attacks = InAttacks;
}

const FName ADamageBenchAttacker::AttackA(TEXT("ClawA"));
const FName ADamageBenchAttacker::AttackB(TEXT("ClawB"));

// The class is swapped before the base constructor creates the subobject; without it the cast
// below would give null.
ADamageBenchAttacker::ADamageBenchAttacker(const FObjectInitializer& ObjectInitializer)
	: ACorvainCharacter(ObjectInitializer.SetDefaultSubobjectClass<UDamageBenchHitboxManager>(TEXT("HitboxManagerComponent")))
{
	TArray<FHitboxGroup> Groups;
	TArray<FHitboxAttack> Attacks;
	for (const FName& Attack : {AttackA, AttackB})
	{
		// This reference holds through the inner loop because Groups grows only once per attack.
		FHitboxGroup& Group = Groups.AddDefaulted_GetRef();
		Group.GroupName = Attack;
		for (int32 Side = 0; Side < 2; ++Side)
		{
			// Gives ClawASphere0 to ClawBSphere1, unique as subobject names must be.
			const FName ClawName(*FString::Printf(TEXT("%sSphere%d"), *Attack.ToString(), Side));
			USphereComponent* Claw = CreateDefaultSubobject<USphereComponent>(ClawName);
			Claw->SetupAttachment(GetRootComponent());
			Claw->InitSphereRadius(60.f);
			Claw->SetRelativeLocation(FVector(80.f, Side == 0 ? -30.f : 30.f, 0.f));
			Claw->SetCollisionProfileName(TEXT("OverlapOnlyPawn"));
			Claws.Add(Claw);
			FComponentReference& Reference = Group.HitboxComponents.AddDefaulted_GetRef();
			Reference.ComponentProperty = ClawName;
		}
		FHitboxAttack& Hitbox = Attacks.AddDefaulted_GetRef();
		Hitbox.AttackName = Attack;
		Hitbox.HitboxGroups = {Attack};
		Hitbox.bOnlyHitOneActor = false;
		Hitbox.DamagesList = {FMeleeDamage{UCorvainDamageType::StaticClass(), 1.f, NAME_None}};
	}
	Cast<UDamageBenchHitboxManager>(GetHitboxManagerComponent())->Configure(Groups, Attacks);
	// An enemy's: the claws, made for players, never hurt a neighbour.
	GetHealthComponent()->AcceptedDamageTarget = static_cast<uint8>(EDamageTarget::Enemy);
}
