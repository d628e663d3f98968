/*
 * Judges the hits a client reports against what its gun can do. Admit first checks the damage,
 * then looks for the firing event among the remembered shots: a known event only adds a hit to its
 * shot, while a new one must be paid for from an allowance that refills with time. All of this is
 * kept per gun, so a verdict depends on the calls before it.
 */
#include "Game/Social/ClientHitLedger.h"

#include "Game/Weapons/ModularGun.h"

EClientHitVerdict FClientHitLedger::Admit(const AModularGun& Gun, int32 FiringEventId, float Damage, const UClass* DamageType, double Now)
{
	FGunLedger& Ledger = FindOrAddGun(Gun, Now);
	if (!IsWithinMostDamage(Ledger, Damage, DamageType, Now))
	{
		return EClientHitVerdict::HarderThanItsSource;
	}
	if (FShot* Shot = FindShot(Ledger, FiringEventId))
	{
		const int32 MostHits = Gun.GetMostHitsOfOneShot();
		if (MostHits > 0 && Shot->Hits >= MostHits)
		{
			return EClientHitVerdict::MoreThanItsShot;
		}
		++Shot->Hits;
		return EClientHitVerdict::Accepted;
	}
	return AdmitNewShot(Ledger, Gun.GetPeakFireRate(), FiringEventId, Now);
}

FClientHitLedger::FGunLedger& FClientHitLedger::FindOrAddGun(const AModularGun& Gun, double Now)
{
	for (FGunLedger& Ledger : Guns)
	{
		if (Ledger.Gun.Get() == &Gun)
		{
			return Ledger;
		}
	}
	// Entries of destroyed guns are cleared only when a gun is added. This can move the array, so
	// a returned ledger reference must not be kept across calls.
	Guns.RemoveAll([](const FGunLedger& Ledger) { return !Ledger.Gun.IsValid(); });
	FGunLedger& Added = Guns.AddDefaulted_GetRef();
	Added.Gun = &Gun;
	// Full: a gun the host has not seen fire may have rested.
	Added.Shots = -1.0;
	Added.LastEarned = Now;
	return Added;
}

bool FClientHitLedger::IsWithinMostDamage(FGunLedger& Ledger, float Damage, const UClass* DamageType, double Now)
{
	const float MostNow = Ledger.Gun->GetMostDamageOfOneHit(DamageType);
	// A negative bound means the gun sets no limit for this type.
	if (MostNow < 0.f)
	{
		return true;
	}
	FHeldDamage* Held = Ledger.Held.FindByPredicate([DamageType](const FHeldDamage& Entry) { return Entry.DamageType == DamageType; });
	if (Held == nullptr)
	{
		// A type the gun does not deal keeps no entry: the held bounds stay as few as its types.
		if (MostNow == 0.f)
		{
			return Damage <= 0.f;
		}
		Held = &Ledger.Held.AddDefaulted_GetRef();
		Held->DamageType = DamageType;
	}
	// A rise applies at once, a fall only after LateShotSeconds. If the bound drops from 50 to 30,
	// a late hit of 45 still passes until that time is over.
	if (MostNow >= Held->Most || Now - Held->Since > LateShotSeconds)
	{
		Held->Most = MostNow;
		Held->Since = Now;
	}
	// The client sums its multipliers in its own order: a rounding's worth above the bound passes.
	return Damage <= Held->Most * (1.f + 1e-4f);
}

FClientHitLedger::FShot* FClientHitLedger::FindShot(FGunLedger& Ledger, int32 FiringEventId)
{
	return Ledger.Recent.FindByPredicate([FiringEventId](const FShot& Shot) { return Shot.FiringEventId == FiringEventId; });
}

EClientHitVerdict FClientHitLedger::AdmitNewShot(FGunLedger& Ledger, float PeakRate, int32 FiringEventId, double Now)
{
	if (PeakRate > 0.f)
	{
		const double Capacity = PeakRate * LateShotSeconds + SpareShots;
		// A negative count marks a gun not yet charged and stands for a full allowance.
		const double Earned = Ledger.Shots < 0.0 ? Capacity : Ledger.Shots + FMath::Max(0.0, Now - Ledger.LastEarned) * PeakRate;
		Ledger.Shots = FMath::Min(Capacity, Earned);
		Ledger.LastEarned = Now;
		// A refused shot costs nothing and is not remembered, so its next hit is tried as a new
		// shot.
		if (Ledger.Shots < 1.0)
		{
			return EClientHitVerdict::FasterThanItsGun;
		}
		Ledger.Shots -= 1.0;
	}
	const FShot Shot{FiringEventId, 1};
	if (Ledger.Recent.Num() < RememberedShots)
	{
		Ledger.Recent.Add(Shot);
	}
	else
	{
		// Once full, the list is a ring that overwrites its oldest shot; a later hit of a
		// forgotten event is charged as a new shot.
		Ledger.Recent[Ledger.NextRecent] = Shot;
		Ledger.NextRecent = (Ledger.NextRecent + 1) % RememberedShots;
	}
	return EClientHitVerdict::Accepted;
}
