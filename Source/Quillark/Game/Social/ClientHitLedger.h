#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"

class AModularGun;

// What the host makes of a co-op client's reported hit (the kinds it warns of apart).
enum class EClientHitVerdict : uint8
{
	Accepted,
	// Not the sender's to deal: a victim, instigator, gun, damage type or number it may not use.
	NotItsOwn,
	// From a shot beyond those its gun can have fired by now.
	FasterThanItsGun,
	// One more hit than a single shot of its gun can make.
	MoreThanItsShot,
	// More damage, or damage of a type, than one hit of its source can deal.
	HarderThanItsSource,
	// A melee hit on something the sender's pawn could not reach.
	BeyondItsReach,
	// A melee hit of an attack older than the last, or more hits of one attack on an actor than one swing deals.
	MoreThanItsSwing,
	// A melee attack sooner after the last than the weapon can start one.
	FasterThanItsSwing,
};

/*
 * What the host has taken of one co-op client's gun hits. In co-op a client's own bullets decide its hits and it reports them one by one; the
 * host holds them to what the client's gun can have fired.
 *
 * Shots: a hit names the firing event (one shot) it came from. A shot the ledger has not seen
 * costs one shot of the gun's budget, which earns AModularGun::GetPeakFireRate shots a second of
 * host time and holds at most LateShotSeconds of them plus SpareShots, and starts full: hits of
 * honest shots that arrive late (a bullet's flight, a resent packet) find the shots the gun
 * earned meanwhile, while a client reporting hits of more shots than that is refused. The budget
 * follows the rate only: a client that skips its reloads gains the reload time's shots.
 *
 * Hits of one shot: at most AModularGun::GetMostHitsOfOneShot of them (one target per bullet,
 * more for pierces and bounces, one per damage entry). The last RememberedShots shots of each gun
 * are remembered; a hit of a shot older than those counts as a new shot.
 *
 * Damage of one hit: at most AModularGun::GetMostDamageOfOneHit of the hit's damage type; the
 * most the gun could deal of a type within the last LateShotSeconds still counts, so the last
 * bullets of an upgrade that ran out meanwhile land. A type the gun does not deal is refused
 * and held nowhere, so a client naming many types grows nothing.
 *
 * A gun that gives no bound (rate or hits 0, damage below 0) has that side unchecked.
 */
class QUILLARK_API FClientHitLedger
{
public:
	static constexpr double LateShotSeconds = 2.0;
	static constexpr int32 SpareShots = 2;
	static constexpr int32 RememberedShots = 128;

	// Takes the hit into Gun's budget, or says why not; Now is the host's time in seconds.
	EClientHitVerdict Admit(const AModularGun& Gun, int32 FiringEventId, float Damage, const UClass* DamageType, double Now);

private:
	struct FShot
	{
		int32 FiringEventId = 0;
		int32 Hits = 0;
	};
	// The most one hit of a damage type could deal lately, and since when.
	struct FHeldDamage
	{
		const UClass* DamageType = nullptr;
		float Most = 0.f;
		double Since = 0.0;
	};
	struct FGunLedger
	{
		TWeakObjectPtr<const AModularGun> Gun;
		double Shots = 0.0;
		double LastEarned = 0.0;
		TArray<FShot> Recent;
		int32 NextRecent = 0;
		TArray<FHeldDamage> Held;
	};

	FGunLedger& FindOrAddGun(const AModularGun& Gun, double Now);
	static bool IsWithinMostDamage(FGunLedger& Ledger, float Damage, const UClass* DamageType, double Now);
	static FShot* FindShot(FGunLedger& Ledger, int32 FiringEventId);
	static EClientHitVerdict AdmitNewShot(FGunLedger& Ledger, float PeakRate, int32 FiringEventId, double Now);

	TArray<FGunLedger> Guns;
};
