/*
 * Builds the content the melee tests run on and records what a weapon broadcasts. FillSets gives a
 * weapon's idle, moving and air sets attacks from MakeAttack, each with its own move and strike
 * montage made in memory, so no asset has to be loaded. UMeleeEventRecorder then binds to the
 * weapon's delegates and turns their broadcasts into strings in one ordered list, which tests
 * compare whole or count by name.
 */
#include "MeleeTestTypes.h"

#include "Animation/AnimMontage.h"
#include "Animation/MontageNotifies.h"
#include "Components/SphereComponent.h"
#include "Game/Weapons/MeleeAttack.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "TimeDilationComponent.h"

AMeleeTestSword::AMeleeTestSword()
{
	for (const TCHAR* Name : {TEXT("Tip"), TEXT("Edge")})
	{
		USphereComponent* Shape = CreateDefaultSubobject<USphereComponent>(Name);
		Shape->InitSphereRadius(30.f);
		Shape->SetupAttachment(GetRootComponent());
	}
}

AMeleeTestShield::AMeleeTestShield()
{
	USphereComponent* Ball = CreateDefaultSubobject<USphereComponent>(TEXT("Ball"));
	Ball->InitSphereRadius(30.f);
	Ball->SetCollisionProfileName(TEXT("BlockAll"));
	SetRootComponent(Ball);
}

AMeleeTestReactingTarget::AMeleeTestReactingTarget()
{
	TimeDilation = CreateDefaultSubobject<UTimeDilationComponent>(TEXT("TimeDilationComponent"));
}

namespace MeleeTestContent
{
	void AddNamedNotify(UAnimMontage* Montage, FName Name, float Start, float Duration)
	{
		AddNamedMontageNotify(Montage, Name, Start, Duration);
	}

	UAnimMontage* MakeMoveMontage(UObject* Outer)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(Outer);
		Montage->SequenceLength = 0.2f;
		Montage->AddAnimCompositeSection(TEXT("Start"), 0.f);
		Montage->AddAnimCompositeSection(TEXT("Loop"), 0.1f);
		// The indices rely on the sections being added in time order: 0 is "Start", 1 is "Loop".
		// "Loop" names itself as its next section, so the montage does not run out by itself.
		Montage->CompositeSections[0].NextSectionName = TEXT("Loop");
		Montage->CompositeSections[1].NextSectionName = TEXT("Loop");
		return Montage;
	}

	UAnimMontage* MakeStrikeMontage(UObject* Outer)
	{
		UAnimMontage* Montage = NewObject<UAnimMontage>(Outer);
		Montage->SequenceLength = 1.f;
		AddNamedNotify(Montage, TEXT("MeleeDamageWindow"), 0.2f, 0.2f);
		AddNamedNotify(Montage, TEXT("ComboWindow"), 0.5f, 0.3f);
		AddNamedNotify(Montage, TEXT("MeleeAllowExit"), 0.9f, 0.f);
		// Between its two keys the curve is linear: at 0.2, as the damage window opens, it reads
		// 0.5.
		FRichCurve Move;
		Move.AddKey(0.1f, 0.f);
		Move.AddKey(0.3f, 1.f);
		Montage->AddFloatCurve(TEXT("MoveDistance"), Move);
		return Montage;
	}

	UMeleeAttack* MakeAttack(UObject* Outer, const TCHAR* Name)
	{
		UMeleeAttack* Attack = NewObject<UMeleeAttack>(Outer, Name);
		Attack->AnimMontageMove = MakeMoveMontage(Attack);
		Attack->AnimMontageAttack = MakeStrikeMontage(Attack);
		return Attack;
	}

	void FillSets(AMeleeWeaponBase* Weapon)
	{
		const TPair<FMeleeAttackSet*, const TCHAR*> Sets[] = {{&Weapon->AttackSetIdle, TEXT("Idle")}, {&Weapon->AttackSetMoving, TEXT("Moving")}, {&Weapon->AttackSetAir, TEXT("Air")}};
		for (const TPair<FMeleeAttackSet*, const TCHAR*>& Set : Sets)
		{
			Set.Key->AttackData.Reset();
			for (int32 Index = 0; Index < 3; ++Index)
			{
				FMeleeAttackData& Data = Set.Key->AttackData.AddDefaulted_GetRef();
				// The weapon is the outer, so names such as "Idle1" or "Air3" need to be unique
				// only within that weapon.
				Data.Attack = MakeAttack(Weapon, *FString::Printf(TEXT("%s%d"), Set.Value, Index + 1));
			}
		}
	}
}

// One recorder may listen to several weapons, all writing to the same list, but binding the same
// weapon twice trips the engine's check. The damage, montage-stop and landing handlers are not
// bound here.
void UMeleeEventRecorder::Listen(AMeleeWeaponBase* Weapon)
{
	Weapon->MeleeBeginDelegate.AddDynamic(this, &UMeleeEventRecorder::HeardBegin);
	Weapon->MeleeEndDelegate.AddDynamic(this, &UMeleeEventRecorder::HeardEnd);
	Weapon->MeleeCooldownEndDelegate.AddDynamic(this, &UMeleeEventRecorder::HeardCooldownEnd);
	Weapon->OnReloadDone.AddDynamic(this, &UMeleeEventRecorder::HeardReloadDone);
}

void UMeleeEventRecorder::HeardEnd(AMeleeWeaponBase* Weapon)
{
	Events.Add(TEXT("End"));
	// The velocity is read during the broadcast, before later steps can change it.
	if (WatchedMovement != nullptr)
	{
		VelocitiesAtEnd.Add(WatchedMovement->Velocity);
	}
}

int32 UMeleeEventRecorder::Count(const TCHAR* Event) const
{
	int32 Found = 0;
	for (const FString& Heard : Events)
	{
		// The whole string is compared, ignoring case, so "End" does not count "CooldownEnd".
		Found += Heard == Event ? 1 : 0;
	}
	return Found;
}
