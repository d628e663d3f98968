/*
 * Judges each melee hit a co-op client reports before the host takes it. Admit runs the checks
 * that need no record first, reach and then damage, and only then looks up the weapon's ledger to
 * check the attack's id, its pace and the hits already counted on the victim. A refused hit leaves
 * the attack record as it was; an accepted one is counted at once.
 */
#include "Game/Social/ClientMeleeHitLedger.h"

#include "Components/CapsuleComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "GameFramework/Pawn.h"

EClientHitVerdict FClientMeleeHitLedger::Admit(const AMeleeWeaponBase& Weapon, const APawn* Pawn, const AActor* Victim, int32 AttackId, float Damage, double Now)
{
	if (Pawn == nullptr || Victim == nullptr || !IsWithinReach(Weapon, *Pawn, *Victim))
	{
		return EClientHitVerdict::BeyondItsReach;
	}
	if (Damage > Weapon.GetMostDamageOfOneHit())
	{
		return EClientHitVerdict::HarderThanItsSource;
	}
	FWeaponLedger& Ledger = FindOrAddWeapon(Weapon);
	// LatestAttackId means nothing until bSeenAttack is set, so the first attack is taken whatever
	// its id.
	if (!Ledger.bSeenAttack || AttackId > Ledger.LatestAttackId)
	{
		// With the last new attack at 10.00 s, one at 10.05 s is refused. LastNewAttack stays
		// 10.00, so a hit at 10.12 s passes.
		if (Ledger.bSeenAttack && Now - Ledger.LastNewAttack < MinAttackSeconds)
		{
			return EClientHitVerdict::FasterThanItsSwing;
		}
		Ledger.bSeenAttack = true;
		Ledger.LatestAttackId = AttackId;
		Ledger.LastNewAttack = Now;
		Ledger.Victims.Reset();
	}
	else if (AttackId < Ledger.LatestAttackId)
	{
		return EClientHitVerdict::MoreThanItsSwing;
	}
	for (TPair<TWeakObjectPtr<const AActor>, int32>& Entry : Ledger.Victims)
	{
		if (Entry.Key.Get() == Victim)
		{
			if (Entry.Value >= Weapon.GetMostEventsOfOneHit())
			{
				return EClientHitVerdict::MoreThanItsSwing;
			}
			++Entry.Value;
			return EClientHitVerdict::Accepted;
		}
	}
	Ledger.Victims.Emplace(Victim, 1);
	return EClientHitVerdict::Accepted;
}

bool FClientMeleeHitLedger::IsWithinReach(const AMeleeWeaponBase& Weapon, const APawn& Pawn, const AActor& Victim)
{
	const FVector From = Pawn.GetActorLocation();
	FVector Closest = Victim.GetActorLocation();
	if (const UPrimitiveComponent* Body = Cast<UPrimitiveComponent>(Victim.GetRootComponent()))
	{
		FVector OnBody;
		// The call answers a distance above zero only for a point found outside the body;
		// otherwise the victim's actor location stands in.
		if (Body->GetClosestPointOnCollision(From, OnBody) > 0.f)
		{
			Closest = OnBody;
		}
	}
	const UCapsuleComponent* Capsule = Pawn.FindComponentByClass<UCapsuleComponent>();
	const float Reach = (Capsule != nullptr ? Capsule->GetScaledCapsuleRadius() : 0.f) + Weapon.MeleeHitDistance + ReachMargin;
	return FVector::DistSquared(From, Closest) <= Reach * Reach;
}

FClientMeleeHitLedger::FWeaponLedger& FClientMeleeHitLedger::FindOrAddWeapon(const AMeleeWeaponBase& Weapon)
{
	// Walked backwards because RemoveAtSwap fills the hole with the last entry, which has already
	// been visited.
	for (int32 Index = Weapons.Num() - 1; Index >= 0; --Index)
	{
		if (!Weapons[Index].Weapon.IsValid())
		{
			Weapons.RemoveAtSwap(Index);
		}
		else if (Weapons[Index].Weapon.Get() == &Weapon)
		{
			return Weapons[Index];
		}
	}
	FWeaponLedger& Added = Weapons.AddDefaulted_GetRef();
	Added.Weapon = &Weapon;
	return Added;
}
