#pragma once

#include "CoreMinimal.h"
#include "Game/Social/ClientHitLedger.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class AMeleeWeaponBase;
class APawn;

/*
 * What the host has taken of one co-op client's melee hits. The client's own swing decides its
 * hits; the host holds each to what the client's weapon and pawn could have done.
 *
 * Reach: the victim's collision comes within the pawn's capsule radius plus the weapon's
 * MeleeHitDistance plus ReachMargin of the pawn (the margin covers the blade's length and the
 * movement between the two peers' views).
 *
 * Attacks: a hit names the attack it came from (the weapon's count of attacks on the client). A
 * newer attack than the last one seen opens a fresh list of victims; it may come no sooner than
 * MinAttackSeconds after the last new one, so a client cannot make every hit an attack of its
 * own. A hit of an older attack is refused. One attack hits each actor at most with the events
 * one hit of the weapon deals (one per damage entry).
 *
 * Damage: at most the most one hit of the weapon can deal (AMeleeWeaponBase::GetMostDamageOfOneHit).
 */
class QUILLARK_API FClientMeleeHitLedger
{
public:
	static constexpr float ReachMargin = 200.f;
	static constexpr double MinAttackSeconds = 0.1;

	EClientHitVerdict Admit(const AMeleeWeaponBase& Weapon, const APawn* Pawn, const AActor* Victim, int32 AttackId, float Damage, double Now);

private:
	struct FWeaponLedger
	{
		TWeakObjectPtr<const AMeleeWeaponBase> Weapon;
		int32 LatestAttackId = 0;
		bool bSeenAttack = false;
		double LastNewAttack = 0.0;
		TArray<TPair<TWeakObjectPtr<const AActor>, int32>> Victims;
	};

	static bool IsWithinReach(const AMeleeWeaponBase& Weapon, const APawn& Pawn, const AActor& Victim);
	FWeaponLedger& FindOrAddWeapon(const AMeleeWeaponBase& Weapon);

	TArray<FWeaponLedger> Weapons;
};
